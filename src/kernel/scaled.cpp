// scaled.cpp - conversions between decimal texts and scaled numbers, and their rounding.
#include "kernel/scaled.h"

#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"

namespace {

constexpr uint64_t kInt64Max = uint64_t{std::numeric_limits<int64_t>::max()};
constexpr int kMaxPower = 19;  // 10^19 is the largest power of ten in 64 unsigned bits

// 10^n for 0 <= n <= 19, from a table: every scaling step asks for one.
constexpr std::array<uint64_t, kMaxPower + 1> kPowersOfTen = [] {
  std::array<uint64_t, kMaxPower + 1> powers{};
  uint64_t p = 1;
  for (uint64_t& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();
constexpr uint64_t Pow10(int n) { return kPowersOfTen[static_cast<size_t>(n)]; }

// The most digits of a plain digit text that, with P fraction zeros appended, cannot leave the
// 64-bit range whatever they are (10^18 - 1 fits).
constexpr size_t kSafeDigits = 18;

// The value of a text of digits only (no sign, blanks, point or "D"), scaled to `p` decimals,
// when it is short enough that nothing can overflow; the common literal takes this way.
bool PlainDigits(TextRef text, int p, uint64_t& magnitude) {
  if (text.len == 0 || text.len + static_cast<size_t>(p) > kSafeDigits) return false;
  uint64_t m = 0;
  for (uint16_t k = 0; k < text.len; ++k) {
    const unsigned digit = static_cast<unsigned>(text[k]) - '0';
    if (digit > 9) return false;
    m = m * 10 + digit;
  }
  magnitude = m * Pow10(p);
  return true;
}

uint64_t Magnitude(int64_t v) { return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); }

// A magnitude with its sign as a 64-bit number; 168 when it does not fit.
NumResult Signed(uint64_t magnitude, bool negative) {
  if (magnitude > kInt64Max + (negative ? 1 : 0)) {
    ErrorNote(note::kFirst, ErrorModule::FormatStrings, rc::kDataOutBound, 0);
    return NumResult{0, rc::kDataOutBound};
  }
  return NumResult{negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude), 0};
}

// |a| / |b| rounded, halves up; b is not 0.
uint64_t DivRoundMagnitude(uint64_t a, uint64_t b) {
  const uint64_t q = a / b;
  const uint64_t r = a % b;
  return r >= b - r ? q + 1 : q;  // 2r >= b without overflowing
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// magnitude = magnitude * 10 + digit; false on overflow.
bool PushDigit(uint64_t& magnitude, unsigned char digit) {
  return !__builtin_mul_overflow(magnitude, uint64_t{10}, &magnitude) &&
         !__builtin_add_overflow(magnitude, static_cast<uint64_t>(digit - '0'), &magnitude);
}

// The parts of a decimal text: sign, integer digits, fraction digits and the "D" zero count.
struct DecimalText {
  bool negative = false;
  bool hasSign = false;
  bool hasPoint = false;
  TextRef integer;
  TextRef fraction;
  uint32_t zeros = 0;
};

// Reads the number a trimmed text begins with. The zero count is capped where more zeros could no
// longer change the result (the integer part is then far beyond the digit string's room).
DecimalText SplitDecimal(TextRef t) {
  DecimalText d;
  size_t i = 0;
  if (i < t.len && (t[i] == '-' || t[i] == '+')) {
    d.hasSign = true;
    d.negative = t[i++] == '-';
  }
  auto digitRun = [&t, &i]() {
    const size_t from = i;
    while (i < t.len && IsDigit(t[i])) ++i;
    return TextRef(t.ptr + from, static_cast<uint16_t>(i - from));
  };
  d.integer = digitRun();
  if (i < t.len && t[i] == '.') {
    ++i;
    d.hasPoint = true;
    d.fraction = digitRun();
  }
  if (i < t.len && t[i] == 'D') {
    const int64_t count = StrToInt64(TextRef(t.ptr + i + 1, static_cast<uint16_t>(t.len - i - 1)));
    d.zeros = count <= 0 ? 0 : (count > 2 * kNumberDigits ? 2 * kNumberDigits : static_cast<uint32_t>(count));
  }
  return d;
}

// The 128-bit intermediate of NumMulDiv (a compiler extension on every target we build for).
__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 WideMagnitude;

NumResult OutOfRange() { return NumResult{0, rc::kDataOutBound}; }

WideMagnitude WideAbs(Wide v) { return v < 0 ? 0 - static_cast<WideMagnitude>(v) : static_cast<WideMagnitude>(v); }

// n / m rounded, halves up; m is not 0.
WideMagnitude WideDivRound(WideMagnitude n, WideMagnitude m) {
  const WideMagnitude q = n / m, r = n % m;
  return r >= m - r ? q + 1 : q;  // 2r >= m without overflowing
}

int ClampDecimals(int d) { return d < 0 ? 0 : (d > kMaxPrecision ? kMaxPrecision : d); }

}  // namespace

int NumPrecision() { return ClampDecimals(IntVarGet(sysvar::kPrecis)); }

int64_t DivRound(int64_t a, int64_t b) {
  if (b == 0) return 0;
  const uint64_t q = DivRoundMagnitude(Magnitude(a), Magnitude(b));
  const bool negative = (a < 0) != (b < 0);
  if (negative) return q > kInt64Max ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(q);
  return q > kInt64Max ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(q);
}

NumResult NumMulDiv(int64_t a, int64_t b, int64_t d, int64_t then) {
  if (d == 0 || then == 0) return NumResult{0, 0};
  const Wide product = Wide{a} * Wide{b};  // |a x b| <= 2^126: never overflows
  const WideMagnitude q = WideDivRound(WideDivRound(WideAbs(product), WideAbs(d)), WideAbs(then));
  const bool negative = (product < 0) != ((d < 0) != (then < 0));
  if (q > WideMagnitude{kInt64Max} + (negative ? 1 : 0)) return OutOfRange();
  const uint64_t magnitude = static_cast<uint64_t>(q);
  return NumResult{negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude), 0};
}

NumResult NumAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  return __builtin_add_overflow(a, b, &sum) ? OutOfRange() : NumResult{sum, 0};
}

NumResult NumSubtract(int64_t a, int64_t b) {
  int64_t difference = 0;
  return __builtin_sub_overflow(a, b, &difference) ? OutOfRange() : NumResult{difference, 0};
}

TextRef NumToText(int64_t v, int decimals) {
  const size_t d = decimals < 0 ? 0 : static_cast<size_t>(decimals);
  if (d + 22 > kMaxTextLength) return TextRef::Fail(rc::kStringTooLong);
  char* out = AcumNew(d + 22);
  if (!out) return TextRef::Fail(rc::kOutOfMemory);

  // The digits of |v|, at least d of them, written from the right.
  char digits[24];
  size_t count = 0;
  uint64_t m = Magnitude(v);
  do {
    digits[count++] = static_cast<char>('0' + m % 10);
    m /= 10;
  } while (m);
  size_t n = 0;
  if (v < 0) out[n++] = '-';
  for (size_t k = count; k < d; ++k) out[n++] = '0';
  for (size_t k = count; k > 0; --k) out[n++] = digits[k - 1];

  size_t places = d;
  while (places > 0 && n > 0 && out[n - 1] == '0') {
    --n;
    --places;
  }
  if (places > 0) {
    std::memmove(out + n - places + 1, out + n - places, places);
    out[n - places] = '.';
    ++n;
  }
  return AcumShrinkTop(static_cast<uint16_t>(n));
}

TextRef NumText(ScaledNumber v) { return NumToText(v, NumPrecision()); }

TextRef IntText(int64_t v) { return NumToText(v, 0); }

NumResult TextToNumAt(TextRef text, int decimals) {
  if (text.failed()) return NumResult{0, text.code()};
  const int p = ClampDecimals(decimals);
  uint64_t plain = 0;
  if (PlainDigits(text, p, plain)) return NumResult{static_cast<int64_t>(plain), 0};
  const DecimalText d = SplitDecimal(StrTrim(text, trim::kBoth));
  const size_t integerZeros = d.hasPoint ? 0 : d.zeros;
  const size_t integerLength = (d.hasSign ? 1 : 0) + d.integer.len + integerZeros;
  if (integerLength + p > kNumberDigits) {
    ErrorNote(note::kFirst, ErrorModule::FormatStrings, rc::kDataOutBound, 0);
    return NumResult{0, rc::kDataOutBound};
  }

  uint64_t magnitude = 0;
  bool fits = true;
  for (size_t k = 0; k < d.integer.len; ++k) fits = fits && PushDigit(magnitude, d.integer[k]);
  for (size_t k = 0; k < integerZeros; ++k) fits = fits && PushDigit(magnitude, '0');
  for (int k = 0; k < p; ++k) fits = fits && PushDigit(magnitude, k < d.fraction.len ? d.fraction[k] : '0');
  // Only the first digit past the P decimals decides the rounding, and only while the digit string
  // has room for it.
  const bool roomForExcess = integerLength + p < kNumberDigits;
  if (fits && roomForExcess && d.fraction.len > p && d.fraction[p] >= '5')
    fits = !__builtin_add_overflow(magnitude, uint64_t{1}, &magnitude);
  if (!fits) magnitude = ~uint64_t{0};
  return Signed(magnitude, d.negative);
}

NumResult TextToNum(TextRef text) { return TextToNumAt(text, NumPrecision()); }

ScaledNumber NumFromInt(int16_t i) {
  const NumResult n = NumScaleUp(i, NumPrecision());
  if (n.ok()) return n.value;
  return i < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

ScaledNumber NumFromIntText(TextRef text) { return NumFromInt(StrToInt(text)); }

NumResult NumFromWide(int64_t v) { return NumScaleUp(v, NumPrecision()); }

NumResult NumScaleUp(int64_t v, int n) {
  if (n < 0) return NumResult{NumScaleDown(v, -n), 0};
  uint64_t magnitude = Magnitude(v);
  if (magnitude != 0 && (n > kMaxPower || __builtin_mul_overflow(magnitude, Pow10(n), &magnitude)))
    magnitude = ~uint64_t{0};
  return Signed(magnitude, v < 0);
}

int64_t NumScaleDown(int64_t v, int n) {
  if (n < 0) {
    const NumResult up = NumScaleUp(v, -n);
    if (up.ok()) return up.value;
    return v < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  }
  if (n == 0) return v;
  if (n > kMaxPower) return 0;  // |v| < 10^19 can never reach a half of 10^20
  const uint64_t q = DivRoundMagnitude(Magnitude(v), Pow10(n));
  return v < 0 ? -static_cast<int64_t>(q) : static_cast<int64_t>(q);
}

NumResult NumRescale(int64_t v, int from, int to) {
  if (from <= to) return NumScaleUp(v, to - from);
  const int n = from - to;
  if (n > kMaxPower) return NumResult{0, 0};
  return NumScaleUp(NumScaleDown(v, n), n);
}

int64_t TextToInt64(TextRef text) { return StrToInt64(text); }

TextRef SmallIntText(int16_t i) { return IntText(i); }

TextRef SmallIntTextPadded(int16_t i, uint16_t width, char pad) {
  const uint16_t mark = AcumMark();
  const TextRef digits = IntText(i);
  if (digits.failed() || digits.len >= width) return AcumKeep(mark, digits);
  char* out = AcumNew(width);
  if (!out) {
    AcumRelease(mark);
    return TextRef::Fail(rc::kOutOfMemory);
  }
  const size_t fill = width - digits.len;
  std::memset(out, pad, fill);
  std::memcpy(out + fill, digits.ptr, digits.len);
  return AcumKeep(mark, TextRef(out, width));
}

TextRef IntInBase(int32_t v, int base) {
  if (base < 2 || base > 36) return TextRef::Fail(rc::kDataOutBound);
  char digits[34];
  size_t n = sizeof digits;
  uint64_t m = Magnitude(v);
  do {
    const unsigned digit = static_cast<unsigned>(m % static_cast<unsigned>(base));
    digits[--n] = static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10);
    m /= static_cast<unsigned>(base);
  } while (m);
  if (v < 0) digits[--n] = '-';
  return AcumPush(TextRef(digits + n, static_cast<uint16_t>(sizeof digits - n)));
}

TextRef NumAsText(int64_t v) {
  static_assert(std::endian::native == std::endian::little, "numbers travel as little-endian bytes");
  char* out = AcumNew(sizeof v);
  if (!out) return TextRef::Fail(rc::kOutOfMemory);
  std::memcpy(out, &v, sizeof v);
  return TextRef(out, sizeof v);
}

TextRef NumTextToValue(TextRef text) {
  const NumResult n = TextToNum(text);
  return n.ok() ? NumAsText(n.value) : TextRef::Fail(n.code);
}

TextRef NumIntToValue(int64_t v) {
  const NumResult n = NumFromWide(v);
  return n.ok() ? NumAsText(n.value) : TextRef::Fail(n.code);
}

TextRef NumLastText() { return NumText(NumFromValue(AcumTop())); }

int64_t NumLastInt() { return NumScaleDown(NumFromValue(AcumTop()), NumPrecision()); }

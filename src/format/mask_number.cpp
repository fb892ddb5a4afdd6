// mask_number.cpp - numeric masks and the plain number read from a typed text.
#include <cstring>

#include "format/mask.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/scaled.h"
#include "kernel/text.h"

namespace {

constexpr uint16_t kNumberTextRoom = 20;

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// The number as it is being laid: its text, decimals, integer length (sign included) and sign.
struct LaidNumber {
  TextRef text;
  int decimals = 0;
  int integerLength = 0;
  bool negative = false;

  void Measure() {
    const uint16_t point = StrFindChar(text, 0, '.', true);
    decimals = point == kNone ? 0 : text.len - point - 1;
    integerLength = text.len - decimals - (decimals > 0 ? 1 : 0);
    negative = text.len > 0 && text[0] == '-';
  }

  // Rounds to `places` decimals, halves away from zero, written back without trailing zeros.
  ResultCode RoundTo(int places) {
    const NumResult n = TextToNumAt(text, places);
    if (!n.ok()) return n.code;
    text = NumToText(n.value, places);
    if (text.failed()) return text.code();
    Measure();
    return rc::kOk;
  }
};

// The digit part of a numeric mask: from its first "#" or "0" to its last one (`last`).
struct DigitPart {
  char* at = nullptr;
  int last = -1;
  int point = -1;   // position of the decimal point before `last`, -1 when none
  int places = 0;   // decimals of the mask
  int commas = 0;   // thousands separators still in force
  int capacity = 0; // room for the integer part, sign included

  bool HasPoint() const { return point >= 0 && point <= last; }

  // The separators give their room: each "," becomes a copy of the character after it.
  void DropSeparators() {
    capacity += commas;
    commas = 0;
    for (int k = last - 1; k >= 0; --k)
      if (at[k] == ',') at[k] = at[k + 1];
  }

  // Moves the digit part one place to the right: the point moves right and one decimal is lost.
  void GiveUpDecimal() {
    std::memmove(at + 1, at, static_cast<size_t>(last));
    ++point;
    if (places > 0) --places;
    ++capacity;
  }
};

DigitPart MeasureMask(char* mask, uint16_t length, uint16_t first) {
  DigitPart part;
  part.at = mask + first;
  const TextRef text(part.at, static_cast<uint16_t>(length - first));
  // One pass: each digit placeholder takes the latest point and the separators seen before it.
  int pointSeen = -1;
  int commasSeen = 0;
  for (uint16_t k = 0; k < text.len; ++k) {
    const char c = text[k];
    if (c == '\'' || c == '"') {
      // A quoted part holds literals only; an unclosed quote hides the rest of the mask.
      const uint16_t close = StrFindChar(text, static_cast<uint16_t>(k + 1), c, true);
      if (close == kNone) break;
      k = close;
    } else if (c == '.') {
      pointSeen = k;
    } else if (c == ',') {
      ++commasSeen;
    } else if (c == '#' || c == '0') {
      part.last = k;
      part.point = pointSeen;
      part.commas = commasSeen;
    }
  }
  part.places = part.HasPoint() ? part.last - part.point : 0;
  part.capacity = part.last + 1 - part.places - part.commas - (part.places > 0 ? 1 : 0);
  return part;
}

// Writes the number into the digit part from its position `from` down to 0. Answers the number's
// characters that found no place.
int Fill(const DigitPart& part, int from, const LaidNumber& number, const MaskSeparators& params) {
  int remaining = number.text.len;
  const bool noIntegerDigits = number.integerLength == (number.negative ? 1 : 0);
  for (int pos = from; pos >= 0; --pos) {
    const char m = part.at[pos];
    const char before = pos > 0 ? part.at[pos - 1] : '\0';
    char out = m == '.' ? params.decimal : (m == ',' ? params.thousands : m);
    if (remaining == 0) {
      if (m == '#' || (m == '.' && number.text.len == 0 && before == '#') || (m == ',' && before == '#')) out = ' ';
    } else if (remaining == 1 && number.negative) {
      out = '-';
      remaining = 0;
    } else if (!(part.commas > 0 && m == ',')) {
      const char c = number.text.ptr[--remaining];
      out = c == '.' ? params.decimal : c;
    }
    part.at[pos] = out;
    if (out == params.decimal && noIntegerDigits && pos > 0) part.at[--pos] = '0';
  }
  return remaining;
}

TextRef Overflow(uint16_t mark) {
  AcumRelease(mark);
  return ErrorNoteText(note::kFirst, ErrorModule::FormatStrings, rc::kDataOutBound, TextRef());
}

}  // namespace

TextRef MaskNumber(TextRef mask, TextRef number, TextRef params) {
  if (number.failed()) return number;
  if (mask.failed()) return mask;
  const uint16_t mark = AcumMark();
  const MaskSeparators p = MaskSeparatorsRead(params);
  const TextRef copy = AcumPush(mask);
  if (copy.failed()) return copy;
  char* out = const_cast<char*>(copy.ptr);
  const uint16_t first = StrFindAny(copy, 0, "#0"_t, false);
  if (first == kNone) return copy;

  LaidNumber n;
  n.text = StrTrim(number, trim::kBoth);
  while (n.text.len > 0 && !IsDigit(n.text[n.text.len - 1])) --n.text.len;
  n.Measure();

  DigitPart part = MeasureMask(out, copy.len, first);
  // Make room for the integer digits, then round away the decimals the mask cannot show; rounding
  // can add an integer digit (9.99 to 10.0), so room is checked again.
  for (;;) {
    if (n.integerLength > part.capacity && part.commas > 0) part.DropSeparators();
    while (n.integerLength > part.capacity && part.HasPoint()) part.GiveUpDecimal();
    if (n.decimals <= part.places) break;
    if (const ResultCode code = n.RoundTo(part.places)) {
      AcumRelease(mark);
      return TextRef::Fail(code);
    }
    if (n.integerLength <= part.capacity || !part.HasPoint()) break;
  }

  // Decimals the number lacks are shown as zeros, and the point when it has none at all.
  int pos = part.last;
  if (n.text.len > 0) {
    for (int places = part.places; n.decimals < places;) {
      part.at[pos--] = '0';
      if (--places == 0) part.at[pos--] = p.decimal;
    }
  }
  if (Fill(part, pos, n, p) > 0) return Overflow(mark);
  return AcumKeep(mark, copy);
}

TextRef NumberFromText(TextRef text, TextRef params) {
  if (text.failed()) return text;
  const MaskParams p = MaskParamsRead(params);
  const TextRef t = StrTrim(text, trim::kBoth);
  char out[kNumberTextRoom];
  uint16_t used = 0;
  for (uint16_t k = 0; k < t.len && used < kNumberTextRoom; ++k) {
    const char c = t.ptr[k];
    if (c != '.' && !std::memchr(p.numberChars.ptr, c, p.numberChars.len)) break;
    if (c == '-' && used != 0) break;
    const bool lastChar = k + 1 == t.len;
    if (c == '0' && used == 0 && !lastChar && t.ptr[k + 1] != p.decimal) continue;
    out[used++] = c == p.decimal ? '.' : c;
  }
  return AcumPush(TextRef(out, used));
}

// text_number.cpp - comparing texts, reading numbers from them, and bounded formatting.
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "kernel/last_error.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

// Compares texts, reads yes words and integers from them, and builds texts of limited length from
// formats. StrCompare answers 0xFFFF for "less", so its unsigned result cannot be tested for being
// below zero. StrToInt tries the yes words before the digits, so "ON" becomes 1, and a text with
// neither reads as 0. The formatting functions refuse a result longer than the caller's maximum
// instead of cutting it: they note the error and return a failed text.
uint16_t StrCompare(TextRef a, TextRef b) {
  if (a.failed() || b.failed()) return rc::kStrOutBound;
  const size_t n = a.len < b.len ? a.len : b.len;
  int c = n ? std::memcmp(a.ptr, b.ptr, n) : 0;  // memcmp compares unsigned bytes
  if (c == 0) c = a.len == b.len ? 0 : (a.len < b.len ? -1 : 1);
  return c > 0 ? 1 : (c < 0 ? kNone : 0);
}

bool StrIsYes(TextRef text) {
  if (text.failed() || text.len == 0) return false;
  PoolScope scope;
  return StrItemIndex("YES,SI,Y,S,ON"_t, StrCase(text, lettercase::kUpper), ',') != 0;
}

int64_t StrToInt64(TextRef text) {
  if (text.failed()) return 0;
  size_t i = 0;
  while (i < text.len && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  // One sign is accepted and reading stops at the first byte that is not a digit, so "-12ab" gives
  // -12.
  if (i < text.len && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  uint64_t value = 0;
  constexpr uint64_t kLimit = uint64_t{std::numeric_limits<int64_t>::max()};
  for (; i < text.len && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > kLimit) value = kLimit;  // saturate rather than wrap
  }
  return negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
}

int16_t StrToInt(TextRef text) {
  if (StrIsYes(text)) return 1;
  // Keeps the low 16 bits, so 70000 becomes 4464 and 40000 becomes -25536.
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(StrToInt64(text))));
}

TextRef StrFormatV(uint16_t maximum, const char* format, va_list args) {
  if (maximum == kMaxTextLength) --maximum;  // the terminating NUL must fit in a 16-bit length too
  const uint16_t mark = AcumMark();
  char* out = AcumNew(size_t{maximum} + 1);
  if (!out) return TextRef::Fail(rc::kOutOfMemory);
  std::memset(out, 0, size_t{maximum} + 1);
  const int needed = std::vsnprintf(out, size_t{maximum} + 1, format, args);
  // The count from vsnprintf leaves out the NUL, so a count equal to maximum still fits the
  // maximum + 1 bytes. A larger one means the output was cut, and the pool goes back to the mark.
  if (needed < 0 || needed > maximum) {
    AcumRelease(mark);
    ErrorNote(note::kFirst, ErrorModule::FormatStrings, rc::kStringTooLong, 0);
    return TextRef::Fail(rc::kStringTooLong);
  }
  return AcumShrinkTop(static_cast<uint16_t>(needed));
}

TextRef StrFillPlaces(uint16_t maximum, TextRef format, std::initializer_list<TextRef> values) {
  if (format.failed()) return format;
  for (TextRef value : values)
    if (value.failed()) return value;
  std::string out;
  auto next = values.begin();
  const std::string_view text = format.view();
  for (size_t i = 0; i < text.size(); ++i) {
    // A marker cannot be escaped: "%%s" keeps the first % and fills the rest. Markers left over
    // when the values run out vanish, so "%s of %s" with only "3" gives "3 of ", and surplus
    // values are ignored.
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's') {
      if (next != values.end()) out += (next++)->view();
      ++i;
    } else {
      out += text[i];
    }
  }
  if (out.size() > maximum) {
    ErrorNote(note::kFirst, ErrorModule::FormatStrings, rc::kStringTooLong, 0);
    return TextRef::Fail(rc::kStringTooLong);
  }
  return AcumPush(TextRef(out.data(), static_cast<uint16_t>(out.size())));
}

TextRef StrFormat(uint16_t maximum, const char* format, ...) {
  va_list args;
  va_start(args, format);
  TextRef result = StrFormatV(maximum, format, args);
  va_end(args);
  return result;
}

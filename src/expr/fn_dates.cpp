// fn_dates.cpp - the built-in functions on numbers read from texts, dates and times of day.
#include <cinttypes>

#include "expr/builtins.h"
#include "files/folders.h"
#include "files/path_expand.h"
#include "format/date.h"
#include "format/mask.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/scaled.h"
#include "kernel/text.h"

namespace {

// Bit of the style or format argument: the text is a file name, and the file's last write counts.
constexpr int16_t kFileTimeBit = 0x80;

constexpr int64_t kSecond = 1000, kMinute = 60 * kSecond, kHour = 60 * kMinute;

// The unit of DateShift for the type letters "D", "M", "Y" and "V"; 0 for another letter.
int DateUnit(char letter) {
  switch (letter) {
    case 'D': return kDateDays;
    case 'M': return kDateMonths;
    case 'Y': return kDateYears;
    case 'V': return kDatePartNumber;
    default: return 0;
  }
}

// Milliseconds since midnight of a written time: "[[h:]m:]s[.fraction]"; the current time for the
// empty text; 0 (plus the fraction) for more than three parts.
int64_t TimeFromText(TextRef text) {
  if (text.len == 0) return TimeNow();
  PoolScope scope;
  const uint16_t dot = StrFindChar(text, 0, '.', true);
  int64_t milliseconds = 0;
  if (dot != kNone) {
    // At most three fraction digits, scaled to thousandths: ".5" is 500.
    const TextRef fraction = StrMid(text, dot + 1, 3);
    milliseconds = StrToInt64(fraction);
    for (uint16_t digits = fraction.len; digits < 3; ++digits) milliseconds *= 10;
  }
  const TextRef clock = StrMid(text, 0, dot == kNone ? text.len : dot);
  const uint16_t parts = StrItemCount(clock, ':');
  if (parts > 3) return milliseconds;
  int64_t seconds = 0;
  for (uint16_t i = 1; i <= parts; ++i) seconds = seconds * 60 + StrToInt64(StrItem(clock, ':', i));
  return seconds * kSecond + milliseconds;
}

// "hh:mm:ss.fff" (bit 1 of the format) or "hhmmss.fff", cut to the parts the format asks for:
// hours and minutes, seconds with bit 2, thousandths with bit 4.
TextRef TimeText(int64_t milliseconds, int16_t format) {
  const uint16_t mark = AcumMark();
  const bool separated = (format & 1) != 0, withSeconds = (format & 2) != 0, withFraction = (format & 4) != 0;
  const TextRef full = StrFormat(64, separated ? "%02" PRId64 ":%02" PRId64 ":%02" PRId64 ".%03" PRId64
                                               : "%02" PRId64 "%02" PRId64 "%02" PRId64 ".%03" PRId64,
                                 milliseconds / kHour, milliseconds / kMinute % 60, milliseconds / kSecond % 60,
                                 milliseconds % kSecond);
  const int length = 4 + (withSeconds ? 2 : 0) + (separated ? (withSeconds ? 2 : 1) : 0) + (withFraction ? 4 : 0);
  return AcumKeep(mark, StrMid(full, 0, static_cast<uint16_t>(length)));
}

}  // namespace

ResultCode FnValue(FunctionArgs& args) {
  TextRef text, type;
  if (ResultCode failed = ArgAsText(args, 1, ""_t, text)) return failed;
  if (ResultCode failed = ArgText(args, 2, "N"_t, type)) return failed;
  const char letter = type.len ? type[0] : 'N';
  if (letter == 'N') return NumTextToValue(NumberFromText(text)).code();
  const int unit = DateUnit(letter);
  if (unit == 0) return rc::kSyntaxError;
  int64_t amount = 0;
  if (ArgIsText(args, 3)) {
    TextRef secondDate;
    if (ResultCode failed = ArgText(args, 3, ""_t, secondDate)) return failed;
    amount = DatePart(secondDate, kDatePartNumber);
  } else if (ResultCode failed = ArgWide(args, 3, 0, amount)) {
    return failed;
  }
  return GiveInt(DateShift(text, amount, unit));
}

ResultCode FnDate(FunctionArgs& args) {
  ArgValue date;
  int16_t style = 0;
  if (ResultCode failed = ArgAny(args, 1, ""_t, argkind::kText, date)) return failed;
  if (ResultCode failed = ArgInt(args, 2, 0, style)) return failed;
  TextRef text = date.isText() ? date.value : NumText(NumFromValue(date.value));
  if (date.isText() && (style & kFileTimeBit)) {
    const int32_t written = FileTimeText(PathExpand(text), filetime::kLastWrite, filetime::kDate);
    // A missing file shows as an invalid date (blanks), not as today's.
    text = written < 0 ? "0"_t : DateText(written);
  } else if (StrFindAny(text, 0, "-./"_t, true) != kNone) {
    text = DateParse(text);
  }
  return GiveText(DateDisplay(text, style & 0x7F));
}

ResultCode FnTime(FunctionArgs& args) {
  ArgValue time;
  int16_t format = 0;
  if (ResultCode failed = ArgAny(args, 1, ""_t, argkind::kText, time)) return failed;
  if (!time.isText()) return rc::kIncompatibleTypes;
  if (ResultCode failed = ArgInt(args, 2, 0, format)) return failed;
  int64_t milliseconds = 0;
  if (format & kFileTimeBit) {
    milliseconds = FileTimeText(PathExpand(time.value), filetime::kLastWrite, filetime::kTimeOfDay);
    if (milliseconds < 0) return GiveText(""_t);
  } else {
    milliseconds = TimeFromText(time.value);
  }
  return GiveText(TimeText(milliseconds, format));
}

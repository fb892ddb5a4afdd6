// date_text.cpp - dates as the user types them and as they are shown.
#include "format/date.h"
#include "format/date_settings.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

constexpr TextRef kDateSeparators = "-./"_t;
constexpr TextRef kEightBlanks = "        "_t;
constexpr TextRef kTenBlanks = "          "_t;
constexpr TextRef kMonthYearTemplate = "[M] [Y]"_t;

// The month-name list and the long-date template kept in slot (0,0), unquoted.
struct DateNames {
  TextRef months;
  TextRef longTemplate;
};

DateNames ReadDateNames() {
  const TextRef names = StrItem(EnvGet(env::kAppGroup, env::kDateTexts), '\0', 2);
  return DateNames{StrUnquote(StrItem(names, ',', 1)), StrUnquote(StrItem(names, ',', 2))};
}

// The template with its markers replaced: every "[D]" by the day, "[M]" by the month name and
// "[Y]" by the year, in that order.
TextRef FillTemplate(TextRef layout, TextRef day, TextRef monthName, TextRef year) {
  const uint16_t mark = AcumMark();
  TextRef text = StrReplace(layout, "[D]"_t, day, true);
  text = StrReplace(text, "[M]"_t, monthName, true);
  text = StrReplace(text, "[Y]"_t, year, true);
  return AcumKeep(mark, text);
}

// A typed item read as an integer; a number no date part can take reads as -1 (invalid).
int64_t ItemNumber(TextRef item) {
  const int64_t n = StrToInt64(item);
  return n < 0 || n > 9999 ? -1 : n;
}

// The date text of separately checked parts; the empty text when any part is out of range.
TextRef DateFromParts(int64_t year, int64_t month, int64_t day) {
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return AcumPush(""_t);
  return DateText(year * kDateYear + month * kDateMonth + day);
}

// "a s b s y" in the language's order; a year of exactly two characters through the window.
TextRef ParseSeparated(TextRef typed, char separator) {
  const TextRef yearItem = StrItem(typed, separator, 3);
  const int64_t a = ItemNumber(StrItem(typed, separator, 1));
  const int64_t b = ItemNumber(StrItem(typed, separator, 2));
  int64_t year = ItemNumber(yearItem);
  if (yearItem.len == 2) year = YearWindow(static_cast<int>(year));
  if (a == 0 || b == 0 || yearItem.len == 0) return AcumPush(""_t);
  return DateDayFirst() ? DateFromParts(year, b, a) : DateFromParts(year, a, b);
}

}  // namespace

TextRef DateJoin(TextRef year, TextRef month, TextRef day) {
  if (year.failed() || month.failed() || day.failed())
    return TextRef::Fail(year.failed() ? year.code() : month.failed() ? month.code() : day.code());
  const TextRef first = DateDayFirst() ? day : month;
  const TextRef second = DateDayFirst() ? month : day;
  return StrFormat(64, "%.*s-%.*s-%.*s", first.len, first.ptr, second.len, second.ptr, year.len, year.ptr);
}

TextRef DateDisplay(TextRef text, int form) {
  if (text.failed()) return text;
  const uint16_t mark = AcumMark();
  const TextRef date = DateText(DatePart(DateDefault(text), kDatePartNumber));
  if (date.failed()) return AcumKeep(mark, date);
  if (date.empty() || form < kDateHeld || form > kDateWritten) {
    const TextRef blanks = form == kDateShort ? kEightBlanks : form == kDateLong ? kTenBlanks : ""_t;
    return AcumKeep(mark, blanks);
  }
  const TextRef year = StrMid(date, 0, 4);
  const TextRef month = StrMid(date, 4, 2);
  const TextRef day = StrMid(date, 6, 2);
  TextRef shown;
  switch (form) {
    case kDateHeld: shown = date; break;
    case kDateShort: shown = DateJoin(StrMid(year, 2, 2), month, day); break;
    case kDateLong: shown = DateJoin(year, month, day); break;
    default: {
      const DateNames names = ReadDateNames();
      TextRef monthName = StrItem(names.months, ',', static_cast<uint16_t>(DatePart(date, kDatePartMonth)));
      if (form == kDateMonthYear) monthName = StrMid(monthName, 0, 3);
      shown = FillTemplate(form == kDateMonthYear ? kMonthYearTemplate : names.longTemplate, day, monthName, year);
      break;
    }
  }
  return AcumKeep(mark, shown);
}

TextRef DateParse(TextRef typed) {
  if (typed.failed()) return typed;
  const uint16_t mark = AcumMark();
  const uint16_t at = StrFindAny(typed, 0, kDateSeparators, false);
  if (at != kNone) return AcumKeep(mark, ParseSeparated(typed, static_cast<char>(typed[at])));
  if (typed.len == 6) {
    const TextRef joined = DateJoin(StrMid(typed, 4, 2), StrMid(typed, 2, 2), StrMid(typed, 0, 2));
    return AcumKeep(mark, joined.failed() ? joined : ParseSeparated(joined, '-'));
  }
  const TextRef text = DateDefault(typed);
  return AcumKeep(mark, text.len ? text : kEightBlanks);
}

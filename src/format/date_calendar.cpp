// date_calendar.cpp - the calendar rule, date numbers and texts, the year window and date arithmetic.
#include <cstdio>

#include "format/date.h"
#include "format/date_settings.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

constexpr int64_t kFourYearDays = 4 * 365 + 1;  // every fourth year is a leap year, without exception
constexpr int kMaxYear = 9999;
// The furthest an amount may move a date back. Further back, the year reached would no longer fit
// a 64-bit date number; every date from about 10^10 years back is outside the calendar anyway, so
// an amount below this is taken as this.
constexpr int64_t kShiftFloor = -100'000'000'000'000;

struct CalendarDate {
  int64_t year = 0, month = 0, day = 0;
  int64_t Number() const { return year * kDateYear + month * kDateMonth + day; }
};

CalendarDate Split(int64_t n) { return CalendarDate{n / kDateYear, n / kDateMonth % 100, n % 100}; }

CalendarDate PartsOf(TextRef dateText) {
  return CalendarDate{DatePart(dateText, kDatePartYear), DatePart(dateText, kDatePartMonth),
                      DatePart(dateText, kDatePartDay)};
}

// Digits text[from, from + count) read as a number; the part outside the text counts as missing.
int32_t ReadPart(TextRef text, int from, int count) {
  if (from < 0) {
    count += from;
    from = 0;
  }
  if (count <= 0 || from >= text.len) return 0;
  return static_cast<int32_t>(StrToInt64(StrMid(text, from, static_cast<uint16_t>(count))));
}

// Brings month and day into range: months carry into years, days into months. Whole four-year
// cycles (always 1461 days) are taken at once so that large amounts cost no more than small ones.
void Normalise(CalendarDate& d) {
  for (;;) {
    if (d.month <= 0 || d.month >= 13) {
      const int64_t shift = (d.month - 1) >= 0 ? (d.month - 1) / 12 : -((12 - d.month) / 12);
      d.year += shift;
      d.month -= shift * 12;
    }
    if (d.day > kFourYearDays) {
      const int64_t cycles = (d.day - 1) / kFourYearDays;
      d.day -= cycles * kFourYearDays;
      d.year += 4 * cycles;
    } else if (d.day < -kFourYearDays) {
      const int64_t cycles = -d.day / kFourYearDays;
      d.day += cycles * kFourYearDays;
      d.year -= 4 * cycles;
    }
    const int length = DaysInMonth(d.year, d.month);
    if (d.day > length) {
      d.day -= length;
      ++d.month;
    } else if (d.day <= 0) {
      --d.month;
      d.day += DaysInMonth(d.year, d.month);
    } else {
      return;
    }
  }
}

// The difference in days: the months between the two are stepped through one by one (their lengths
// taken in the year reached), and every whole year counts 365 days.
int64_t DayDifference(CalendarDate from, const CalendarDate& to) {
  int64_t days = 0;
  for (int64_t m = from.month - to.month; m != 0;) {
    if (m > 0) {
      if (--from.month == 0) {
        from.month = 12;
        --from.year;
      }
      days += DaysInMonth(from.year, from.month);
      --m;
    } else {
      days -= DaysInMonth(from.year, from.month);
      if (++from.month == 13) {
        from.month = 1;
        ++from.year;
      }
      ++m;
    }
  }
  return (from.year - to.year) * 365 + (from.day - to.day) + days;
}

}  // namespace

int DaysInMonth(int64_t year, int64_t month) {
  static constexpr int kLengths[13] = {31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2) return year % 4 == 0 ? 29 : 28;
  return month >= 2 && month <= 11 ? kLengths[month] : 31;
}

bool DateValid(int64_t dateNumber) {
  if (dateNumber < 0) return false;
  const CalendarDate d = Split(dateNumber);
  return d.year <= kMaxYear && d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= DaysInMonth(d.year, d.month);
}

TextRef DateText(int64_t dateNumber) {
  if (!DateValid(dateNumber)) return AcumPush(""_t);
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08d", static_cast<int>(dateNumber));
  return AcumPush(TextRef(digits, 8));
}

int32_t DatePart(TextRef dateText, int selector) {
  if (dateText.failed()) return 0;
  const int length = dateText.len;
  switch (selector) {
    case kDatePartDay: return ReadPart(dateText, length - 2, 2);
    case kDatePartMonth: return ReadPart(dateText, length - 4, 2);
    case kDatePartYear: return ReadPart(dateText, 0, 4);
    case kDatePartNumber: {
      const CalendarDate d = PartsOf(dateText);
      return static_cast<int32_t>(d.Number());
    }
    default: return 0;
  }
}

int YearWindow(int yy) { return yy < DateYearLimit() ? DateYearBase() + yy : DateYearBase() - 100 + yy; }

int64_t DateShift(TextRef dateText, int64_t n, int unit) {
  CalendarDate d = PartsOf(dateText);
  if (n > kDateYear) {
    const CalendarDate other = Split(n);
    switch (unit) {
      case kDateYears: return d.year - other.year;
      case kDateMonths: return (d.year - other.year) * 12 + (d.month - other.month);
      case kDateDays: return DayDifference(d, other);
      default: return 0;
    }
  }
  if (n < kShiftFloor) n = kShiftFloor;
  switch (unit) {
    case kDateDays: d.day += n; break;
    case kDateMonths: {
      d.month += n;
      const int length = DaysInMonth(d.year, d.month);
      if (d.day > length) d.day = length;
      break;
    }
    case kDateYears: d.year += n; break;
    default: break;
  }
  Normalise(d);
  return d.Number();
}

// date_clock.cpp - today's date and the time of day from the local clock, behind one seam.
#include <ctime>

#include "format/date.h"
#include "format/date_settings.h"

namespace {

LocalTime SystemClock() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  // tm_year counts from 1900 and tm_mon from 0, so March 2024 arrives as 124 and 2.
  return LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

// DateToday and TimeNow each read the clock anew, so a pair of calls can straddle midnight.
ClockSource activeClock = SystemClock;

}  // namespace

void DateClockSet(ClockSource source) { activeClock = source ? source : SystemClock; }

int32_t DateToday() {
  const LocalTime now = activeClock();
  return now.year * kDateYear + now.month * kDateMonth + now.day;
}

int32_t TimeNow() {
  const LocalTime now = activeClock();
  // 23:59:59 gives 86399000, well within 32 bits.
  return now.hour * 3600000 + now.minute * 60000 + now.second * 1000;
}

TextRef DateDefault(TextRef text) {
  // A failed text goes back unchanged, so its error reaches the caller instead of turning into
  // today's date.
  if (text.failed() || text.len > 0 || DateEmptyStaysEmpty()) return text;
  return DateText(DateToday());
}

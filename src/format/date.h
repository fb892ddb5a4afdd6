// date.h - dates: the held eight-digit text, the date number, what is typed and what is shown.
//
// A date text is "YYYYMMDD"; a date number is year x 10000 + month x 100 + day. February has 29 days
// in every year divisible by 4 (no century rule) and a month number outside 2..11 counts 31 days.
// Languages "ES", "FR" and "IT" (environment slot (0,4)) write and read the day first, all others
// the month first. Two-digit years follow _BYEAR and _BKYEAR. Invalid dates never raise an error:
// they give the empty text, or blanks where a display width is promised.
//
// Text results are new accumulators unless a function says it answers its argument.
#pragma once

#include <cstdint>

#include "kernel/text_ref.h"

// ---- Calendar and date numbers ---------------------------------------------------------------
inline constexpr int32_t kDateYear = 10000;  // date number multipliers (.datey, .datem)
inline constexpr int32_t kDateMonth = 100;

// Whether 0 <= year <= 9999, 1 <= month <= 12 and 1 <= day <= the month's length.
bool DateValid(int64_t dateNumber);
// The month's length by the calendar rule.
int DaysInMonth(int64_t year, int64_t month);
// The date text of a valid date number, else the empty text.
TextRef DateText(int64_t dateNumber);

// Selectors of DatePart.
inline constexpr int kDatePartDay = 1;     // the last two characters
inline constexpr int kDatePartMonth = 2;   // two characters four from the end
inline constexpr int kDatePartYear = 4;    // the first four characters
inline constexpr int kDatePartNumber = 15; // the date number of all three
// A part of a date text read as a number (0 for what is not there); 0 for another selector.
int32_t DatePart(TextRef dateText, int selector);

// The four-digit year of a two-digit one: below _BKYEAR it is _BYEAR + yy, else _BYEAR - 100 + yy.
int YearWindow(int yy);

// Units of DateShift.
inline constexpr int kDateDays = 1;
inline constexpr int kDateMonths = 2;
inline constexpr int kDateYears = 4;
// With n up to 10000, the date number of the date moved by n units: months keep the day, or take
// the new month's last day when it is shorter (a month number past 12 counts 31 days here); a day
// the month lacks afterwards carries over into the next month (29 February plus a year is 1 March).
// With n above 10000, n is a second date number and the answer is the difference date - n in
// units: years and months by calendar numbers, days with every whole year counted as 365 days.
// Another unit gives the normalised date itself for an amount and 0 for a difference.
int64_t DateShift(TextRef dateText, int64_t n, int unit);

// ---- The clock -------------------------------------------------------------------------------
struct LocalTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
};
using ClockSource = LocalTime (*)();
// Replaces the local clock (tests inject a fixed day here); null restores the system clock.
void DateClockSet(ClockSource source);
// Today's date number by the local clock.
int32_t DateToday();
// Milliseconds since local midnight (seconds resolution).
int32_t TimeNow();
// The text itself; when it is empty and bit 0x40 of _AUXSTAT is clear, today's date text.
TextRef DateDefault(TextRef text);

// ---- Typed and shown dates -------------------------------------------------------------------
// "day-month-year" or "month-day-year" by the language (at most 64 characters, else (null, 146)).
TextRef DateJoin(TextRef year, TextRef month, TextRef day);

// Forms of DateDisplay.
inline constexpr int kDateHeld = 0;       // YYYYMMDD
inline constexpr int kDateShort = 1;      // DD-MM-YY or MM-DD-YY (8 characters)
inline constexpr int kDateLong = 2;       // DD-MM-YYYY or MM-DD-YYYY (10 characters)
inline constexpr int kDateMonthYear = 3;  // the month name's first 3 letters and the year
inline constexpr int kDateWritten = 4;    // the long-date template of slot (0,0)
// The date (DateDefault of the text) in the form. An invalid date shows 8 blanks in form 1,
// 10 blanks in form 2 and the empty text otherwise; so does an unknown form. Month names and the
// template come from the second NUL-separated item of environment slot (0,0):
// "'Enero,...,Diciembre','[D] de [M] de [Y]'"; without them the names and template are empty.
TextRef DateDisplay(TextRef text, int form);

// The date text of a typed date: "d-m-y", "d.m.y" or "d/m/y" in the language's order (a year of
// two characters through YearWindow; an invalid date gives the empty text), or six digits read as
// day, month and year pairs in any language. Any other text comes back as DateDefault of it, or 8
// blanks when that is empty.
TextRef DateParse(TextRef typed);

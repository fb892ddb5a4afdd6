// date_settings.h - what steers the date rules from outside the format subsystem: the integer
// system variables _BYEAR, _BKYEAR and _AUXSTAT and the language code of slot (0,4).
// Internal to src/format.
#pragma once

// _BYEAR: the century base of two-digit years.
int DateYearBase();
// _BKYEAR: two-digit years below it belong to the base century.
int DateYearLimit();
// Bit 0x40 of _AUXSTAT (set while a form fills its initial values): an empty date stays empty.
bool DateEmptyStaysEmpty();
// Whether the language writes and reads the day first ("ES", "FR" or "IT").
bool DateDayFirst();

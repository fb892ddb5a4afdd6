// date_settings.cpp - reading the date rules' system variables and language code.
#include "format/date_settings.h"

#include "kernel/env_table.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"

namespace {

// Numbers of the integer system variables read here.
constexpr uint16_t kAuxStat = 0;
constexpr uint16_t kBaseYear = 33;
constexpr uint16_t kBreakYear = 34;
constexpr uint16_t kFillingInitialValues = 0x40;

}  // namespace

int DateYearBase() { return IntVarGet(kBaseYear); }

int DateYearLimit() { return IntVarGet(kBreakYear); }

bool DateEmptyStaysEmpty() { return IntVarTest(kAuxStat, kFillingInitialValues); }

bool DateDayFirst() { return StrItemIndex("ES,FR,IT"_t, EnvGet(env::kAppGroup, env::kLangModule), ',') != 0; }

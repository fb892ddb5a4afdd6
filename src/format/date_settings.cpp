// date_settings.cpp - reading the date rules' system variables and language code.
#include "format/date_settings.h"

#include "kernel/env_table.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"

namespace {

constexpr uint16_t kFillingInitialValues = 0x40;  // _AUXSTAT: a form is filling its initial values

}  // namespace

int DateYearBase() { return IntVarGet(sysvar::kBYear); }

int DateYearLimit() { return IntVarGet(sysvar::kBkYear); }

bool DateEmptyStaysEmpty() { return IntVarTest(sysvar::kAuxStat, kFillingInitialValues); }

bool DateDayFirst() { return StrItemIndex("ES,FR,IT"_t, EnvGet(env::kAppGroup, env::kLangModule), ',') != 0; }

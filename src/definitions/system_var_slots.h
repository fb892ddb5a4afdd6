// system_var_slots.h - the integer system variables the definition formats consult.
//
// They are elements of value array 7 (IntVarGet); the slot numbers are fixed for the whole runtime.
#pragma once

#include <cstdint>

namespace sysvar {
inline constexpr uint16_t kAuxStat = 0;  // _AUXSTAT: bit 8 keeps file names' case
inline constexpr uint16_t kCurFil = 2;   // _CURFIL: the current data file
inline constexpr uint16_t kCompat = 20;  // _COMPAT: bit 8 eight-character names, bit 2 index kind
inline constexpr uint16_t kAux = 28;     // _AUX: item of the parameter-name prefix list (9,8)
}  // namespace sysvar

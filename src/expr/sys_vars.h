// sys_vars.h - the system variables: created at start-up at fixed slots, freed at the end.
#pragma once

#include "kernel/text_ref.h"

// Slots of the integer system variables (value array 7) that the runtime reads by number.
namespace sysvar {
inline constexpr uint16_t kAuxStat = 0;
inline constexpr uint16_t kCurFil = 2;
inline constexpr uint16_t kCurEdFld = 3;
inline constexpr uint16_t kDevWid = 5;
inline constexpr uint16_t kCurRow = 9;
inline constexpr uint16_t kStat = 10;
inline constexpr uint16_t kLastKey = 11;
inline constexpr uint16_t kUpStat = 13;
inline constexpr uint16_t kIer = 14;
inline constexpr uint16_t kSqlStk = 16;
inline constexpr uint16_t kCount = 17;
inline constexpr uint16_t kCompat = 20;
inline constexpr uint16_t kScrStat = 21;
inline constexpr uint16_t kAux = 28;
inline constexpr uint16_t kKeyMap = 29;
inline constexpr uint16_t kPrecis = 32;
inline constexpr uint16_t kBYear = 33;
inline constexpr uint16_t kBkYear = 34;
inline constexpr uint16_t kInHnd = 36;
inline constexpr uint16_t kOutHnd = 37;
inline constexpr uint16_t kWMaxRow = 40;
inline constexpr uint16_t kUser01 = 41;
inline constexpr uint16_t kUser03 = 43;
}  // namespace sysvar

// The kernel initialiser: brings the kernel up (block table, pool, environment table, value
// arrays), then creates the integer system variables in slot order with their defaults and the
// text variables _ACUM$, _ACUMX$ and _LTEXT$. 0 or the first failure.
ResultCode SysVarsInit();

// Creates the system variables in a kernel that is up (the second half of SysVarsInit).
ResultCode SysVarsCreate();

// Frees every array's storage, then the value arrays and the environment table (KernelRelease).
// 0 when nothing was left over; otherwise the owner tag of the newest block still held, or the
// failure code of a release.
uint16_t VarsRelease();

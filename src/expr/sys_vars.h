// sys_vars.h - the system variables: created at start-up at fixed slots, freed at the end.
#pragma once

#include "kernel/sys_var_numbers.h"
#include "kernel/text_ref.h"


// The kernel initialiser: brings the kernel up (block table, pool, environment table, value
// arrays), then creates the integer system variables in slot order with their defaults and the
// text variables _ACUM$, _ACUMX$ and _LTEXT$. 0 or the first failure.
[[nodiscard]] ResultCode SysVarsInit();

// Creates the system variables in a kernel that is up (the second half of SysVarsInit).
[[nodiscard]] ResultCode SysVarsCreate();

// Frees every array's storage, then the value arrays and the environment table (KernelRelease).
// 0 when nothing was left over; otherwise the owner tag of the newest block still held, or the
// failure code of a release.
uint16_t VarsRelease();

// host_hooks.h - the optional handlers a hosting application may lend the runtime.
//
// The table has 25 entries. The designer installs none, so every caller takes its path for an
// absent hook; the table exists so that those callers are written once, against HookGet, and a
// host (or a test) can lend one with HookInstall.
#pragma once

#include "kernel/text_ref.h"

inline constexpr uint16_t kExtHookCount = 25;
// The hooks the runtime asks for.
inline constexpr uint16_t kHookHelp = 22;  // help for the current form field: the window record

// A host handler: takes the caller's request record and answers a result code.
using ExtHook = ResultCode (*)(void* request);

// The handler installed under `number`; null when none is (always so for a number above 24).
ExtHook HookGet(uint16_t number);
// Installs a host's handler under `number` (null removes it); a number above 24 is ignored.
void HookInstall(uint16_t number, ExtHook hook);

// host_hooks.cpp - the host hook table, empty in the designer.
#include "kernel/host_hooks.h"

namespace {
constexpr ExtHook kExtHookTable[kExtHookCount] = {};
}

ExtHook HookGet(uint16_t number) { return number < kExtHookCount ? kExtHookTable[number] : nullptr; }

// host_hooks.cpp - the host hook table, empty in the designer.
#include "kernel/host_hooks.h"

namespace {
ExtHook gExtHookTable[kExtHookCount] = {};
}

ExtHook HookGet(uint16_t number) { return number < kExtHookCount ? gExtHookTable[number] : nullptr; }

void HookInstall(uint16_t number, ExtHook hook) {
  if (number < kExtHookCount) gExtHookTable[number] = hook;
}

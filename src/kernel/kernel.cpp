// kernel.cpp - kernel start-up and the shut-down leak check.
#include "kernel/kernel.h"

#include "kernel/env_table.h"
#include "kernel/language.h"
#include "kernel/value_arrays.h"

ResultCode KernelInit() {
  if (ResultCode failed = EnvInit()) return failed;
  MsgModuleReset();
  return ArraysInit();
}

uint16_t KernelRelease() {
  ArraysFree();
  return EnvShutdown();
}

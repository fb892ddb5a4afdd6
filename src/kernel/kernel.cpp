// kernel.cpp - kernel start-up and the shut-down leak check.
#include "kernel/kernel.h"

#include "kernel/memory.h"
#include "kernel/pool.h"

ResultCode KernelInit() { return MemInit(); }

uint16_t KernelRelease() {
  if (MemControl().tableSize == 0) return 0;
  const uint16_t newest = MemLeakCheck(false);
  if (newest != owner::kPool) return newest;
  AcumFree();
  return MemLeakCheck(true);
}

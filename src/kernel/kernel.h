// kernel.h - bringing the runtime kernel up and down as a whole.
#pragma once

#include "kernel/text_ref.h"

// Creates the block table and the accumulator pool (sized by MemSizes beforehand).
// 0 or the first failure.
ResultCode KernelInit();

// The shut-down check and release. Frees everything when the only blocks left are the kernel's
// own; otherwise frees nothing and answers the owner tag of the newest block still held.
// A failure while freeing answers its result code.
uint16_t KernelRelease();

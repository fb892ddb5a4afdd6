// kernel.h - bringing the runtime kernel up and down as a whole.
#pragma once

#include "kernel/text_ref.h"

// Creates the block table and the accumulator pool (sized by MemSizes beforehand), the environment
// table and the value arrays, in that order, and clears the message-module index.
// 0 or the first failure.
[[nodiscard]] ResultCode KernelInit();

// Frees the value arrays, then runs the environment table's shut-down check: everything is freed
// when the table's block is the newest one still held; otherwise nothing is, and the answer is the
// owner tag of that newest block. A failure while freeing answers its result code.
uint16_t KernelRelease();

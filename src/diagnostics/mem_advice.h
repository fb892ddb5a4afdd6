// mem_advice.h - the memory advice check run before a designer opens a definition.
//
// When the block table's use passes a threshold the user is shown the memory usage report, and the
// threshold rises by 5 so that the same level is not reported again.
#pragma once

#include "kernel/text_ref.h"

// The value that leaves the threshold as it is.
inline constexpr uint16_t kAdviceKeepThreshold = 255;

// Checks the block table's use against the process-wide threshold (initially 80 per cent). Any
// value but 255 first replaces the threshold, but only while it still has its initial value.
// Answers 0 below the threshold; past it the threshold rises by 5, the report is shown with the
// advice as caption, and the answer is 124 while the raised threshold is below 95, else 145.
[[nodiscard]] ResultCode MemAdvice(uint16_t threshold);

// Puts the threshold back to its initial value; only for tests, which need a fresh process state.
void MemAdviceResetForTests();

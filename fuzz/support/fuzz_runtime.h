// fuzz_runtime.h - what every fuzz target does around one input: a fresh runtime in the sandbox.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kernel/pool.h"
#include "kernel/text_ref.h"

// For the lifetime of the object: the sandbox active, the runtime up as the batch tool has it
// (pool of kRuntimePoolAccumulators, system variables), the scratch folder as application folder
// (slot 0,5), the loop budget given back (loop_budget.h), a fixed clock (1 March 2024, 10:20:30),
// the default mask parameters and a quiet dialog host that answers every dialog as cancelled and
// aborts on a failed assertion. At the end the channels are closed and the runtime released; a
// block still held aborts, except sorted lists the input left (freed); the scratch folder is
// emptied and the sandbox turned off.
class FuzzRuntime {
 public:
  FuzzRuntime();
  ~FuzzRuntime();
  FuzzRuntime(const FuzzRuntime&) = delete;
  FuzzRuntime& operator=(const FuzzRuntime&) = delete;
};

// Prints `what` and aborts (so that libFuzzer keeps the input) when `condition` does not hold.
void FuzzCheck(bool condition, const char* what);

// The bytes as a text, cut to the longest text there is.
TextRef FuzzText(std::string_view bytes);

// Writes the bytes as the file `name` of the scratch folder.
void FuzzWriteFile(const char* name, std::string_view bytes);

// Checks the pool discipline of a text-producing call made at pool mark `before`: at most one new
// accumulator, and exactly one when the result is a usable text.
void FuzzCheckOneResult(uint16_t before, TextRef result, const char* what);

// Runs a text-producing call, checks its pool discipline as above and answers its result.
template <typename Call>
TextRef FuzzProduce(Call call, const char* what) {
  const uint16_t before = AcumMark();
  const TextRef result = call();
  FuzzCheckOneResult(before, result, what);
  return result;
}

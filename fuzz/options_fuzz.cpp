// options_fuzz.cpp - the command line and its options, read on demand.
//
// Input: an option name up to a NUL byte, then the command line. The command line is stored as the
// runtime stores it, then every numbered option and the named one are read from it.
#include <string>

#include "kernel/command_line.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "support/fuzz_input.h"
#include "support/fuzz_runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const std::string name = input.Until('\0');
  const std::string line = input.Rest();

  FuzzRuntime runtime;
  if (CommandLineSet(FuzzText(line)) != 0) return 0;
  const TextRef stored = CommandLine();
  FuzzCheck(stored.ok() && stored.len <= line.size(), "the stored command line is longer than the one given");
  for (uint16_t n = 1; n <= kOptionCount + 1; ++n) {
    PoolScope scope;
    FuzzProduce([&] { return OptionByNumber(n); }, "OptionByNumber");
  }
  PoolScope scope;
  FuzzProduce([&] { return OptionValue(FuzzText(name)); }, "OptionValue");
  return 0;
}

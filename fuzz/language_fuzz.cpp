// language_fuzz.cpp - language modules from hostile files, and the messages read through them.
//
// Input: the length of ZR_LANG_ES.MSJ (16 bits), its bytes, then the lines that the built-in
// loader queues for the second module (divided at LF). The language is set as at start-up, then
// every message number written in either part, the numbers around them, and the texts of every
// result code are asked for.
#include <set>
#include <string>
#include <vector>

#include "kernel/env_table.h"
#include "kernel/error_text.h"
#include "kernel/language.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "support/fuzz_input.h"
#include "support/fuzz_runtime.h"

namespace {

constexpr uint16_t kMainModule = 141;
constexpr uint16_t kSecondModule = 142;
constexpr uint16_t kHighestCode = 200;

std::vector<std::string> secondModuleLines;

// The built-in loader: queues the second module's lines on group 37.
uint16_t QueueSecondModule(uint16_t module) {
  if (module != kSecondModule) return 0;
  uint16_t queued = 0;
  for (const std::string& line : secondModuleLines)
    if (EnvPush(env::kLineQueue, FuzzText(line)) == 0) ++queued;
  return queued;
}

// The numbers written at the start of each line, with their neighbours.
void CollectNumbers(const std::string& text, std::set<uint16_t>& numbers) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    PoolScope scope;
    const uint16_t number = MsgNumber(FuzzText(std::string_view(text).substr(start, end - start)));
    for (int n = number - 1; n <= number + 1; ++n)
      if (n >= 0 && n <= 9999) numbers.insert(static_cast<uint16_t>(n));
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const std::string module = input.Take(input.Word());
  const std::string second = input.Rest();
  secondModuleLines.clear();
  for (size_t start = 0; start < second.size();) {
    size_t end = second.find('\n', start);
    if (end == std::string::npos) end = second.size();
    secondModuleLines.push_back(second.substr(start, end - start));
    start = end + 1;
  }

  FuzzRuntime runtime;
  if (!module.empty()) FuzzWriteFile("ZR_LANG_ES.MSJ", module);
  (void)LangSet("ES"_t, QueueSecondModule, kMainModule, kSecondModule);

  std::set<uint16_t> numbers = {0, 1, 5, 8, 9, 18, 61, 255, 256, 9999};
  CollectNumbers(module, numbers);
  CollectNumbers(second, numbers);
  for (uint16_t number : numbers) {
    PoolScope scope;
    MsgModuleText(number);
    const TextRef request = StrFormat(16, "%04u default", unsigned{number});
    FuzzProduce([&] { return MsgText(request); }, "MsgText");
  }
  for (ResultCode code = 0; code <= kHighestCode; ++code) {
    PoolScope scope;
    FuzzProduce([&] { return ErrorText(code); }, "ErrorText");
  }
  return 0;
}

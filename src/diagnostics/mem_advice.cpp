// mem_advice.cpp - the memory advice threshold and its box.
#include "diagnostics/mem_advice.h"

#include "diagnostics/mem_report.h"
#include "kernel/memory.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "os/dialog_host.h"

namespace {

constexpr uint16_t kInitialThreshold = 80;
constexpr uint16_t kThresholdStep = 5;
// From this raised threshold on, the advice becomes an error.
constexpr uint16_t kErrorThreshold = 95;
// Exclamation box with an OK button.
constexpr int kAdviceBoxKind = 1;

uint16_t gThreshold = kInitialThreshold;

}  // namespace

ResultCode MemAdvice(uint16_t threshold) {
  PoolScope scope;
  if (threshold != kAdviceKeepThreshold && gThreshold == kInitialThreshold) gThreshold = threshold;
  const uint16_t checked = gThreshold;
  if (MemUsageCheck(checked) != rc::kOutOfMemory) return rc::kOk;

  gThreshold = checked + kThresholdStep;
  const ResultCode result = gThreshold < kErrorThreshold ? rc::kUndefinedWarning : rc::kOutOfMemory;
  const TextRef caption = StrFormat(64, "Memory Advice:%u%% at least wasted", unsigned{checked});
  const TextRef report = MemReport(TextRef());
  // Without room in the pool for the texts the advice still stands: the box shows what could be made.
  HostMessageBox(report.view(), caption.view(), kAdviceBoxKind);
  return result;
}

void MemAdviceResetForTests() { gThreshold = kInitialThreshold; }

// assertion.cpp - the failed assertion: box, log entry, immediate end of the process.
#include "diagnostics/assertion.h"

#include <cstdlib>

#include "diagnostics/log_write.h"
#include "os/dialog_host.h"

namespace {

constexpr std::string_view kAssertionCaption = "Assertion Fail";
// Stop icon with an OK button.
constexpr int kStopBoxKind = 3;

}  // namespace

void Assert(bool condition, TextRef routine) {
  if (condition) return;
  HostMessageBox(routine.view(), kAssertionCaption, kStopBoxKind);
  (void)LogWrite(routine, kAssertionLog);  // the log is a last resort: nowhere left to report to
  // The runtime's state is not to be trusted any more: no destructor, exit handler or shut-down
  // check may run on it.
  std::_Exit(kAssertionExitCode);
}

// check_fuzz.cpp - the application check on hostile definition files and expressions.
//
// Input: a mode byte. Mode 0: the rest is an expression, checked as the evaluator prepares and
// scans it. Any other mode: the rest, cut at NUL bytes, is the files BBDICC.DAT, BBREL.DAT,
// BBPANT.PPN, BBPANT.PAN, DOC.PDC, PROC.PRX and APPS.ZRA of the application folder, which is
// checked whole. Either way the pool is left as it was, and findings come sorted by file and line.
#include <string>

#include "files/app_paths.h"
#include "kernel/pool.h"
#include "reports/check/app_check.h"
#include "reports/check/check_parts.h"
#include "support/fuzz_input.h"
#include "support/fuzz_runtime.h"

namespace {

constexpr const char* kFiles[] = {"BBDICC.DAT", "BBREL.DAT", "BBPANT.PPN", "BBPANT.PAN", "DOC.PDC", "PROC.PRX", "APPS.ZRA"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint8_t mode = input.Byte();
  FuzzRuntime runtime;
  PoolScope scope;
  const uint16_t before = AcumMark();
  if (mode == 0) {
    const std::string expression = input.Rest();
    const ExprProblem problem = ExprSyntaxProblem(FuzzText(expression));
    FuzzCheck(problem.code.empty() == problem.text.empty(), "a problem without its text, or the reverse");
  } else {
    for (const char* name : kFiles) FuzzWriteFile(name, input.Until('\0'));
    const std::string folder(AppPath(apppath::kDefault).view());
    AcumRelease(before);
    const std::vector<CheckFinding> findings = AppCheckFolder(FuzzText(folder));
    for (size_t i = 1; i < findings.size(); ++i)
      FuzzCheck(findings[i - 1].file < findings[i].file ||
                    (findings[i - 1].file == findings[i].file && findings[i - 1].line <= findings[i].line),
                "findings out of order");
  }
  FuzzCheck(AcumMark() == before, "the check changed the pool");
  return 0;
}

// kestrion-cli against input nested deeper than the stack holds: every such run ends with the loop
// code (129) and exit status 1, never with the process killed.
#include <gtest/gtest.h>

#include <string>

#include "cli/cli_run.h"
#include "support/scratch_folder.h"

namespace {

constexpr unsigned long kSmallStack = 2ul << 20;

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(CliNesting, SixThousandNestedCallsEndWithTheLoopCodeOnASmallStack) {
  const std::string expression = Repeated("FN$TRIM(", 6000) + "'x'" + Repeated(")", 6000);
  const CliRun r = RunCli({"eval", "--typed", expression}, CliSetting().Stack(kSmallStack));
  EXPECT_EQ(r.status, 1) << r.err.substr(0, 200);
  EXPECT_EQ(r.out, "E:129\n");
  EXPECT_NE(r.err.find("Fallo de loop"), std::string::npos) << r.err.substr(0, 200);
}

// A procedure that runs itself from inside nested array indices.
TEST(CliNesting, AProcedureRunningItselfInsideIndicesEndsWithTheLoopCode) {
  ScratchFolder folder;
  folder.write("R.PRX", Repeated("A(", 400) + "EXEC$('R.PRX')" + Repeated(")", 400) + "\r\n");
  for (const unsigned long stack : {0ul, kSmallStack}) {
    const CliRun r = RunCli({"run", "--typed", "R.PRX"}, CliSetting().InFolder(folder.path()).Stack(stack));
    EXPECT_EQ(r.status, 1) << r.err.substr(0, 200);
    EXPECT_EQ(r.out, "E:129\n") << r.err.substr(0, 200);
  }
}

}  // namespace

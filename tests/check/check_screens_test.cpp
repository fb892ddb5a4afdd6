// The screen-set check on small sets: where a parameter's value is cut short by the lookup, and
// parameters too long for the runtime to load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/check_fixture.h"
#include "reports/check/check_parts.h"
#include "support/scratch_folder.h"

namespace {

class ScreenCheckTest : public CheckTest {
 protected:
  // The findings of the set S made of these parameter lines, each as "line:code".
  std::vector<std::string> Findings(const std::string& ppn) {
    scratch_.write("S.PPN", ppn);
    CheckReport report;
    ScreenSetCheck(report, scratch_.runtime("S"), false);
    std::vector<std::string> found;
    for (const CheckFinding& f : report.Sorted()) found.push_back(std::to_string(f.line) + ":" + f.code);
    return found;
  }
  ScratchFolder scratch_;
};

TEST_F(ScreenCheckTest, AValueCutShortIsReportedButASecondParameterOnTheLineIsNot) {
  const struct {
    const char* ppn;
    std::vector<std::string> findings;
  } cases[] = {
      {" 1 SET$=1\r\n", {}},
      {" 1 SET$=1 OPEN$=2\r\n", {}},
      {" 1 CLEAR$=1 1\r\n", {"1:value-cut"}},
      {" 1 SET$=1\r\n 1 ALARM$=A#>0&&B#>0\r\n", {"2:value-cut"}},
      {" 1 PERFORM$=A#=B#/2\r\n", {"1:value-cut"}},
      {" 1 MENU$='a b/c&d'\r\n", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Findings(c.ppn), c.findings) << c.ppn;
}

TEST_F(ScreenCheckTest, ParametersTheRuntimeCannotHoldAreAFindingNotACleanScreen) {
  // One line near the text limit: the reader's queue cannot take it, so the screen would run with
  // no parameters at all.
  const std::string alarm = " 2 ALARM$=" + std::string(32000, '(') + "1" + std::string(32000, ')') + "\r\n";
  EXPECT_EQ(Findings(" 1 SET$=1\r\n" + alarm), (std::vector<std::string>{"2:params-unread"}));
}

}  // namespace

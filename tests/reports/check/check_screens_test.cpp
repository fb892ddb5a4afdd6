// The screen-set check on small sets: where a parameter's value is cut short by the lookup,
// parameters too long for the runtime to load, the same parameter rules as the preview's with every
// fault told, and a dictionary beside a set that does not load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/check/check_fixture.h"
#include "definitions/dictionary.h"
#include "definitions/screen_param_check.h"
#include "kernel/text.h"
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

// The same parameter texts through the preview's rule (the first fault) and the check (every fault)
// of a screen with two fields bound to clientes (CODCLI, NOMBRE): both refuse the same texts, the
// check names the preview's parameter and tells as many faults as the rules find.
TEST_F(ScreenCheckTest, TheCheckRefusesWhatThePreviewRefusesAndTellsEveryFault) {
  ASSERT_EQ(DictFileAdd(1, "clientes"_t, ""_t), 0);
  ASSERT_EQ(DictFieldAdd("CODCLI"_t, 6, 'A'), 0);
  ASSERT_EQ(DictFieldAdd("NOMBRE"_t, 40, 'A'), 0);
  scratch_.write("S.PAN", "\" 11 2 5 1 1 6A\"\r\n\" 11 3 5 1 240A\"\r\n");
  const struct {
    std::vector<std::string> params;
    size_t faults;
  } cases[] = {
      {{"FD$=CODCLI$,NOMBRE$", "FILEDEF$=CODCLI{1},NOMBRE{1},1", "HIDDEN$=NOMBRE$", "CLEAR$=1,1"}, 0},
      {{"FILEDEF$=CODCLI{1},NOMBREX{1},1"}, 1},
      {{"FD$=CODCLI$,NOMBRE$", "HIDDEN$=NADIE$"}, 1},
      {{"LNASSIGN$=,X#="}, 1},
      {{"CLEAR$=1,1,1"}, 1},
      {{"FILEDEF$=CODCLI{1},1"}, 1},  // the main file's item where field 2's belongs
      {{"FD$=CODCLI$,NOMBRE$", "HIDDEN$=NADIE$", "LNASSIGN$=X#=", "CLEAR$=1,1,1", "FILEDEF$=CODCLI{1},NOMBREX{1}"}, 4},
  };
  for (const auto& c : cases) {
    std::string ppn, text;
    for (const std::string& item : c.params) {
      ppn += " 1 " + item + "\r\n";
      text += (text.empty() ? "" : ":") + item;
    }
    SCOPED_TRACE(text);
    scratch_.write("S.PPN", ppn);
    CheckReport report;
    ScreenSetCheck(report, scratch_.runtime("S"), true);
    const std::vector<CheckFinding> findings = report.Sorted();
    PoolScope scope;
    const ScreenParamFault first = ScreenParamsCheck(StrFromC(text.c_str()), 2);
    EXPECT_EQ(ScreenParamsFaults(StrFromC(text.c_str()), 2, true).size(), c.faults);
    EXPECT_EQ(findings.size(), c.faults);
    EXPECT_EQ(first.code != 0, !findings.empty());
    bool named = first.code == 0;
    for (const CheckFinding& f : findings) named = named || f.text.find(first.parameter) != std::string::npos;
    EXPECT_TRUE(named) << first.parameter;
  }
  (void)DictClear();  // the dictionary's counters outlive the kernel
}

TEST_F(ScreenCheckTest, ADictionaryBesideASetThatDoesNotLoadIsAFindingAtItsLine) {
  scratch_.write("ZZDICC.DAT", "01* *03CUENTAS\r\n0101<   0 XX>ACODIGO\r\n");
  scratch_.write("ZZPANT.PAN", "\" 11 2 5 1 1 6A\"\r\n");
  const std::vector<CheckFinding> findings = AppCheckFiles({scratch_.runtime("ZZPANT.PAN")});
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].file, scratch_.runtime("ZZDICC.DAT"));
  EXPECT_EQ(findings[0].line, 2u);
  EXPECT_EQ(findings[0].code, "147");
  (void)DictClear();
}

}  // namespace

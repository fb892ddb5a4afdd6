// Which parameters the runner carries out on each screen type.
#include "runner/run_params.h"

#include <gtest/gtest.h>

#include "kernel/result_codes.h"
#include "runner/runner_fixture.h"

namespace {

// Checks which screen parameters are carried out, first by asking about single names and then by
// listing those left over in the demo's parameter files. The answer depends on the screen type as
// well as the name.
TEST(RunParamsTest, EachTypeCarriesOutItsOwnAndLeavesTheRestNamed) {
  struct Case {
    ScreenType type;
    const char* name;
    bool carriedOut;
  };
  // EXEC$ is carried out on a menu but not on a Basic screen. The entry menu$ shows that case is
  // ignored, and IK$(2) that an index may follow the name.
  const Case cases[] = {
      {ScreenType::Menu, "EXEC$", true},        {ScreenType::Menu, "menu$", true},
      {ScreenType::Menu, "COUNTER$", false},    {ScreenType::Menu, "CALLER$", false},
      {ScreenType::Basic, "ALARM$", true},      {ScreenType::Basic, "OPEN$", true},
      {ScreenType::Basic, "IK$(2)", true},      {ScreenType::Basic, "SCANDEF$", false},
      {ScreenType::Basic, "WRITE$", false},     {ScreenType::Basic, "LNASSIGN$", false},
      {ScreenType::Basic, "EXEC$", false},      {ScreenType::Extended, "FD$", false},
      {ScreenType::Extended, "NUMCAB$", false}, {ScreenType::Report, "DEVICE$", false},
  };
  for (const Case& c : cases) EXPECT_EQ(RunParamCarriedOut(c.type, c.name), c.carriedOut) << c.name;
}

using RunParamsFileTest = RunnerTest;

TEST_F(RunParamsFileTest, TheDemoScreensParametersNotRunAreListedWithTheirLines) {
  std::vector<RunParamNotRun> notRun;
  ASSERT_EQ(RunParamsNotRunIn(scratch_.runtime("ABMENU.PPN"), notRun), 0);
  EXPECT_TRUE(notRun.empty());
  ASSERT_EQ(RunParamsNotRunIn(scratch_.runtime("ABPANT.PPN"), notRun), 0);
  // An ASSERT, because the next lines read element 0.
  ASSERT_FALSE(notRun.empty());
  EXPECT_EQ(notRun[0].line, 5u);  // screen 1's WRITE$
  EXPECT_EQ(notRun[0].screen, 1);
  EXPECT_EQ(notRun[0].name, "WRITE$");
  size_t screen3 = 0;
  // Each comparison adds 1 or 0, so the sum counts the lines of screen 3.
  for (const RunParamNotRun& line : notRun) screen3 += line.screen == 3;
  EXPECT_GT(screen3, 10u);  // every line of the invoice, a screen with lines
  EXPECT_EQ(RunParamsNotRunIn(scratch_.runtime("NADA.PPN"), notRun), rc::kFileNotFound);
}

}  // namespace

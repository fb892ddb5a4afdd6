// The application check over the demo application: nothing found, and every file, screen and
// field read, so that "nothing found" cannot come from a check that read nothing.
#include "reports/check/app_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/check/check_fixture.h"
#include "definitions/dictionary.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "os/native_path.h"

namespace {

class AppCheckTest : public CheckTest {
 protected:
  void TearDown() override {
    (void)DictClear();  // the dictionary's counters outlive the kernel
    CheckTest::TearDown();
  }
};

TEST_F(AppCheckTest, TheDemoApplicationChecksCleanHavingReadEveryScreenAndField) {
  const std::string demo = RuntimePath(std::string(KESTRION_SOURCE_DIR) + "/examples/demo");
  CheckRead read;
  PoolScope scope;
  const std::vector<CheckFinding> findings = AppCheckFolder(StrFromC(demo.c_str()), read);
  for (const CheckFinding& finding : findings) ADD_FAILURE() << CheckFindingLine(finding);
  EXPECT_EQ(read.dictionaries, 1u);  // ABDICC.DAT, with ABREL.DAT
  EXPECT_EQ(read.screenSets, 3u);    // ABCONTAC, ABMENU, ABPANT
  EXPECT_EQ(read.screens, 5u);       // ABPANT 1-3, ABCONTAC 1, ABMENU 1
  EXPECT_EQ(read.fields, 50u);       // ABPANT 10 + 7 + 28, ABCONTAC 5
  EXPECT_EQ(read.documents, 1u);
  EXPECT_EQ(read.procedures, 1u);
  EXPECT_EQ(read.selections, 1u);
}

}  // namespace

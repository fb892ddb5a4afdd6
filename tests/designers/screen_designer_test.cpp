// The screen designer over its working copy: the demo's screens read and written back byte for
// byte, a screen appended to a three-screen set, a write that cannot be made, and the titles.
#include "designers/screen_designer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "designers/designer_state.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "platform/os/scripted_dialogs.h"
#include "support/kernel_fixture.h"
#include "support/scratch_folder.h"

namespace {

class ScreenDesignerTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    for (const char* name : {"ABPANT.PAN", "ABPANT.PPN"})
      std::filesystem::copy_file(std::string(KESTRION_SOURCE_DIR) + "/examples/demo/" + name, scratch_.native(name));
    original_ = scratch_.read("ABPANT.PAN");
    DesignerStateReset();
    set_ = scratch_.runtime("ABPANT");
    EXPECT_EQ(EnvSet(designer::kGroup, designer::kScreenSlot, StrFromC(set_.c_str())), rc::kOk);
  }
  void TearDown() override {
    ScreenWorkingDelete();
    KernelTest::TearDown();
  }
  static std::string Text(uint16_t slot) { return std::string(EnvGet(designer::kGroup, slot).view()); }

  ScratchFolder scratch_;
  std::string set_;
  std::string original_;
};

TEST_F(ScreenDesignerTest, TheDemoScreensAreShownWithTheirMarksAndWrittenBackByteForByte) {
  ASSERT_EQ(ScreenOpen(kNoWindow, true), rc::kOk);
  EXPECT_EQ(DesignerState().screenNumber, 1);
  EXPECT_EQ(DesignerState().screenCount, 3);
  const std::string text = Text(designer::kScreenTextSlot);
  EXPECT_EQ(text.substr(0, 24), "\r\n  Ficha de Cliente\r\n\r\n");
  EXPECT_EQ(text.substr(24, 17), "  C\xF3" "digo:       |");
  EXPECT_EQ(ScreenFields().size(), 10u);
  EXPECT_EQ(ScreenFieldAt(text.find('|')), 1);
  for (uint16_t screen = 1; screen <= 3; ++screen) {
    DesignerState().screenNumber = screen;
    ASSERT_EQ(ScreenOpen(kNoWindow, false), rc::kOk) << screen;
    ASSERT_EQ(ScreenKeep(true), rc::kOk) << screen;
    EXPECT_EQ(scratch_.read("ABPANT.PAN"), original_) << screen;
  }
}

TEST_F(ScreenDesignerTest, AnAppendedScreenFourLeavesScreensOneToThreeAsTheyWere) {
  ScriptedDialogs dialogs;
  ASSERT_EQ(ScreenOpen(kNoWindow, true), rc::kOk);
  dialogs.AnswerBox(BoxAnswer::No);
  ASSERT_EQ(ScreenNew(), rc::kOk);
  EXPECT_EQ(DesignerState().screenNumber, 4);
  EXPECT_EQ(DesignerState().screenCount, 4);
  EXPECT_EQ(Text(designer::kScreenTextSlot), "");
  EXPECT_EQ(scratch_.read("ABPANT.PAN"), original_);  // nothing reaches the set before a save

  EXPECT_EQ(ScreenTextApply("\r\n    Nombre  |"), 1);
  ASSERT_EQ(ScreenKeep(true), rc::kOk);
  EXPECT_EQ(scratch_.read("ABPANT.PAN"), original_ + "\" 40 2 5Nombre\"\r\n\" 41 213 0 0 1A\"\r\n");

  // The screens read back as they were written.
  DesignerState().screenNumber = 1;
  ASSERT_EQ(ScreenOpen(kNoWindow, false), rc::kOk);
  EXPECT_EQ(ScreenFields().size(), 10u);
  DesignerState().screenNumber = 4;
  ASSERT_EQ(ScreenOpen(kNoWindow, false), rc::kOk);
  EXPECT_EQ(Text(designer::kScreenTextSlot), "\r\n    Nombre  |");
}

TEST_F(ScreenDesignerTest, AFieldBeyondRowNinetyNineFailsAndLeavesBothCopiesAlone) {
  ASSERT_EQ(ScreenOpen(kNoWindow, true), rc::kOk);
  std::string text = Text(designer::kScreenTextSlot);
  for (int row = 0; row < 99; ++row) text += "\r\n";
  EXPECT_EQ(ScreenTextApply(text + "|"), 1);
  EXPECT_EQ(ScreenKeep(true), rc::kDataOutBound);
  EXPECT_EQ(scratch_.read("ABPANT.PAN"), original_);
  DesignerState().screenNumber = 1;
  ASSERT_EQ(ScreenOpen(kNoWindow, false), rc::kOk);
  EXPECT_EQ(ScreenFields().size(), 10u);  // the working copy kept the screen's previous lines
}

TEST_F(ScreenDesignerTest, ANewSetStartsEmptyAtScreenOne) {
  ScriptedDialogs dialogs;
  ASSERT_EQ(ScreenOpen(kNoWindow, true), rc::kOk);
  dialogs.AnswerBox(BoxAnswer::Yes);
  ASSERT_EQ(ScreenNew(), rc::kOk);
  EXPECT_EQ(Text(designer::kScreenSlot), "");
  EXPECT_EQ(DesignerState().screenNumber, 1);
  EXPECT_EQ(DesignerState().screenCount, 1);
  ASSERT_EQ(ScreenOpen(kNoWindow, false), rc::kOk);
  EXPECT_EQ(Text(designer::kScreenTextSlot), "");
  EXPECT_TRUE(ScreenFields().empty());
}

TEST_F(ScreenDesignerTest, TitlesNameTheSetScreenAndField) {
  PoolScope scope;
  EXPECT_EQ(Bytes(ScreenTitle(3, 2)), "Field Attributes (ABPANT #2 [Field 3])");
  EXPECT_EQ(Bytes(ScreenTitle(0, 1)), "Screen Attributes (ABPANT #1)");
  EXPECT_EQ(EnvSet(designer::kGroup, designer::kScreenSlot, ""_t), rc::kOk);
  EXPECT_EQ(Bytes(ScreenTitle(0, 1)), "Screen Attributes (New #1)");
}

TEST_F(ScreenDesignerTest, TheEditAreaFollowedAnswersOneOnlyForAddedMarks) {
  const struct {
    const char* name;
    std::string (*edit)(std::string);
    uint16_t answer;
    size_t fields;
    int16_t current;  // _CUREDFLD afterwards: the field at the change when marks were typed, else as it was
  } cases[] = {
      {"a mark typed mid-row before every field", [](std::string t) { return t.insert(t.find("Ficha") + 2, "|"); }, 1, 11, 1},
      {"a mark typed before the third field's mark", [](std::string t) { return t.insert(t.find("N.I.F.") + 2, "|"); }, 1, 11, 3},
      {"the first mark deleted", [](std::string t) { return t.erase(t.find('|'), 1); }, 0, 9, 0},
      {"a selection holding one mark replaced by text with one mark",
       [](std::string t) {
         const size_t from = t.find("Nombre:");
         return t.replace(from, t.find('|', from) + 1 - from, "|Nombre");
       },
       0, 10, 2},
      {"a letter typed", [](std::string t) { return t.insert(0, "x"); }, 0, 10, 0},
  };
  ASSERT_EQ(ScreenOpen(kNoWindow, true), rc::kOk);
  for (const auto& c : cases) {
    ASSERT_EQ(ScreenOpen(kNoWindow, false), rc::kOk);  // screen 1 as the working copy holds it
    (void)IntVarSet(sysvar::kCurEdFld, 0);
    const std::string edited = c.edit(Text(designer::kScreenTextSlot));
    EXPECT_EQ(ScreenTextApply(edited), c.answer) << c.name;
    EXPECT_EQ(ScreenFields().size(), c.fields) << c.name;
    EXPECT_EQ(IntVarGet(sysvar::kCurEdFld), c.current) << c.name;
    EXPECT_EQ(Text(designer::kScreenTextSlot), edited) << c.name;
    // Every field's row and column is that of its mark in the new text.
    size_t at = edited.find('|');
    for (const ScreenFieldDesc& field : ScreenFields()) {
      std::string probe = edited;
      EXPECT_EQ(LayoutPositionEnsure(probe, field.row, field.column), at) << c.name;
      at = edited.find('|', at + 1);
    }
  }
}

}  // namespace

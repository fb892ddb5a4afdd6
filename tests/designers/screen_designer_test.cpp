// The screen designer over its working copy: the demo's screens read and written back byte for
// byte, a screen appended to a three-screen set, a write that cannot be made, and the titles.
#include "designers/screen_designer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "definitions/dict_file.h"
#include "definitions/dictionary.h"
#include "definitions/screen_param_check.h"
#include "definitions/screen_params.h"
#include "designers/designer_state.h"
#include "designers/screen_param_store.h"
#include "designers/working_params.h"
#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "os/scripted_dialogs.h"
#include "reports/check/app_check.h"
#include "support/kernel_fixture.h"
#include "support/scratch_folder.h"

namespace {

// Drives the screen designer through its free functions over a scratch copy of the demo set. SetUp
// puts the set's name in the designer's screen slot; ScreenOpen with true then makes the working
// copy from that set, and with false loads the screen numbered in DesignerState from the working
// copy. ScreenTextApply takes an edited layout text, in which | marks a field, and
// ScreenKeep(true) carries the screen back to the set. A derived fixture numbers the items of
// screen 1's per-field lists, so that an item put at the wrong field shows.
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
    // The working copy is deleted while the kernel is still up, the reverse of the order in SetUp.
    ScreenWorkingDelete();
    KernelTest::TearDown();
  }
  static std::string Text(uint16_t slot) { return std::string(EnvGet(designer::kGroup, slot).view()); }

  ScratchFolder scratch_;
  std::string set_;
  // The PAN bytes as copied, the baseline for each test that expects the set to be unchanged or
  // only appended to.
  std::string original_;
};

TEST_F(ScreenDesignerTest, TheDemoScreensAreShownWithTheirMarksAndWrittenBackByteForByte) {
  ASSERT_EQ(ScreenOpen(kNoWindow, true), rc::kOk);
  EXPECT_EQ(DesignerState().screenNumber, 1);
  EXPECT_EQ(DesignerState().screenCount, 3);
  const std::string text = Text(designer::kScreenTextSlot);
  EXPECT_EQ(text.substr(0, 24), "\r\n  Ficha de Cliente\r\n\r\n");
  // The literal is split after \xF3 because the d that follows is a hex digit and would be read as
  // part of the escape. The 17 characters end with the mark of field 1.
  EXPECT_EQ(text.substr(24, 17), "  C\xF3" "digo:       |");
  EXPECT_EQ(ScreenFields().size(), 10u);
  // Fields are numbered from 1, and the offset of a field's mark counts as inside that field.
  EXPECT_EQ(ScreenFieldAt(text.find('|')), 1);
  // Keeping an unedited screen must reproduce the whole file, so the comparison after each screen
  // also shows that the other screens' lines survive.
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
  // No appends a screen to the present set; Yes, as in ANewSetStartsEmptyAtScreenOne, begins a new
  // set.
  dialogs.AnswerBox(BoxAnswer::No);
  ASSERT_EQ(ScreenNew(), rc::kOk);
  EXPECT_EQ(DesignerState().screenNumber, 4);
  EXPECT_EQ(DesignerState().screenCount, 4);
  EXPECT_EQ(Text(designer::kScreenTextSlot), "");
  EXPECT_EQ(scratch_.read("ABPANT.PAN"), original_);  // nothing reaches the set before a save

  EXPECT_EQ(ScreenTextApply("\r\n    Nombre  |"), 1);
  ASSERT_EQ(ScreenKeep(true), rc::kOk);
  // Screen, row and column take two places each, with a 0 or 1 after the screen telling a text
  // from a field. "Nombre" follows a line end and four spaces, so it is at row 2, column 5, giving
  // " 40 2 5Nombre". Its six letters and two spaces put the mark at column 13, giving " 41 213".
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
  // The demo text ends on row 11, so 99 more line ends put the new mark on row 110, column 1. It
  // follows the ten existing marks and is therefore field 11.
  std::string text = Text(designer::kScreenTextSlot);
  for (int row = 0; row < 99; ++row) text += "\r\n";
  // The edit itself is accepted and answers 1 for the added mark; the limit of 99 is met when the
  // screen is kept.
  EXPECT_EQ(ScreenTextApply(text + "|"), 1);
  EXPECT_EQ(ScreenKeep(true), rc::kDataOutBound);
  EXPECT_EQ(Bytes(ErrorDetailText()), "Field 11, row 110, column 1");  // the field the user must move
  EXPECT_EQ(scratch_.read("ABPANT.PAN"), original_);
  // Loading the screen again drops the text that could not be kept, which gives the column case
  // below a good text to start from.
  DesignerState().screenNumber = 1;
  ASSERT_EQ(ScreenOpen(kNoWindow, false), rc::kOk);
  EXPECT_EQ(ScreenFields().size(), 10u);  // the working copy kept the screen's previous lines

  // A field typed past column 99 is named the same way.
  EXPECT_EQ(ScreenTextApply(Text(designer::kScreenTextSlot) + "\r\n" + std::string(99, ' ') + "|"), 1);
  // The limit also holds when the screen is kept with false: 99 spaces put the mark at column 100.
  EXPECT_EQ(ScreenKeep(false), rc::kDataOutBound);
  EXPECT_EQ(Bytes(ErrorDetailText()), "Field 11, row 12, column 100");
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
  // The first argument is the field and the second the screen; field 0 asks for the title of the
  // screen's own attributes.
  EXPECT_EQ(Bytes(ScreenTitle(3, 2)), "Field Attributes (ABPANT #2 [Field 3])");
  EXPECT_EQ(Bytes(ScreenTitle(0, 1)), "Screen Attributes (ABPANT #1)");
  EXPECT_EQ(EnvSet(designer::kGroup, designer::kScreenSlot, ""_t), rc::kOk);
  EXPECT_EQ(Bytes(ScreenTitle(0, 1)), "Screen Attributes (New #1)");
}

TEST_F(ScreenDesignerTest, TheEditAreaFollowedAnswersOneOnlyForAddedMarks) {
  const struct {
    const char* name;
    std::string (*edit)(std::string);
    // 1 when the text has more marks than before, otherwise 0. Replacing a selection that holds
    // one mark by text with one mark leaves ten fields and answers 0, although _CUREDFLD still
    // moves to field 2.
    uint16_t answer;
    size_t fields;
    int16_t current;  // _CUREDFLD afterwards: the field at the change when marks were typed, else as it was
  } cases[] = {
      {"a mark typed mid-row before every field", [](std::string t) { return t.insert(t.find("Ficha") + 2, "|"); }, 1, 11, 1},
      {"a mark typed before the third field's mark", [](std::string t) { return t.insert(t.find("N.I.F.") + 2, "|"); }, 1, 11, 3},
      {"the first mark deleted", [](std::string t) { return t.erase(t.find('|'), 1); }, 0, 9, 0},
      {"a selection holding one mark replaced by text with one mark",
       [](std::string t) {
         // The replaced range runs from the label through its mark, hence the + 1; without it the
         // old mark would stay and the count would rise to 11.
         const size_t from = t.find("Nombre:");
         return t.replace(from, t.find('|', from) + 1 - from, "|Nombre");
       },
       0, 10, 2},
      {"a letter typed", [](std::string t) { return t.insert(0, "x"); }, 0, 10, 0},
  };
  ASSERT_EQ(ScreenOpen(kNoWindow, true), rc::kOk);
  for (const auto& c : cases) {
    // Nothing is kept in this test, so each load undoes the previous case's edit.
    ASSERT_EQ(ScreenOpen(kNoWindow, false), rc::kOk);  // screen 1 as the working copy holds it
    (void)IntVarSet(sysvar::kCurEdFld, 0);
    const std::string edited = c.edit(Text(designer::kScreenTextSlot));
    EXPECT_EQ(ScreenTextApply(edited), c.answer) << c.name;
    EXPECT_EQ(ScreenFields().size(), c.fields) << c.name;
    EXPECT_EQ(IntVarGet(sysvar::kCurEdFld), c.current) << c.name;
    EXPECT_EQ(Text(designer::kScreenTextSlot), edited) << c.name;
    // Every field's row and column is that of its mark in the new text.
    size_t at = edited.find('|');
    // Fields and marks are walked in step: field n must lead back to the offset of the nth mark.
    // Each lookup gets its own copy of the text, so that nothing done to probe can reach edited.
    for (const ScreenFieldDesc& field : ScreenFields()) {
      std::string probe = edited;
      EXPECT_EQ(LayoutPositionEnsure(probe, field.row, field.column), at) << c.name;
      at = edited.find('|', at + 1);
    }
  }
}

// Screen 1 of the demo with an item in every per-field list that tells its field apart.
class ScreenFieldListsTest : public ScreenDesignerTest {
 protected:
  void SetUp() override {
    ScreenDesignerTest::SetUp();
    for (const char* name : {"ABDICC.DAT", "ABREL.DAT"})
      std::filesystem::copy_file(std::string(KESTRION_SOURCE_DIR) + "/examples/demo/" + name, scratch_.native(name));
    // The FILEDEF$ items name dictionary fields, so the parameter check at the end of the test
    // needs the dictionary loaded.
    ASSERT_EQ(DictLoad(StrFromC(scratch_.runtime().c_str()), "AB"_t, ""_t), rc::kOk);
    std::string lines;
    for (const char* list : {"ASSIGN$=A%u#=%u", "LNASSIGN$=L%u#=%u", "PERFORM$=P%u#=%u", "WIDTHS$=%u%u",
                             "WINDOWS$=W%u%u", "USR_COND$=U%u#=%u", "IK$(1)=I%u%u", "IK$(2)=J%u%u", "IK$(3)=K%u%u"}) {
      // The pattern is cut at its first =, since the item may hold another. "ASSIGN$=A%u#=%u"
      // gives the line start " 1 ASSIGN$=" and the item "A%u#=%u", which becomes A1#=1,A2#=2 and
      // so on to A10#=10.
      std::string line = std::string(" 1 ") + std::string(list).substr(0, std::string(list).find('=') + 1);
      const std::string item = std::string(list).substr(std::string(list).find('=') + 1);
      for (unsigned n = 1; n <= 10; ++n) {
        char text[32];
        // The field number is passed twice, so a pattern added to the list above must have exactly
        // two %u.
        std::snprintf(text, sizeof text, item.c_str(), n, n);
        line += (n > 1 ? "," : "") + std::string(text);
      }
      lines += line + "\r\n";
    }
    std::string ppn = scratch_.read("ABPANT.PPN");
    // The match begins at the line end of screen 1's last line; + 2 steps over it to the start of
    // screen 2's first line. This needs screen 2's lines to come right after those of screen 1.
    ppn.insert(ppn.find("\r\n 2 ") + 2, lines);  // after screen 1's lines
    scratch_.write("ABPANT.PPN", ppn);
  }
  void TearDown() override {
    (void)DictClear();  // the dictionary's counters outlive the kernel
    ScreenDesignerTest::TearDown();
  }
  // The comma list of a parameter (its enclosing quotes taken off), trailing empty items dropped.
  static std::vector<std::string> List(const std::string& params, const std::string& name) {
    for (const std::string& entry : ParamSplit(params, ':')) {
      // The name is compared at the start of the entry and together with its =. A plain search for
      // ASSIGN$= would also hit LNASSIGN$=.
      if (entry.compare(0, name.size() + 1, name + "=") != 0) continue;
      std::string value = entry.substr(name.size() + 1);
      // Quotes are taken off only when the same one stands at both ends. The demo's ALARM$ starts
      // with ' but ends with NOMBRE$, so it stays whole.
      if (value.size() >= 2 && (value[0] == '\'' || value[0] == '"') && value.back() == value[0])
        value = value.substr(1, value.size() - 2);
      std::vector<std::string> items = ParamSplit(value, ',');
      while (!items.empty() && items.back().empty()) items.pop_back();
      return items;
    }
    // An absent parameter gives the same empty list as one whose items are all empty, and the
    // comparison treats both as no value for the field.
    return {};
  }
};

TEST_F(ScreenFieldListsTest, EveryPerFieldListFollowsTheFieldsAddedOrRemovedAndTheScreenStaysClean) {
  const struct {
    const char* name;
    std::string (*edit)(std::string);
    // Zero-based, unlike the designer's field numbers: a row added after "Direcci", the fourth
    // field's, inserts at index 4.
    int at;         // the field index inserted or removed
    bool inserted;
  } cases[] = {
      {"a field at the start", [](std::string t) { return t.insert(0, "|"); }, 0, true},
      {"a field on a new row in the middle",
       [](std::string t) { return t.insert(t.find("\r\n", t.find("Direcci")), "\r\n  |"); }, 4, true},
      {"a field at the end", [](std::string t) { return t + "\r\n  |"; }, 10, true},
      {"the third field deleted", [](std::string t) { return t.replace(t.find('|', t.find("N.I.F.")), 1, " "); }, 2, false},
      {"the first field deleted", [](std::string t) { return t.replace(t.find('|'), 1, " "); }, 0, false},
  };
  ASSERT_EQ(ScreenOpen(kNoWindow, true), rc::kOk);
  const std::string before = WorkingParamsOf(1);
  const std::string original = scratch_.read("ABPANT.PPN");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case ends by keeping its screen into the set, so both files are restored and the
    // working copy is made anew from them.
    scratch_.write("ABPANT.PPN", original);
    scratch_.write("ABPANT.PAN", original_);
    ASSERT_EQ(ScreenOpen(kNoWindow, true), rc::kOk);
    ASSERT_EQ(ScreenFields().size(), 10u);
    (void)ScreenTextApply(c.edit(Text(designer::kScreenTextSlot)));
    const size_t count = ScreenFields().size();
    ASSERT_EQ(count, c.inserted ? 11u : 9u);
    // Read before ScreenKeep: ScreenTextApply itself must have moved the items in the working
    // copy.
    const std::string after = WorkingParamsOf(1);
    for (const uint16_t param : kPerFieldParams) {
      PoolScope scope;
      const std::string name(ParamName(param).view());
      SCOPED_TRACE(name);
      const std::vector<std::string> old = List(before, name), now = List(after, name);
      // FILEDEF$ has one item more than there are fields. It belongs to no field, so it is left
      // out of the per-field comparison and checked separately below.
      const size_t mainFile = param == kParamFileDef ? 1 : 0;  // FILEDEF$'s last item
      for (size_t i = 0; i < count; ++i) {
        // The field that had index `from` before the edit; none for the inserted one.
        const long from = c.inserted ? (i < size_t(c.at) ? long(i) : i == size_t(c.at) ? -1 : long(i) - 1)
                                     : (i < size_t(c.at) ? long(i) : long(i) + 1);
        // With a field inserted at index 4, new index 3 expects old item 3, index 4 expects
        // nothing and index 5 expects old item 4. With index 2 deleted, new index 2 expects old
        // item 3.
        const std::string expected = from >= 0 && size_t(from) < old.size() - mainFile ? old[size_t(from)] : "";
        EXPECT_EQ(i < now.size() ? now[i] : "", expected) << "field " << i + 1;
      }
      if (mainFile) {
        // The extra item must stay last. A field added at the end puts its empty item at index 10
        // and pushes the 1 to index 11, making twelve items.
        ASSERT_EQ(now.size(), count + 1);
        EXPECT_EQ(now.back(), "1");
      }
    }
    // The preview's parameter rules and the application check find nothing wrong.
    const ScreenParamFault fault = ScreenParamsCheck(StrFromC(after.c_str()), static_cast<uint16_t>(count));
    EXPECT_EQ(fault.code, rc::kOk) << fault.parameter << " " << fault.field << " " << fault.item;
    // The application check reads files, so the screen has to reach the set first.
    ASSERT_EQ(ScreenKeep(true), rc::kOk);
    // Findings about other screens are passed over; the nine characters compared include the
    // colon, which keeps a screen 10 from matching.
    for (const CheckFinding& finding :
         AppCheckFiles({scratch_.runtime("ABPANT.PPN"), scratch_.runtime("ABDICC.DAT")}))
      EXPECT_NE(finding.text.compare(0, 9, "screen 1:"), 0) << finding.file << "(" << finding.line << "): " << finding.text;
  }
}

}  // namespace

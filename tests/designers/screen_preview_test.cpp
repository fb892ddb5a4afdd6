// The preview of the screen being designed: gathered from the working copy's parameters and the
// layout text with edits not yet kept, every demo screen passing the check, and each fault of a
// screen's parameters shown in a box naming the parameter and the field, with nothing opened.
#include "designers/screen_preview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "definitions/dict_file.h"
#include "definitions/dictionary.h"
#include "definitions/screen_param_check.h"
#include "definitions/screen_param_check.h"
#include "designers/designer_state.h"
#include "designers/screen_designer.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "os/native_path.h"
#include "os/scripted_dialogs.h"
#include "platform/runtime_windows.h"
#include "screens/screen_tables.h"
#include "support/kernel_fixture.h"
#include "support/scratch_folder.h"

namespace {

class ScreenPreviewTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    for (const char* name : {"ABPANT.PAN", "ABPANT.PPN", "ABDICC.DAT", "ABREL.DAT"})
      std::filesystem::copy_file(std::string(KESTRION_SOURCE_DIR) + "/examples/demo/" + name, scratch_.native(name));
    // The screens' FILEDEF$ items name fields of the application's dictionary.
    ASSERT_EQ(DictLoad(StrFromC(scratch_.runtime().c_str()), "AB"_t, ""_t), rc::kOk);
    DesignerStateReset();
    EXPECT_EQ(EnvSet(designer::kGroup, designer::kScreenSlot, StrFromC(scratch_.runtime("ABPANT").c_str())), rc::kOk);
  }
  void TearDown() override {
    ScreenWorkingDelete();
    (void)DictClear();  // the dictionary's counters outlive the kernel
    KernelTest::TearDown();
  }
  // A working file's bytes (extension PAN or PPN).
  static std::string Working(const char* extension) {
    PoolScope scope;
    std::ifstream in(NativePath(std::string(ScreenWorkingName().view()) + "." + extension), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  static std::string Slot(uint16_t slot) { return std::string(EnvGet(designer::kGroup, slot).view()); }
  // Replaces the first line of the set's PPN that begins with `start` by `line`.
  void ReplaceParamLine(const std::string& start, const std::string& line) {
    std::string params = scratch_.read("ABPANT.PPN");
    const size_t at = params.find(start);
    ASSERT_NE(at, std::string::npos) << start;
    params.replace(at, params.find("\r\n", at) - at, line);
    scratch_.write("ABPANT.PPN", params);
  }

  ScratchFolder scratch_;
};

TEST_F(ScreenPreviewTest, TheRequestHoldsTheUnkeptEditsAndTheWorkingParameters) {
  ASSERT_EQ(ScreenOpen(kNoWindow, true), rc::kOk);
  // An edit not yet kept: a text and a field on a new row.
  const std::string edited = Slot(designer::kScreenTextSlot) + "\r\n  Fax:         |";
  ASSERT_EQ(ScreenTextApply(edited), 1);
  const std::string pan = Working("PAN"), ppn = Working("PPN");
  const std::string text = Slot(designer::kScreenTextSlot);
  const size_t fieldCount = ScreenFields().size();

  ScreenRunRequest request;
  ASSERT_EQ(ScreenPreviewRequest(kNoWindow, request), rc::kOk);
  EXPECT_EQ(request.title, "Vista previa (ABPANT #1)");
  ASSERT_EQ(request.fields.size(), 11u);
  const ScreenFieldDesc& fax = request.fields.back();
  EXPECT_EQ(fax.row, 12);
  EXPECT_EQ(fax.column, 16);
  ASSERT_FALSE(request.texts.empty());
  EXPECT_EQ(request.texts.front().text, "Ficha de Cliente");
  EXPECT_EQ(request.texts.front().row, 2);
  EXPECT_EQ(request.texts.front().column, 3);
  EXPECT_EQ(request.texts.back().text, "Fax:");
  EXPECT_EQ(request.texts.back().row, 12);
  EXPECT_EQ(request.texts.back().column, 3);
  EXPECT_EQ(request.params.substr(0, 17), "SCREENSIZE$=70,14");
  EXPECT_NE(request.params.find(":ALARM$='Falta el c\xF3" "digo del cliente';''<>CODCLI$,'Falta el nombre';''<>NOMBRE$:"),
            std::string::npos)
      << request.params;
  // Gathering wrote nothing and changed nothing of the designer's.
  EXPECT_EQ(Working("PAN"), pan);
  EXPECT_EQ(Working("PPN"), ppn);
  EXPECT_EQ(Slot(designer::kScreenTextSlot), text);
  EXPECT_EQ(ScreenFields().size(), fieldCount);
}

TEST_F(ScreenPreviewTest, EveryDemoScreenPassesTheCheck) {
  // The demo set's screens, each with the fields its layout holds and its parameters: a check of
  // screens that were never read would pass as well.
  const size_t fieldsOf[] = {10, 7, 28};
  ASSERT_EQ(DictFileCount(), 4);  // the FILEDEF$ items are checked against a loaded dictionary
  ASSERT_EQ(ScreenOpen(kNoWindow, true), rc::kOk);
  ASSERT_EQ(DesignerState().screenCount, std::size(fieldsOf));
  for (uint16_t screen = 1; screen <= DesignerState().screenCount; ++screen) {
    SCOPED_TRACE(screen);
    DesignerState().screenNumber = screen;
    ASSERT_EQ(ScreenOpen(kNoWindow, false), rc::kOk);
    ScreenRunRequest request;
    ASSERT_EQ(ScreenPreviewRequest(kNoWindow, request), rc::kOk);
    EXPECT_EQ(request.fields.size(), fieldsOf[screen - 1]);
    EXPECT_NE(request.params.find("FD$="), std::string::npos) << request.params;
    PoolScope scope;
    const ScreenParamFault fault = ScreenParamsCheck(StrFromC(request.params.c_str()),
                                                     static_cast<uint16_t>(request.fields.size()));
    EXPECT_EQ(fault.code, rc::kOk) << fault.parameter << " " << fault.field << " " << fault.item;
  }
}

TEST_F(ScreenPreviewTest, AParameterFaultIsShownAndNothingOpens) {
  const struct {
    const char* start;
    const char* line;
    ResultCode code;
    const char* named;
  } cases[] = {
      {" 1 ALARM$", " 1 ALARM$=''<>CODCLI$,NOMBRE$<>", rc::kSyntaxError, "ALARM$ [Field 2]: NOMBRE$<>"},
      {" 1 TYPES$", " 1 TYPES$=A,A,A,A,A,A,A,D,2,L,N", rc::kDataOutBound, "TYPES$ [Field 11]: N"},
      {" 1 EDIT$", " 1 EDIT$=CODCLI$,NOMBRE$,FAX$", rc::kDataError, "EDIT$: FAX$"},
      {" 1 CLEAR$", " 1 ASSIGN$=,,,,,,,(DATE$", rc::kLoopFailure, "ASSIGN$ [Field 8]: (DATE$"},
      {" 1 FILEDEF$", " 1 FILEDEF$=CODCLI{1},NOMBRE{1},NIF{1},DIRECCION{1},POBLACION{1},CPOSTAL{1},FAX{1},1",
       rc::kSyntaxError, "FILEDEF$ [Field 7]: FAX{1}"},
  };
  const std::string original = scratch_.read("ABPANT.PPN");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    scratch_.write("ABPANT.PPN", original);
    ASSERT_NO_FATAL_FAILURE(ReplaceParamLine(c.start, c.line));
    ASSERT_EQ(ScreenOpen(kNoWindow, true), rc::kOk);
    ScriptedDialogs dialogs;
    dialogs.AnswerBox(BoxAnswer::Ok);
    EXPECT_EQ(ScreenPreview(kNoWindow), c.code);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_NE(dialogs.asked()[0].text.find(c.named), std::string::npos) << dialogs.asked()[0].text;
    EXPECT_EQ(ScreenCounts().windows, 0);
    EXPECT_EQ(ScreenCounts().screens, 0);
    EXPECT_EQ(WinTop(), kNoWindow);
  }
}

// A preview started with no dictionary loaded (the designer opened on the screen set alone) loads the
// set's own for its check, and says that none is loaded when the set has none beside it.
TEST_F(ScreenPreviewTest, WithNoDictionaryLoadedTheSetsOwnIsUsedOrItsAbsenceSaid) {
  ASSERT_EQ(DictClear(), 0);
  // A field the dictionary lacks is refused as such (147), not as a file no dictionary has (161).
  ASSERT_NO_FATAL_FAILURE(ReplaceParamLine(" 1 FILEDEF$", " 1 FILEDEF$=CODCLI{1},NOMBREX{1}"));
  ASSERT_EQ(ScreenOpen(kNoWindow, true), rc::kOk);
  {
    ScriptedDialogs dialogs;
    dialogs.AnswerBox(BoxAnswer::Ok);
    EXPECT_EQ(ScreenPreview(kNoWindow), rc::kSyntaxError);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_NE(dialogs.asked()[0].text.find("FILEDEF$ [Field 2]: NOMBREX{1}"), std::string::npos) << dialogs.asked()[0].text;
  }
  EXPECT_EQ(DictFileCount(), 0);  // loaded for the preview alone

  std::filesystem::remove(scratch_.native("ABDICC.DAT"));
  ScriptedDialogs dialogs;
  dialogs.AnswerBox(BoxAnswer::Ok);
  EXPECT_EQ(ScreenPreview(kNoWindow), rc::kFileOutBound);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_NE(dialogs.asked()[0].text.find("No dictionary is loaded: open the application's structure (ABDICC.DAT) first"),
            std::string::npos)
      << dialogs.asked()[0].text;
}

}  // namespace

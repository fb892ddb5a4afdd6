// Screen parameters edited in forms: values stored by item with quoting, emptied parameters
// removed, and the editor over a parameter file answered from the input channel.
#include "designers/screen_param_editor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "definitions/keyed_file.h"
#include "definitions/screen_params.h"
#include "designers/designer_state.h"
#include "designers/screen_designer.h"
#include "designers/screen_param_store.h"
#include "expr/sys_vars.h"
#include "expr/variables.h"
#include "kernel/channels.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "designers/working_params.h"
#include "support/kernel_fixture.h"
#include "support/scratch_folder.h"

namespace {

// Checks how screen parameters are stored, from a bare string up to the designer's attribute form.
// The first table calls ParamTextStore directly on a parameter text. The editor fixture then runs
// ScreenParamEditor over a small PPN file, with Answers opening a file of replies as the input
// channel before Edit is called; each form takes one line of it. The last fixture goes through
// ScreenFieldParams, which edits the designer's working copy for the field in _CUREDFLD and leaves
// the set alone.
struct StoreCase {
  const char* what;
  const char* text;
  const char* name;
  const char* value;
  // 0 stores the value as the whole parameter; from 1 up it is the position in the comma list.
  uint16_t item;
  const char* expected;
  // False both when the text already says the same and when the store fails; code tells the two
  // apart.
  bool changed;
  ResultCode code = 0;
};

class ParamStoreCases : public ::testing::TestWithParam<StoreCase> {};

TEST_P(ParamStoreCases, StoresTheValue) {
  const StoreCase& c = GetParam();
  std::string text = c.text;
  // The text is edited in place, so the failing rows also check that it comes back untouched.
  const ParamStored stored = ParamTextStore(text, c.name, c.value, c.item);
  EXPECT_EQ(stored.code, c.code) << c.what;
  EXPECT_EQ(stored.changed, c.changed) << c.what;
  EXPECT_EQ(text, c.expected) << c.what;
}

// Names match in either case, and an emptied parameter goes with its separator. A whole number
// stays bare while other values are quoted, with " when the value holds a '. Item 3 of an absent
// CLEAR$ becomes ',,1', the gaps keeping its place, and empty items at the end are dropped: A,A,D
// without item 3 is 'A,A'. An item that holds a comma gets quotes of its own: "3,4" as item 1 of
// 1,2 gives "'3,4',2". A value with both quotes cannot be enclosed and fails with 163.
INSTANTIATE_TEST_SUITE_P(
    ByNameAndItem, ParamStoreCases,
    ::testing::Values(
        StoreCase{"a number replaces", "SET$=1:OPEN$=1", "OPEN$", "2", 0, "SET$=1:OPEN$=2", true},
        StoreCase{"a negative decimal stays bare", "SET$=1", "N%", "-1.5", 0, "SET$=1:N%=-1.5", true},
        StoreCase{"a text is appended quoted", "SET$=1", "HELP$", "AB.HLP,1", 0, "SET$=1:HELP$='AB.HLP,1'", true},
        StoreCase{"a value with a colon is quoted", "", "ON_CONFIRM$", "A:B", 0, "ON_CONFIRM$='A:B'", true},
        StoreCase{"a value with \"'\" takes '\"'", "", "ALARM$", "N$<>''", 0, "ALARM$=\"N$<>''\"", true},
        StoreCase{"both quotes fail", "SET$=1", "X$", "a'b\"c", 0, "SET$=1", false, 163},
        StoreCase{"the same value changes nothing", "HELP$='AB.HLP,1':SET$=1", "help$", "AB.HLP,1", 0,
                  "HELP$='AB.HLP,1':SET$=1", false},
        StoreCase{"emptied goes", "SET$=1:HELP$=X:OPEN$=2", "HELP$", "", 0, "SET$=1:OPEN$=2", true},
        StoreCase{"empty and absent changes nothing", "SET$=1", "HELP$", "", 0, "SET$=1", false},
        StoreCase{"an item replaced", "TYPES$=A,A,D", "TYPES$", "N", 2, "TYPES$='A,N,D'", true},
        StoreCase{"an item emptied", "TYPES$=A,A,D", "TYPES$", "", 2, "TYPES$='A,,D'", true},
        StoreCase{"the last item emptied", "TYPES$='A,A,D'", "TYPES$", "", 3, "TYPES$='A,A'", true},
        StoreCase{"emptying beyond the list", "TYPES$=A", "TYPES$", "", 3, "TYPES$=A", false},
        StoreCase{"an item beyond the list", "SET$=1", "CLEAR$", "1", 3, "SET$=1:CLEAR$=',,1'", true},
        StoreCase{"a list of numbers", "CLEAR$=1", "CLEAR$", "1", 2, "CLEAR$='1,1'", true},
        StoreCase{"the only item emptied", "SET$=1:CLEAR$=1", "CLEAR$", "", 1, "SET$=1", true},
        StoreCase{"quoted items keep their place", "ALARM$=\"A$<>'',B$<>''\"", "ALARM$", "B$>'a'", 2,
                  "ALARM$=\"A$<>'',B$>'a'\"", true},
        StoreCase{"an entry with a comma is one item", "WIDTHS$=1,2", "WIDTHS$", "3,4", 1, "WIDTHS$=\"'3,4',2\"", true},
        StoreCase{"an entry with both quotes fails", "WIDTHS$=1,2", "WIDTHS$", "a'b\",", 1, "WIDTHS$=1,2", false, 163}));

// The editor over a parameter file in a scratch folder, its forms answered line by line from the
// input channel.
class ScreenParamEditorTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_EQ(SysVarsCreate(), 0);
    // Screen 2's line is there to show that editing screen 1 leaves its neighbour alone.
    scratch_.write("S.PPN", " 1 SCREENSIZE$=70,14\r\n 1 SET$=1\r\n 1 FD$=CODCLI,NOMBRE\r\n 1 TYPES$=A,A\r\n"
                            " 2 SET$=2\r\n");
    file_ = scratch_.runtime("S.PPN");
  }
  void TearDown() override {
    // Closed only if the test called Answers.
    if (channel_) {
      EXPECT_EQ(ChanClose(channel_), 0);
    }
    EXPECT_EQ(EnvCount(31), 0);  // every loaded parameter text was dropped
    EXPECT_EQ(VarArraysFree(), 0);
    KernelTest::TearDown();
  }
  // An ASSERT that fails in here ends only this helper, so callers that must stop too wrap the
  // call in ASSERT_NO_FATAL_FAILURE.
  void Answers(const std::string& lines) {
    scratch_.write("answers.txt", lines);
    channel_ = ChanOpen(T(scratch_.runtime("answers.txt")), chanmode::kNoUpdate);
    // ChanOpen returns a channel or a result code in the same number; values from kFirstError up
    // are failures.
    ASSERT_LT(channel_, rc::kFirstError);
    ASSERT_EQ(IntVarSet(sysvar::kInHnd, static_cast<int16_t>(channel_)), 0);
  }
  // The length is narrowed to 16 bits, so the string must be shorter than 65,536 bytes.
  static TextRef T(const std::string& s) { return TextRef(s.data(), static_cast<uint16_t>(s.size())); }
  // Edits screen 1 of whatever file_ names at the time of the call. Field 0 means the screen's own
  // parameters, stored whole; a higher field stores each answer as that field's item.
  ResultCode Edit(const char* list, uint16_t field, const char* help = "") {
    PoolScope scope;
    return ScreenParamEditor("Screen Attributes"_t, StrFromC(list), T(file_), 1, field, StrFromC(help));
  }

  ScratchFolder scratch_;
  std::string file_;
  // 0 while no answer file is open.
  uint16_t channel_ = 0;
};

TEST_F(ScreenParamEditorTest, NamedParametersAreStoredQuotedEmptiedOnesRemovedAndTheFileWritten) {
  // Two identical lines for two calls: the first changes the file, the second finds its values
  // already there.
  Answers("'80,24','','AB.HLP'\r\n'80,24','','AB.HLP'\r\n");
  EXPECT_EQ(Edit("SCREENSIZE$,SET$,HELP$", 0, "SCR_MAIN.HLP"), 0);
  // The emptied SET$ loses its line, and the new HELP$ goes after screen 1's last line, ahead of
  // screen 2.
  EXPECT_EQ(scratch_.read("S.PPN"), " 1 SCREENSIZE$='80,24'\r\n 1 FD$=CODCLI,NOMBRE\r\n 1 TYPES$=A,A\r\n"
                                    " 1 HELP$='AB.HLP'\r\n 2 SET$=2\r\n");
  const std::string written = scratch_.read("S.PPN");
  EXPECT_EQ(Edit("SCREENSIZE$,SET$,HELP$", 0), kParamsUnchanged);  // the same answers again
  EXPECT_EQ(scratch_.read("S.PPN"), written);
}

// One form answered from the input channel and the parameter file it leaves.
struct EditorCase {
  const char* what;
  const char* list;
  // 0 for the screen's parameters, otherwise the field whose item is edited.
  uint16_t field;
  const char* answer;
  const char* file;
};

// WithParamInterface is used because the fixture is already a gtest Test; TestWithParam would
// bring in a second Test base.
class ScreenParamEditorCases : public ScreenParamEditorTest, public ::testing::WithParamInterface<EditorCase> {};

TEST_P(ScreenParamEditorCases, StoresTheAnswersByName) {
  const EditorCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Answers(std::string(c.answer) + "\r\n"));
  EXPECT_EQ(Edit(c.list, c.field), 0) << c.what;
  EXPECT_EQ(scratch_.read("S.PPN"), c.file) << c.what;
}

// The parameters may be listed by name, left out to take those the screen has, or given as a form
// specification whose third part is the name. For field 2, N turns TYPES$=A,A into 'A,N', and the
// absent CLEAR$ gets ',1' with field 1's place empty. A parameter answered with its present value
// keeps its line as written, so SCREENSIZE$=70,14 gains no quotes.
INSTANTIATE_TEST_SUITE_P(
    Lists, ScreenParamEditorCases,
    ::testing::Values(
        EditorCase{"field attributes as the field's item", "TYPES$,CLEAR$", 2, "'N','1'",
                   " 1 SCREENSIZE$=70,14\r\n 1 SET$=1\r\n 1 FD$=CODCLI,NOMBRE\r\n 1 TYPES$='A,N'\r\n 1 CLEAR$=',1'\r\n"
                   " 2 SET$=2\r\n"},
        EditorCase{"an empty list: every parameter the screen has", "", 0, "'70,14','3','CODCLI,NOMBRE','A,A'",
                   " 1 SCREENSIZE$=70,14\r\n 1 SET$=3\r\n 1 FD$=CODCLI,NOMBRE\r\n 1 TYPES$=A,A\r\n 2 SET$=2\r\n"},
        EditorCase{"a form specification's name parts", "'Juego:':'A5':SET$:[SET$],'Nota:':'A20':NOTE$", 0, "'5','x y'",
                   " 1 SCREENSIZE$=70,14\r\n 1 SET$=5\r\n 1 FD$=CODCLI,NOMBRE\r\n 1 TYPES$=A,A\r\n 1 NOTE$='x y'\r\n"
                   " 2 SET$=2\r\n"}));

// The form gives its inputs back padded to their width: "Ok" with nothing changed writes nothing,
// and a changed value is stored trimmed, plain numbers unquoted.
TEST_F(ScreenParamEditorTest, OkWithNothingChangedWritesNothingAndValuesAreStoredTrimmed) {
  scratch_.write("S.PPN", " 1 SET$=1\r\n 1 KEYMAP%=1\r\n 2 SET$=2\r\n");
  // Both make inputs 32 wide: a digit and 31 spaces, or 32 spaces for a parameter the screen
  // lacks.
  const std::string pad(31, ' '), blank(32, ' ');
  const std::string untouched = "'1" + pad + "','1" + pad + "','" + blank + "','" + blank + "','" + blank + "'";
  // The second line's " 2" and 30 spaces are again 32 wide, with a leading blank to show that both
  // ends are trimmed.
  ASSERT_NO_FATAL_FAILURE(Answers(untouched + "\r\n' 2" + pad.substr(1) + "','1" + pad + "','','',''\r\n"));
  // Blank answers for the three absent parameters must not count as changes either.
  EXPECT_EQ(Edit("SET$,KEYMAP%,RELOPT%,UNICNDX%,AUTONDX%", 0), kParamsUnchanged);
  EXPECT_EQ(scratch_.read("S.PPN"), " 1 SET$=1\r\n 1 KEYMAP%=1\r\n 2 SET$=2\r\n");
  EXPECT_EQ(Edit("SET$,KEYMAP%,RELOPT%,UNICNDX%,AUTONDX%", 0), 0);
  EXPECT_EQ(scratch_.read("S.PPN"), " 1 SET$=2\r\n 1 KEYMAP%=1\r\n 2 SET$=2\r\n");
}

// FILEDEF$ has a place of its own among a basic screen's attributes, edited whole.
TEST_F(ScreenParamEditorTest, TheBasicScreensAttributesEditFileDefWhole) {
  scratch_.write("S.PPN", " 1 FD$=CODCLI,NOMBRE\r\n 1 FILEDEF$=CODCLI{1},NOMBREX{1},1\r\n");
  std::string answers;
  // Nineteen empty answers come before FILEDEF$, the twentieth input. FD$ is still in the file
  // afterwards, so none of them is its input: an empty answer would have removed it.
  for (int n = 1; n < 20; ++n) answers += "'',";
  ASSERT_NO_FATAL_FAILURE(Answers(answers + "'CODCLI{1},NOMBRE{1},1'\r\n"));
  PoolScope scope;
  EXPECT_EQ(ScreenParamEditor("Screen Attributes"_t, kScreenTypeParams[0], T(file_), 1, 0, ""_t), 0);
  EXPECT_EQ(scratch_.read("S.PPN"), " 1 FD$=CODCLI,NOMBRE\r\n 1 FILEDEF$='CODCLI{1},NOMBRE{1},1'\r\n");
}

TEST_F(ScreenParamEditorTest, EmptyingEveryParameterLeavesTheScreenWithoutLines) {
  // One empty answer for each of the screen's four parameters, which an empty list puts in the
  // form.
  Answers("'','','',''\r\n");
  EXPECT_EQ(Edit("", 0), 0);
  EXPECT_EQ(scratch_.read("S.PPN"), " 2 SET$=2\r\n");
}

TEST_F(ScreenParamEditorTest, AScreenWithoutAParameterFileGetsOne) {
  Answers("'5'\r\n");
  // The file does not exist yet; the editor takes that as a screen without parameters and creates
  // it when storing.
  file_ = scratch_.runtime("NEW.PPN");
  EXPECT_EQ(Edit("SET$", 0), 0);
  EXPECT_EQ(scratch_.read("NEW.PPN"), " 1 SET$=5\r\n");
}

TEST_F(ScreenParamEditorTest, FailuresLeaveTheFileAsItWas) {
  const std::string original = scratch_.read("S.PPN");
  // The answer holds both kinds of quote, so the store fails and the file must not be written.
  Answers("'a''b\"'\r\n");
  EXPECT_EQ(Edit("HELP$", 0), rc::kDataError);
  EXPECT_EQ(scratch_.read("S.PPN"), original);
}

// The attribute form of a field of the demo's first screen, over the designer's working copy.
class ScreenFieldParamsTest : public ScreenParamEditorTest {
 protected:
  void SetUp() override {
    ScreenParamEditorTest::SetUp();
    for (const char* name : {"ABPANT.PAN", "ABPANT.PPN"})
      std::filesystem::copy_file(std::string(KESTRION_SOURCE_DIR) + "/examples/demo/" + name, scratch_.native(name));
    DesignerStateReset();
    const std::string set = scratch_.runtime("ABPANT");
    ASSERT_EQ(EnvSet(designer::kGroup, designer::kScreenSlot, T(set)), rc::kOk);
    // Makes the working copy that ScreenFieldParams edits.
    ASSERT_EQ(ScreenOpen(kNoWindow, true), rc::kOk);
  }
  void TearDown() override {
    // The working copy goes first, while the kernel that the base class takes down is still up.
    ScreenWorkingDelete();
    ScreenParamEditorTest::TearDown();
  }
};

TEST_F(ScreenFieldParamsTest, AttributesGoToTheFieldsItemAndTheFurtherGroupWhole) {
  const std::string set = scratch_.read("ABPANT.PPN");
  // FD$ names field 2 NOMBRE$, so NOMBRE$$ follows the seventeen attributes the form has, IK$(1),
  // IK$(2) and IK$(3) the last of them.
  ASSERT_NO_FATAL_FAILURE(Answers("'NOMBRE$',\"NOMBRE$<>'x'\",'','','NOMBRE{1}','','','','A','','0','','','','K1','','K3','Upper'\r\n"
                                  "'NOMBRE$','','','','NOMBRE{1}'\r\n"));
  // ScreenFieldParams takes no field argument; it edits the field this variable names.
  ASSERT_EQ(IntVarSet(sysvar::kCurEdFld, 2), 0);
  EXPECT_EQ(ScreenFieldParams(), 0);
  // The parameters whose answers match what field 2 already has, or that the form does not ask
  // for, keep their place and their unquoted spelling.
  const std::string common =
      "SCREENSIZE$=70,14:SET$=1:OPEN$=1:EDIT$=CODCLI$,NOMBRE$,NIF$,DIRECCION$,POBLACION$,CPOSTAL$,TELEFONO$,FALTA$,DTO#,"
      "BAJA#:WRITE$=1:HELP$=ABHELP.HLP,1:KEYMAP%=1:"
      "FD$=CODCLI$,NOMBRE$,NIF$,DIRECCION$,POBLACION$,CPOSTAL$,TELEFONO$,FALTA$,DTO#,BAJA#:"
      "FILEDEF$=CODCLI{1},NOMBRE{1},NIF{1},DIRECCION{1},POBLACION{1},CPOSTAL{1},TELEFONO{1},FALTA{1},DTO{1},BAJA{1},1:"
      "TYPES$=A,A,A,A,A,A,A,D,2,L:";
  const std::string codeAlarm = "'Falta el c\xF3" "digo del cliente';''<>CODCLI$";
  // Each answer lands in item 2: 0 in CLEAR$, K1 and K3 after an empty first item. The alarm list
  // is enclosed in " because its items hold '. NOMBRE$$ belongs to the field by its name, so it is
  // stored whole and not as an item.
  EXPECT_EQ(WorkingParamsOf(1),
            common + "ALARM$=\"" + codeAlarm + ",NOMBRE$<>'x'\":CLEAR$='1,0,1,1,1,1,1,1,1,1':IK$(1)=',K1':IK$(3)=',K3':"
                     "NOMBRE$$='Upper'");
  // Emptying field 2's alarm empties only its item; a shorter answer leaves the rest as they are.
  EXPECT_EQ(ScreenFieldParams(), 0);
  // The second line has five answers. Its empty second one takes item 2 out of ALARM$ together
  // with the comma before it, while CLEAR$, the IK$ lists and NOMBRE$$, which got no answer, stay.
  EXPECT_EQ(WorkingParamsOf(1), common + "ALARM$=\"" + codeAlarm +
                                 "\":CLEAR$='1,0,1,1,1,1,1,1,1,1':IK$(1)=',K1':IK$(3)=',K3':NOMBRE$$='Upper'");
  EXPECT_EQ(scratch_.read("ABPANT.PPN"), set);  // the set itself waits for the save
  ASSERT_EQ(IntVarSet(sysvar::kCurEdFld, 11), 0);
  EXPECT_EQ(ScreenFieldParams(), rc::kDataOutBound);  // beyond the screen's ten fields
}

}  // namespace


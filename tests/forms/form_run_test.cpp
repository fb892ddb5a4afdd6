// form_run_test.cpp - forms answered from the input channel, collected values, targets, conditions
// and remembered answers, without a window.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "definitions/dictionary.h"
#include "expr/expr.h"
#include "forms/forms_fixture.h"
#include "kernel/channels.h"
#include "kernel/command_line.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/value_arrays.h"
#include "screens/screen_keys.h"
#include "support/scratch_folder.h"

namespace {

// Runs whole forms without showing a window, from the specification text to the collected values.
// Answers can come from an input channel, one line for each form, or be put into the fields by the
// helpers here. Accepted answers go to named variables, to an output file and to slots in the
// environment, from which the next form with the same key takes its starting values. The slots
// outlive each form within a test, so the order of the calls in a test matters.
class FormRunTest : public FormTest {
 protected:
  // Builds the form as a screen with a window record, fills its initial values, types `typed`
  // into the fields (nullptr: leaves the field as it starts), leaves with `lastKey` and collects.
  FormResult Answer(const std::string& spec, const std::vector<const char*>& typed, uint16_t lastKey = keycode::kEnter) {
    // This order matters: the fields must exist before they get initial values, and typed text
    // must come after those values to replace them.
    EXPECT_EQ(AcceptWinSelect(T(spec)), 0);
    EXPECT_EQ(FormInitialValues(T(spec)), 0);
    for (size_t i = 0; i < typed.size(); ++i) {
      if (!typed[i]) continue;
      // Fields are numbered from 1, while the list of typed texts starts at 0.
      EXPECT_EQ(ScreenFieldStore(fieldop::kControlStore, static_cast<uint16_t>(i + 1), StrFromC(typed[i])), 0);
    }
    // The collecting step reads the last key to decide between accepting and cancelling, so the
    // key must be set first.
    EXPECT_EQ(IntVarSet(sysvar::kLastKey, static_cast<int16_t>(lastKey)), 0);
    // Collecting reads the fields of the current screen and therefore comes before the close.
    const FormResult result = FormCollect(T(spec), FormResult{});
    EXPECT_EQ(ScreenWindowClose(-1), 0);
    (void)GridSetSize(0, 0, false);
    return result;
  }
  // The values the fields of the current form started with, after AcceptWinSelect and initial values.
  std::vector<std::string> Opened(const std::string& spec) {
    EXPECT_EQ(AcceptWinSelect(T(spec)), 0);
    EXPECT_EQ(FormInitialValues(T(spec)), 0);
    std::vector<std::string> values;
    // The values are copied out here because the screen is closed before the return.
    for (uint16_t n = 1; n <= ScreenCurrent()->fieldCount; ++n) values.push_back(Value(n));
    EXPECT_EQ(ScreenWindowClose(-1), 0);
    (void)GridSetSize(0, 0, false);
    return values;
  }

  ScratchFolder folder_;
};

// Each field is a label, a type with its width, an optional target and an optional initial value.
// Only the first has an initial value, which the tests on remembered answers depend on.
const std::string kLogin = "'Servidor:':'A30'::'db1','Base:':'A30','Recordar (S/N):':'L1'";

TEST_F(FormRunTest, InputChannelAnswersOneLinePerFormWithoutAWindow) {
  folder_.write("answers.txt", "'uno','dos'\r\n'tres'\r\n");
  const uint16_t channel = ChanOpen(T(folder_.runtime("answers.txt")), chanmode::kNoUpdate);
  // A result from kFirstError upwards is an error code and not a channel.
  ASSERT_LT(channel, rc::kFirstError);
  ASSERT_EQ(IntVarSet(sysvar::kInHnd, static_cast<int16_t>(channel)), 0);
  // An odd value is put here to show at the end that answering from the channel leaves the current
  // field number alone.
  ASSERT_EQ(IntVarSet(sysvar::kCurEdFld, 7), 0);
  FormResult first = FormRun("Prueba"_t, T(kLogin));
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(Bytes(first.values), "'uno','dos'");
  // The second call takes the second line. The line is the answer as it stands, even with one
  // value for three fields.
  EXPECT_EQ(Bytes(FormRun("Prueba"_t, T(kLogin)).values), "'tres'");
  EXPECT_EQ(WinTop(), kNoWindow);
  EXPECT_EQ(ScreenCounts().screens, 0);
  EXPECT_EQ(IntVarGet(sysvar::kCurEdFld), 7);
  EXPECT_EQ(ChanClose(channel), 0);
}

TEST_F(FormRunTest, AcceptedValuesAreQuotedListedAndAssigned) {
  const std::string log = folder_.runtime("out.txt");
  // The OUTPUT item on the command line makes accepted values go to this file as well, as one line
  // ending in CR and LF.
  ASSERT_EQ(CommandLineSet(T("kestrion OUTPUT='" + log + "'")), 0);
  const FormResult result =
      Answer("'Nombre:':'A20':NOMBRE$,'Edad:':'N3':EDAD,'Nota:':'A10'::'':NOTA$,'Cita:':'A10'", {"Ana", "42", "O'Neil", "x"});
  ASSERT_EQ(result.status, 0);
  // A number is listed as its field holds it; a text without its trailing blanks.
  EXPECT_EQ(Bytes(result.values), "'Ana',' 42',\"O'Neil\",'x'");
  EXPECT_EQ(Slot(formslot::kAnswers), Bytes(result.values));
  EXPECT_EQ(TextVar("NOMBRE$"), "Ana");
  EXPECT_EQ(TextVar("NOTA$"), "O'Neil");
  EXPECT_EQ(ExprInteger("EDAD"_t), 42);
  std::ifstream in(folder_.native("out.txt"), std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), Bytes(result.values) + "\r\n");
}

// A value is put in double quotes when it contains a single one, as with O'Neil above. With both
// kinds inside neither can enclose it, so the form fails and the earlier answers remain.
TEST_F(FormRunTest, BothQuotesFailAndKeepTheSlots) {
  ASSERT_EQ(Answer("'Nota:':'A10'", {"antes"}).status, 0);
  EXPECT_EQ(Answer("'Nota:':'A10'", {"a'b\"c"}).status, rc::kDataError);
  EXPECT_EQ(Slot(formslot::kAnswers), "'antes'");
}

TEST_F(FormRunTest, LeavingWithoutAcceptingKeepsTheSlots) {
  ASSERT_EQ(EnvSet(formslot::kGroup, formslot::kConditions, "X>1"_t), 0);
  // The cancelling keys must stay first. An accepted form without limit fields empties the
  // conditions slot, and the loop does not fill it again, so a cancelling key placed later would
  // not find "X>1".
  const struct {
    uint16_t key;
    ResultCode status;
  } keys[] = {{keycode::kEsc, rc::kCancelled}, {keycode::kUp, rc::kCancelled}, {keycode::kTab, 0},
              {keycode::kPageDown, 0}, {keycode::kCtrlEnd, 0}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.key);
    const FormResult result = Answer("'Nota:':'A10'", {"hola"}, k.key);
    EXPECT_EQ(result.status, k.status);
    EXPECT_EQ(Slot(formslot::kAnswers), k.status ? "" : "'hola'");
    EXPECT_EQ(Slot(formslot::kConditions), k.status ? "X>1" : "");
    // Empties the answers so that the next key starts from a slot that only its own form can fill.
    ASSERT_EQ(EnvSet(formslot::kGroup, formslot::kAnswers, ""_t), 0);
  }
}

TEST_F(FormRunTest, AnswersAreRememberedForTheSameFormOnly) {
  ASSERT_EQ(Answer(kLogin, {nullptr, "ventas", "1"}).status, 0);
  EXPECT_EQ(Slot(formslot::kAnswers), "'db1','ventas','1'");
  // The key is made of the first two letters of each label, while the form with a single field
  // further down is kept under its whole label.
  EXPECT_EQ(Slot(formslot::kKey), "SeBaRe");
  // Fields without an initial value start from the last answers; one with it from its value.
  EXPECT_EQ(Opened(kLogin), (std::vector<std::string>{"db1", "ventas", "1"}));
  // "otro" is accepted and remembered, yet the next opening shows "db1" again, because an initial
  // value in the specification goes before a remembered answer.
  ASSERT_EQ(Answer(kLogin, {"otro", nullptr, nullptr}).status, 0);
  EXPECT_EQ(Opened(kLogin), (std::vector<std::string>{"db1", "ventas", "1"}));
  // Another form lets them go.
  EXPECT_EQ(Opened("'Fichero:':'A40'"), std::vector<std::string>{""});
  EXPECT_EQ(Slot(formslot::kAnswers), "");
  EXPECT_EQ(Slot(formslot::kKey), "Fichero:");
  // Merely opening the other form has dropped the remembered answers, so only the initial value is
  // left.
  EXPECT_EQ(Opened(kLogin), (std::vector<std::string>{"db1", "", ""}));
}

TEST_F(FormRunTest, LimitFieldsBuildTheConditions) {
  ASSERT_EQ(DictFileAdd(1, "clientes"_t, ""_t), 0);
  ASSERT_EQ(DictFieldAdd("NOMBRE"_t, 20, 'A'), 0);
  ASSERT_EQ(DictFieldAdd("SALDO"_t, 10, 'N'), 0);
  // A target that ends in a comparison makes the answer a limit on that field. The empty second
  // answer adds no condition. The text is quoted and padded to the field's 20 characters, the
  // number loses its leading blank, and && joins the two.
  const FormResult result = Answer(
      "'Desde:':'A20':NOMBRE{1}>=,'Hasta:':'A20':NOMBRE{1}<=,'Saldo:':'N10':SALDO{1}>", {"Ana", "", " 100"});
  ASSERT_EQ(result.status, 0);
  EXPECT_EQ(Bytes(result.conditions), "NOMBRE{1}>='Ana                 '&&SALDO{1}>100");
  EXPECT_EQ(Slot(formslot::kConditions), Bytes(result.conditions));
}

TEST_F(FormRunTest, BadSpecificationsAndInitialValuesAnswerTheirCode) {
  // No file 1 has been added to the dictionary in this test, so the target NOMBRE{1} cannot be
  // resolved.
  EXPECT_EQ(AcceptWinSelect("'A:':'A5',NOMBRE{1}"_t), rc::kFileOutBound);
  EXPECT_EQ(ScreenCounts().screens, 0);
  EXPECT_EQ(FormOpen("T"_t, "'A:':'A5',NOMBRE{1}"_t), rc::kFileOutBound);
  // Here the fields are well formed and the failure comes later, from the open parenthesis in the
  // initial value.
  EXPECT_EQ(FormOpen("T"_t, "'A:':'A5':X$:(1"_t), rc::kLoopFailure);
  EXPECT_EQ(FormRun("T"_t, "'A:':'A5',NOMBRE{1}"_t).status, rc::kFileOutBound);
  // A failed form must leave nothing behind: no window, no window record, and the grid at its 80
  // columns.
  EXPECT_EQ(WinTop(), kNoWindow);
  EXPECT_EQ(ScreenCounts().windows, 0);
  EXPECT_EQ(GridGet().columns, 80);
  // A field with neither name nor label stores nothing.
  const std::string unnamed = "'A:':'A5',:'A5'";
  EXPECT_EQ(Answer(unnamed, {"x", "y"}).status, rc::kDataError);
  // The first run had no earlier answers to lose, so the slot is filled by hand to show that a
  // failing form keeps it.
  ASSERT_EQ(EnvSet(formslot::kGroup, formslot::kAnswers, "'antes'"_t), 0);
  EXPECT_EQ(Answer(unnamed, {"x", "y"}).status, rc::kDataError);
  EXPECT_EQ(Slot(formslot::kAnswers), "'antes'");
}

}  // namespace

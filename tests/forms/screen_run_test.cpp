// A designed screen run from its parameters and layout: the window kind of each screen type,
// labels and controls placed, the tab order of EDIT$ and HIDDEN$, assignments as first values,
// a value source in their place, an alarm keeping the focus, perform expressions, the "Ok" button,
// and an opening that fails leaving nothing open.
#include "forms/screen_run.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "expr/expr.h"
#include "forms/forms_fixture.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/value_arrays.h"
#include "os/scripted_dialogs.h"
#include "platform/grid.h"
#include "platform/qt_window.h"
#include "platform/runtime_windows.h"
#include "screens/screen_controls.h"

namespace {

QWidget* Control(uint16_t n) { return WindowWidget(ScreenFieldControl(n)); }
WindowHandle RunWindow() { return ScreenWindowCurrent() ? ScreenWindowCurrent()->window : kNoWindow; }
bool Focused(uint16_t n) { return QApplication::focusWidget() == Control(n); }

ScreenFieldDesc Placed(uint16_t row, uint16_t column, char type, uint16_t width) {
  ScreenFieldDesc field;
  field.row = row;
  field.column = column;
  field.type = type;
  FieldWidthsSet(field, type, width);
  return field;
}

// Name, age and a note; the age comes first in the tab order, the code is hidden, the note starts
// from its assignment and the age doubles into TWICE# when it is accepted.
ScreenRunRequest PersonScreen() {
  ScreenRunRequest request;
  request.title = "Vista previa (PERSONAS #1)";
  request.params =
      "FD$=NAME$,AGE#,NOTE$,CODE$:TYPES$=A,N,A,A:EDIT$=AGE#,NAME$,NOTE$:HIDDEN$=CODE$:"
      "ALARM$=\"'Falta el nombre';''<>NAME$\":ASSIGN$=,,\"'hola'\":PERFORM$=,TWICE#=AGE#*2";
  request.fields = {Placed(2, 10, 'A', 20), Placed(3, 10, 'N', 3), Placed(4, 10, 'A', 10), Placed(5, 10, 'A', 4)};
  request.texts = {{1, 2, "Personas"}, {2, 2, "Nombre:"}, {3, 2, "Edad:"}, {4, 2, "Nota:"}};
  return request;
}

class ScreenRunTest : public FormTest {
 protected:
  static void Shown() {
    QWidget* window = WindowWidget(RunWindow());
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }
};

TEST_F(ScreenRunTest, EachScreenTypeHasItsWindowKind) {
  const struct {
    const char* params;
    ScreenType type;
    uint16_t kind;
  } cases[] = {
      {"", ScreenType::Basic, 2},
      {"SCREENSIZE$=70,14:EDIT$=A", ScreenType::Basic, 2},
      {"NUMCAB$=5:BOUNDS$=A,B", ScreenType::Extended, 1},
      {"MAXLIN%=4", ScreenType::Extended, 1},
      {"MODULES$=ABPANT", ScreenType::Menu, 0},
      {"DEVICE$=PRN", ScreenType::Report, 6},
      {"HELP$=X:PRCNAME$=P", ScreenType::Report, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.params);
    EXPECT_EQ(ScreenTypeOf(StrFromC(c.params)), c.type);
    EXPECT_EQ(ScreenWindowKindOf(c.type), c.kind);
  }
}

TEST_F(ScreenRunTest, TheScreenRunsWithItsLabelsOrderAlarmAndFollowUps) {
  ScriptedDialogs dialogs;
  ASSERT_EQ(IntVarSet(sysvar::kCurEdFld, 7), 0);
  std::vector<std::string> labels;
  bool hiddenHasControl = true;
  int firstFocused = 0;
  std::string note, title;
  uint8_t kind = 0;
  bool okButton = false;
  bool stayedOnName = false;
  bool leftName = false;
  Soon([&] {
    ASSERT_NO_FATAL_FAILURE(Shown());
    title = WinTextGet(RunWindow());
    kind = ScreenWindowCurrent()->kind;
    for (const WindowHandle child : WinChildren(RunWindow()))
      if (WinControlId(child) >= kLabelIdBase) labels.push_back(WinTextGet(child));
    hiddenHasControl = ScreenFieldControl(4) != kNoWindow;
    okButton = WinChildById(RunWindow(), kFormOkId) != kNoWindow;
    note = WinTextGet(ScreenFieldControl(3));
    firstFocused = Focused(2) ? 2 : Focused(1) ? 1 : 0;
    QTest::keyClicks(Control(2), "21");
    QTest::keyClick(Control(2), Qt::Key_Tab);
    ASSERT_TRUE(Focused(1));
    dialogs.AnswerBox(BoxAnswer::Ok);
    QTest::keyClick(Control(1), Qt::Key_Tab);  // the name is empty: its alarm keeps the focus
    stayedOnName = Focused(1);
    QTest::keyClicks(Control(1), "Ana");
    QTest::keyClick(Control(1), Qt::Key_Tab);
    leftName = Focused(3);
    QTest::keyClick(Control(3), Qt::Key_Escape);
  });
  ASSERT_EQ(ScreenRun(PersonScreen()), rc::kOk);
  EXPECT_EQ(title, "Vista previa (PERSONAS #1)");
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(labels, (std::vector<std::string>{"Personas", "Nombre:", "Edad:", "Nota:"}));
  EXPECT_FALSE(hiddenHasControl);
  EXPECT_TRUE(okButton);
  EXPECT_EQ(note, "hola");
  EXPECT_EQ(firstFocused, 2);
  EXPECT_TRUE(stayedOnName);
  EXPECT_TRUE(leftName);
  ASSERT_EQ(dialogs.asked().size(), 1u) << "one box for one failed alarm";
  EXPECT_NE(dialogs.asked()[0].text.find("Falta el nombre"), std::string::npos) << dialogs.asked()[0].text;
  EXPECT_EQ(Bytes(ExprToText("TWICE#"_t)), "42");
  EXPECT_EQ(Bytes(ExprToText("NAME$"_t)), "Ana");
  // Nothing of the run is left: windows, screens, grid override, the edited field's number.
  EXPECT_EQ(ScreenCounts().windows, 0);
  EXPECT_EQ(ScreenCounts().screens, 0);
  EXPECT_EQ(WinTop(), kNoWindow);
  EXPECT_EQ(GridGet().columns, 80);
  EXPECT_EQ(IntVarGet(sysvar::kCurEdFld), 7);
}

TEST_F(ScreenRunTest, AValueSourceGivesTheFirstValuesAndOkCloses) {
  ScreenRunRequest request = PersonScreen();
  std::vector<uint16_t> asked;
  request.values = [&](uint16_t n, const ScreenFieldDesc& field) {
    asked.push_back(n);
    return StrFormat(40, "v%u/%c", unsigned{n}, field.type);
  };
  std::vector<std::string> shown;
  Soon([&] {
    ASSERT_NO_FATAL_FAILURE(Shown());
    for (uint16_t n = 1; n <= 3; ++n) shown.push_back(WinTextGet(ScreenFieldControl(n)));
    QTest::mouseClick(WindowWidget(WinChildById(RunWindow(), kFormOkId)), Qt::LeftButton);
  });
  ASSERT_EQ(ScreenRun(request), rc::kOk);
  EXPECT_EQ(asked, (std::vector<uint16_t>{1, 2, 3, 4}));
  EXPECT_EQ(shown[0], "v1/A");
  EXPECT_EQ(shown[2], "v3/A");  // the source takes the assignment's place
  EXPECT_EQ(ScreenCounts().windows, 0);
}

TEST_F(ScreenRunTest, FieldsOfDataFilesKeepTheirValuesInTheWindowUnlessAnEngineServesThem) {
  for (const bool dataFiles : {false, true}) {
    SCOPED_TRACE(dataFiles);
    ScriptedDialogs dialogs;
    ScreenRunRequest request;
    request.params = "FD$=A$,B$:FILEDEF$=1{1},2{2},1";
    request.fields = {Placed(1, 5, 'A', 10), Placed(2, 5, 'A', 10)};
    request.dataFiles = dataFiles;
    bool otherFileEditable = true;
    std::string typed;
    Soon([&] {
      ASSERT_NO_FATAL_FAILURE(Shown());
      otherFileEditable = ScreenField(2).order != 0;
      if (dataFiles) dialogs.AnswerBox(BoxAnswer::Ok);
      QTest::keyClicks(Control(1), "abc");
      QTest::keyClick(Control(1), Qt::Key_Return);
      typed = Bytes(ScreenFieldValue(1));
      WinSend(RunWindow(), wm::kClose);
    });
    ASSERT_EQ(ScreenRun(request), rc::kOk);
    EXPECT_FALSE(otherFileEditable);  // a field of another file than the main one stays read-only
    EXPECT_EQ(typed.substr(0, 3), "abc");
    if (dataFiles) {
      // The built-in layer holds no data files: putting the value into the record fails.
      ASSERT_EQ(dialogs.asked().size(), 1u);
      EXPECT_NE(dialogs.asked()[0].text.find("BufferFldPut"), std::string::npos) << dialogs.asked()[0].text;
    } else {
      EXPECT_TRUE(dialogs.asked().empty()) << dialogs.asked()[0].text;
    }
  }
}

TEST_F(ScreenRunTest, AFailingOpeningLeavesNothingOpenAndTheOwnerEnabled) {
  ASSERT_TRUE(WinClassRegister("KestrionRunOwner", WinDefaultProc));
  const WindowHandle owner =
      WinCreateWindow("KestrionRunOwner", "owner", ws::kCaption, 0, 0, 200, 100, kNoWindow, nullptr);
  ASSERT_NE(owner, kNoWindow);
  const struct {
    const char* params;
    ResultCode code;
  } cases[] = {
      {"FD$=A$:FILEDEF$=NOPE", rc::kSyntaxError},   // the screen cannot be built
      {"FD$=A$:ASSIGN$=A$*2", rc::kIncompatibleTypes},  // the first value cannot be had
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.params);
    ScreenRunRequest request;
    request.params = c.params;
    request.fields = {Placed(1, 5, 'A', 10)};
    request.texts = {{1, 1, "A:"}};
    request.owner = owner;
    // An opening that does not fail is closed again at once, so that the case cannot wait forever.
    Soon([] {
      if (ScreenWindowCurrent()) WinSend(RunWindow(), wm::kClose);
    });
    EXPECT_EQ(ScreenRun(request), c.code);
    PumpDispatch(false);
    EXPECT_EQ(ScreenCounts().windows, 0);
    EXPECT_EQ(ScreenCounts().screens, 0);
    EXPECT_EQ(WinTop(), kNoWindow);
    EXPECT_TRUE(WinIsEnabled(owner));
    EXPECT_EQ(GridGet().columns, 80);
  }
  WinDestroy(owner);
}

}  // namespace

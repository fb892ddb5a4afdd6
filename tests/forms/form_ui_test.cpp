// form_ui_test.cpp - forms run modally on real widgets: typed into, accepted and cancelled.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <fstream>
#include <sstream>

#include "forms/forms_fixture.h"
#include "kernel/command_line.h"
#include "kernel/host_hooks.h"
#include "kernel/messages.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "os/scripted_dialogs.h"
#include "platform/qt_window.h"
#include "screens/screen_controls.h"
#include "screens/screen_keys.h"
#include "support/neutral_engine.h"
#include "support/scratch_folder.h"

namespace {

// Drives forms through real Qt widgets and through their action handler. FormUiTest queues a
// lambda with Soon and then calls FormRun, which blocks until the form closes; the lambda types
// and clicks meanwhile, and the results are checked once FormRun returns. FormActionTest opens a
// form with FormOpen, without a modal run, and calls the handler directly to compare its
// ActionResult. Both reach the window through ScreenWindowCurrent, so anything read from a widget
// has to be captured while the form is still open.
QWidget* Control(uint16_t n) { return WindowWidget(ScreenFieldControl(n)); }
// Answers kNoWindow when no screen is current, so it can also be called before a form opens or
// after it closes.
WindowHandle FormWindow() { return ScreenWindowCurrent() ? ScreenWindowCurrent()->window : kNoWindow; }

// The texts of the window's labels, in creation order.
std::vector<std::string> LabelTexts(WindowHandle window) {
  std::vector<std::string> labels;
  for (const WindowHandle child : WinChildren(window)) {
    const uint16_t id = WinControlId(child);
    // Control ids from kLabelIdBase upwards belong to labels, which separates them from the input
    // fields and the Ok button.
    if (id >= kLabelIdBase) labels.push_back(WinTextGet(child));
  }
  return labels;
}

int CountId(WindowHandle window, uint16_t id) {
  int count = 0;
  // The comparison yields 0 or 1, so the sum is the number of children with that id.
  for (const WindowHandle child : WinChildren(window)) count += WinControlId(child) == id;
  return count;
}

// Types `text` over field n's selected text and leaves the field with Tab.
void TypeAndTab(uint16_t n, const char* text) {
  QWidget* control = Control(n);
  ASSERT_NE(control, nullptr);
  // Checking the focus first means a chain of calls also proves the tab order: the Tab sent for
  // field 1 must have landed on field 2. A fatal assertion leaves just this helper, so callers
  // wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
  ASSERT_EQ(QApplication::focusWidget(), control) << "field " << n;
  QTest::keyClicks(control, text);
  QTest::keyClick(control, Qt::Key_Tab);
}

// Fixture for forms run to their end, with a scratch folder for the output files.
class FormUiTest : public FormTest {
 protected:
  // Message 0091 with its current values filled in.
  std::string LoginSpec() {
    PoolScope scope;
    // The four values fill the places in the message in order and come up as the first values of
    // server, database, user and password. Bytes turns the result into a std::string before the
    // pool scope ends, so the caller holds no pool text.
    return Bytes(StrFillPlaces(1024, MsgText("0091"_t), {"'db1'"_t, "'ventas'"_t, "'ana'"_t, "''"_t}));
  }
  // Waits until the form window is active and its first field has the focus.
  static void Shown() {
    QWidget* window = WindowWidget(FormWindow());
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Focus is put on the first field explicitly, because the typing helper insists that the field
    // it types into already has it.
    ScreenFocusField(kFieldControlFirst);
  }

  ScratchFolder folder_;
};

TEST_F(FormUiTest, LoginFormIsTypedIntoAndAcceptedWithEnter) {
  std::vector<std::string> labels;
  int okButtons = 0;
  bool masked = false;
  std::string shownPassword;
  // The lambda writes to locals of the test by reference. That holds because it runs inside
  // FormRun, before the test function can return.
  Soon([&] {
    ASSERT_NO_FATAL_FAILURE(Shown());
    labels = LabelTexts(FormWindow());
    okButtons = CountId(FormWindow(), kFormOkId);
    EXPECT_EQ(WinTextGet(FormWindow()), "Conexi\xF3n");
    EXPECT_EQ(WinTextGet(ScreenFieldControl(1)), "db1");
    ASSERT_NO_FATAL_FAILURE(TypeAndTab(1, "srv2"));
    ASSERT_NO_FATAL_FAILURE(TypeAndTab(2, "compras"));
    ASSERT_NO_FATAL_FAILURE(TypeAndTab(3, "luis"));
    auto* password = qobject_cast<QLineEdit*>(Control(4));
    ASSERT_NE(password, nullptr);
    QTest::keyClicks(password, "secreto");
    // The echo mode shows that the field hides its input, and displayText is what the user would
    // see, so the typed word must not appear in it.
    masked = password->echoMode() != QLineEdit::Normal;
    shownPassword = password->displayText().toStdString();
    QTest::keyClick(password, Qt::Key_Tab);
    QTest::keyClicks(Control(5), "y");
    QTest::keyClick(Control(5), Qt::Key_Return);
  });
  const FormResult result = FormRun("Conexi\xF3n"_t, T(LoginSpec()));
  ASSERT_EQ(result.status, 0);
  // Answers are joined by commas, each in single quotes. The yes/no field gives '1' for the typed
  // "y"; another test below gets '0' for "n".
  EXPECT_EQ(Bytes(result.values), "'srv2','compras','luis','secreto','1'");
  EXPECT_EQ(result.lastKey, 0);
  EXPECT_EQ(Slot(formslot::kAnswers), Bytes(result.values));
  // The literal is split after \xF1 because a hex escape takes as many hex digits as follow, and
  // the "a" of "a:" would be read as one of them.
  EXPECT_EQ(labels, (std::vector<std::string>{"Servidor:", "Base:", "Usuario:", "Contrase\xF1" "a:", "Recordar (S/N):"}));
  EXPECT_EQ(okButtons, 1);
  EXPECT_TRUE(masked);
  EXPECT_EQ(shownPassword.find("secreto"), std::string::npos);
  EXPECT_EQ(WinTop(), kNoWindow);
  EXPECT_EQ(ScreenCounts().windows, 0);
  // The form must leave the grid at 80 columns, with no window behind.
  EXPECT_EQ(GridGet().columns, 80);
}

TEST_F(FormUiTest, OkButtonAcceptsAssignsTargetsAndWritesTheOutputLine) {
  const std::string log = folder_.runtime("out.txt");
  // The command line is set before the form runs, since its OUTPUT entry names the file that the
  // accepted answers are written to.
  ASSERT_EQ(CommandLineSet(T("kestrion OUTPUT='" + log + "'")), 0);
  Soon([&] {
    ASSERT_NO_FATAL_FAILURE(Shown());
    ASSERT_NO_FATAL_FAILURE(TypeAndTab(1, "Ana"));
    // This field is not left with Tab: the click on Ok alone has to bring its text into the
    // answers.
    QTest::keyClicks(Control(2), "Madrid");
    QTest::mouseClick(WindowWidget(WinChildById(FormWindow(), kFormOkId)), Qt::LeftButton);
  });
  // The two fields name their variables differently: NOMBRE$ stands in the name part, while
  // CIUDAD$ is the target after an empty name and an empty initial value. Both must be assigned on
  // accepting.
  const FormResult result = FormRun("Alta"_t, "'Nombre:':'A20':NOMBRE$,'Ciudad:':'A20'::'':CIUDAD$"_t);
  ASSERT_EQ(result.status, 0);
  EXPECT_EQ(Bytes(result.values), "'Ana','Madrid'");
  EXPECT_EQ(TextVar("NOMBRE$"), "Ana");
  EXPECT_EQ(TextVar("CIUDAD$"), "Madrid");
  // Opened in binary so that the \r\n at the end of the line is compared as written, without
  // newline translation.
  std::ifstream in(folder_.native("out.txt"), std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), "'Ana','Madrid'\r\n");
}

// A field wider than the grid is shown cut at the window's right edge, and still takes its whole
// width of typing.
TEST_F(FormUiTest, AFieldWiderThanTheWindowIsCutAtItsEdgeAndTakesItsWholeLength) {
  const std::string typed(120, 'x');
  PixelRect field;
  PixelPoint client;
  Soon([&] {
    ASSERT_NO_FATAL_FAILURE(Shown());
    // The rectangles are taken while the window exists; after FormRun the handles would name
    // nothing. The field asks for 120 characters against a grid of 80 columns.
    field = WinRect(ScreenFieldControl(1));
    client = WinClientSize(FormWindow());
    QTest::keyClicks(Control(1), typed.c_str());
    QTest::keyClick(Control(1), Qt::Key_Return);
  });
  const FormResult result = FormRun("Ancho"_t, "'Texto:':'A120'"_t);
  ASSERT_EQ(result.status, 0);
  EXPECT_GT(field.width, 0);
  EXPECT_LE(field.x + field.width, client.x);
  EXPECT_EQ(Bytes(result.values), "'" + typed + "'");
}

TEST_F(FormUiTest, OutputLineShowsNoPasswordInTheClear) {
  const std::string log = folder_.runtime("out.txt");
  ASSERT_EQ(CommandLineSet(T("kestrion OUTPUT='" + log + "'")), 0);
  Soon([&] {
    ASSERT_NO_FATAL_FAILURE(Shown());
    ASSERT_NO_FATAL_FAILURE(TypeAndTab(1, "srv2"));
    ASSERT_NO_FATAL_FAILURE(TypeAndTab(2, "compras"));
    ASSERT_NO_FATAL_FAILURE(TypeAndTab(3, "luis"));
    ASSERT_NO_FATAL_FAILURE(TypeAndTab(4, "secreto"));
    QTest::keyClicks(Control(5), "n");
    QTest::keyClick(Control(5), Qt::Key_Return);
  });
  const FormResult result = FormRun("Conexi\xF3n"_t, T(LoginSpec()));
  ASSERT_EQ(result.status, 0);
  EXPECT_EQ(Bytes(result.values), "'srv2','compras','luis','secreto','0'") << "the caller gets the password";
  // Same answers as the result above except for the password, which goes to the file as an empty
  // pair of quotes.
  EXPECT_EQ(folder_.read("out.txt"), "'srv2','compras','luis','','0'\r\n");
}

TEST_F(FormUiTest, EscCancelsAndKeepsTheSlots) {
  // Both slots are filled beforehand, so the checks after cancelling can tell an emptied slot from
  // an untouched one.
  ASSERT_EQ(EnvSet(formslot::kGroup, formslot::kAnswers, "'antes'"_t), 0);
  ASSERT_EQ(EnvSet(formslot::kGroup, formslot::kConditions, "X>1"_t), 0);
  Soon([&] {
    ASSERT_NO_FATAL_FAILURE(Shown());
    QTest::keyClicks(Control(1), "nuevo");
    QTest::keyClick(Control(1), Qt::Key_Escape);
  });
  const FormResult result = FormRun(""_t, "'Fichero:':'A40':F$"_t);
  EXPECT_EQ(result.status, rc::kCancelled);
  EXPECT_EQ(Slot(formslot::kAnswers), "");  // opening another form let the old answers go
  EXPECT_EQ(Slot(formslot::kConditions), "X>1");
  EXPECT_EQ(TextVar("F$"), "");  // no target is assigned
  EXPECT_EQ(WinTop(), kNoWindow);
  // Cancelling the same form again keeps what the slots hold.
  ASSERT_EQ(EnvSet(formslot::kGroup, formslot::kAnswers, "'antes'"_t), 0);
  // The answers were put back because the first run emptied them. This run uses the same title and
  // specification, so it counts as the same form and the old answers stay.
  Soon([&] {
    ASSERT_NO_FATAL_FAILURE(Shown());
    QTest::keyClick(Control(1), Qt::Key_Escape);
  });
  EXPECT_EQ(FormRun(""_t, "'Fichero:':'A40':F$"_t).status, rc::kCancelled);
  EXPECT_EQ(Slot(formslot::kAnswers), "'antes'");
}

}  // namespace

namespace {

// Fixture for calling the handler on an open form that nobody runs modally. A Close answer is just
// a return value here, so the window stays and a test can send several closing actions in a row.
class FormActionTest : public FormTest {
 protected:
  void Open(const std::string& spec) { ASSERT_EQ(FormOpen("Prueba"_t, T(spec)), 0); }
  void TearDown() override {
    // Destroys the window the test left open, before the base fixture takes the kernel down. The
    // existence check covers a window that is already gone.
    if (ScreenWindowCurrent() && WinExists(FormWindow())) WinDestroy(FormWindow());
    FormTest::TearDown();
  }
};

TEST_F(FormActionTest, HandlerAnswersEachActionItsOwnWay) {
  ScriptedDialogs dialogs;
  // The cancel condition N$<>'x' holds because N$ is not 'x', so Esc is allowed to close the form.
  ASSERT_NO_FATAL_FAILURE(Open("'Nombre:':'A20':N$ /ON_CANCEL$=\"N$<>'x'\":HELP$=NOAYUDA"));
  EXPECT_EQ(CountId(FormWindow(), kFormOkId), 1);
  EXPECT_EQ(IntVarGet(sysvar::kLastKey), 4);
  EXPECT_EQ(FormAction(action::kEscape), ActionResult::Close());
  dialogs.AnswerBox(BoxAnswer::Ok);
  EXPECT_EQ(FormAction(30), ActionResult::Done());
  ASSERT_EQ(dialogs.asked().size(), 1u);
  // Help without a help file answers its code; a close request after no accepting key is an Esc.
  EXPECT_EQ(FormAction(19), ActionResult::Done(rc::kFileNotFound));
  // The last key is set to a non-accepting one first, so the close request has something to turn
  // into Esc.
  ASSERT_EQ(IntVarSet(sysvar::kLastKey, keycode::kUp), 0);
  EXPECT_EQ(FormAction(action::kCloseAsked), ActionResult::Close());
  EXPECT_EQ(IntVarGet(sysvar::kLastKey), keycode::kEsc);
  // A button press is coded as action::kCommand plus 256 times the button's offset from
  // kCommandFirst. Ok closes the form and leaves 0 as the last key, which tells accepting from
  // cancelling.
  EXPECT_EQ(FormAction(action::kCommand + 256 * (kFormOkId - kCommandFirst)), ActionResult::Close());
  EXPECT_EQ(IntVarGet(sysvar::kLastKey), 0);
}

// What the window's after routine was told: window kind, state and action code.
struct AfterCall {
  int kind, state, code;
  // Lets EXPECT_EQ compare whole vectors of calls, order included.
  bool operator==(const AfterCall&) const = default;
};
// Global because the after routine is a plain function that cannot carry test state. Each test
// that uses it must clear it first.
std::vector<AfterCall> gAfterCalls;
int RecordingAfter(int kind, int state, int code) {
  gAfterCalls.push_back({kind, state, code});
  return -1;
}

// "(1" is an unbalanced expression. A condition that cannot be evaluated gives its error code
// instead of Close, and the after routine hears nothing.
TEST_F(FormActionTest, FailingCancelConditionKeepsTheWindow) {
  ASSERT_NO_FATAL_FAILURE(Open("'Nombre:':'A20':N$ /ON_CANCEL$=(1"));
  gAfterCalls.clear();
  ScreenActionSet(FormAction, RecordingAfter, nullptr);
  EXPECT_EQ(FormAction(action::kEscape), ActionResult::Done(rc::kLoopFailure));
  EXPECT_TRUE(gAfterCalls.empty());
}

TEST_F(FormActionTest, CancelConfirmAndCloseTellTheWindowsAfterRoutine) {
  ASSERT_NO_FATAL_FAILURE(Open("'Nombre:':'A20':N$"));
  gAfterCalls.clear();
  // Installed after Open, so nothing that happens while the form opens is recorded.
  ScreenActionSet(FormAction, RecordingAfter, nullptr);
  const int ok = action::kCommand + 256 * (kFormOkId - kCommandFirst);
  EXPECT_EQ(FormAction(action::kEscape), ActionResult::Close());
  EXPECT_EQ(FormAction(ok), ActionResult::Close());
  EXPECT_EQ(FormAction(action::kCloseAsked), ActionResult::Close());
  // The window record can still be read after three Close answers, as the handler itself destroys
  // nothing.
  const int kind = ScreenWindowCurrent()->kind, state = ScreenWindowCurrent()->state;
  EXPECT_EQ(kind, 5);  // a form's window is of kind 5, and its record says so
  EXPECT_EQ(gAfterCalls, (std::vector<AfterCall>{{kind, state, action::kEscape}, {kind, state, ok},
                                                 {kind, state, action::kCloseAsked}}));
}

// A data-file engine whose command table answers what the test sets, noting each command asked.
class CommandEngine final : public NeutralEngine {
 public:
  uint16_t answer = kNone;
  std::vector<std::string> asked;
  uint16_t DataFileCommand(TextRef command) override {
    // Copies the text into a std::string, so the list stays valid after the call.
    asked.emplace_back(command.view());
    return answer;
  }
};

// An engine answer of '|' or kNone becomes result 0; other answers pass through unchanged.
TEST_F(FormActionTest, CommandsOtherThanOkGoThroughTheCommandTable) {
  ASSERT_NO_FATAL_FAILURE(Open("'Nombre:':'A20':N$"));
  CommandEngine engine;
  const struct {
    int command;
    uint16_t answer;
    int result;
  } cases[] = {
      {13, '|', 0},                              // done: the form goes on
      {12, kNone, 0},                            // no movement
      {7, 2, 2},                                 // a status is the handler's result
      {17, rc::kFeatureRemoved, rc::kFeatureRemoved},  // a code is shown by the screen runtime
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    engine.answer = c.answer;
    EXPECT_EQ(FormAction(action::kCommand + 256 * c.command), ActionResult::Done(c.result)) << c.command;
    // The command number reaches the table as decimal text, so command 13 is asked for as "13".
    expected.push_back(std::to_string(c.command));
  }
  EXPECT_EQ(engine.asked, expected);
  EXPECT_NE(IntVarGet(sysvar::kLastKey), 0);  // none of them confirmed the form
}

// The host's help hook, noting the request it was handed.
const void* gHelpRequest = nullptr;
ResultCode RecordingHelp(void* request) {
  gHelpRequest = request;
  // An arbitrary value that must come back unchanged in the ActionResult.
  return 7;
}

TEST_F(FormActionTest, F1GoesToTheHostsHelpHookWhenOneIsInstalled) {
  ASSERT_NO_FATAL_FAILURE(Open("'Nombre:':'A20':N$ /HELP$=NOAYUDA"));
  ScriptedDialogs dialogs;
  gHelpRequest = nullptr;
  HookInstall(22, RecordingHelp);
  const ActionResult result = FormAction(19);
  // Taken out before the checks, so a failing one cannot leave the hook installed for later tests.
  HookInstall(22, nullptr);
  EXPECT_EQ(result, ActionResult::Done(7));
  // The hook receives the current screen window record itself as its request.
  EXPECT_EQ(gHelpRequest, ScreenWindowCurrent());
  EXPECT_TRUE(dialogs.asked().empty());
}

ResultCode DataErrorHelp(void*) { return rc::kDataError; }

// A handler's own 163 is a result like any other: shown to the user, never taken for a code that
// no handler knew.
TEST_F(FormActionTest, AHandlersOwn163IsShownAsItsResult) {
  ASSERT_NO_FATAL_FAILURE(Open("'Nombre:':'A20':N$ /HELP$=NOAYUDA"));
  ScriptedDialogs dialogs;
  dialogs.AnswerBox(BoxAnswer::Ok);
  HookInstall(22, DataErrorHelp);
  // Goes through ScreenEvent and not straight to FormAction, because showing the code in a box is
  // the runtime's part.
  const ActionResult result = ScreenEvent(FormWindow(), 19);
  HookInstall(22, nullptr);
  EXPECT_EQ(result, ActionResult::Done(rc::kDataError));
  EXPECT_NE(result, ActionResult::NotHandled());
  EXPECT_EQ(dialogs.asked().size(), 1u);
}

TEST_F(FormActionTest, F1WithoutAHookShowsTheTopicOfTheCurrentField) {
  ScratchFolder folder;
  // The number in front of each line ties it to the field with that number. The first line of a
  // topic becomes the box caption and the next its text.
  folder.write("FORMAS.HLP", " 1 Nombre\r\n 1 El nombre del cliente.\r\n 2 Ciudad\r\n 2 Donde vive.\r\n");
  ASSERT_NO_FATAL_FAILURE(
      Open("'Nombre:':'A20':N$,'Ciudad:':'A20':C$ /HELP$=\"" + folder.runtime("FORMAS.HLP") + "\""));
  ScriptedDialogs dialogs;
  dialogs.AnswerBox(BoxAnswer::Ok);
  dialogs.AnswerBox(BoxAnswer::Ok);
  // Field 2 comes first, so the topic has to follow currentField; an answer that just took the
  // topics in file order would fail.
  for (uint16_t field : {2, 1}) {
    ScreenWindowCurrent()->currentField = field;
    EXPECT_EQ(FormAction(19), ActionResult::Done()) << field;
  }
  ASSERT_EQ(dialogs.asked().size(), 2u);
  EXPECT_EQ(dialogs.asked()[0].caption, "Ciudad");
  EXPECT_EQ(dialogs.asked()[0].text, "Donde vive.");
  EXPECT_EQ(dialogs.asked()[1].caption, "Nombre");
  EXPECT_EQ(dialogs.asked()[1].text, "El nombre del cliente.");
}

}  // namespace

// screen_ui_test.cpp - screens built from a parameter text and a layout, typed into with real keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "definitions/screen_layout.h"
#include "format/field_value.h"
#include "kernel/command_line.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/value_arrays.h"
#include "os/scripted_dialogs.h"
#include "platform/qt_window.h"
#include "screens/screen_controls.h"
#include "screens/screen_keys.h"
#include "screens/screens_fixture.h"
#include "support/scratch_folder.h"

namespace {

// A fixed text of the layout, kept until the window exists and a control can be made for it.
struct Label {
  int row, column;
  std::string text;
};

// Builds a field's line of the layout in fixed columns, where the digit 1 after the first number
// marks a field. Row 2, column 10, width 20 and type A give " 11 210 0 020A" between the quotes.
// Numbers above 99 would push the later columns out of place.
std::string FieldLine(int row, int column, int width, char type) {
  char line[32];
  std::snprintf(line, sizeof line, "\"%2d1%2d%2d%2d%2d%2d%c\"\r\n", 1, row, column, 0, 0, width, type);
  return line;
}

// The same columns with the digit 0, which marks a text: "Nombre:" at row 2, column 2 becomes " 10
// 2 2Nombre:" between the quotes.
std::string TextLine(int row, int column, const std::string& text) {
  char line[16];
  std::snprintf(line, sizeof line, "\"%2d0%2d%2d", 1, row, column);
  return line + text + "\"\r\n";
}

// Every action code the handler saw; the default handler answers them.
std::vector<int> gSeen;
// The code is noted before the default handler answers, so codes it does not know are recorded as
// well.
ActionResult Recording(int code) {
  gSeen.push_back(code);
  return ScreenActionDefault(code);
}
bool Saw(int code) { return std::find(gSeen.begin(), gSeen.end(), code) != gSeen.end(); }

// Closes the window on Esc, and agrees when it is asked to close.
ActionResult ClosingOnEsc(int code) {
  if (code == action::kEscape) return ActionResult::Close();
  return ActionResult::Done(code == action::kCloseAsked ? 1 : 0);
}

// Open must come first in a test, since the controls and the window come from it. It is called
// through ASSERT_NO_FATAL_FAILURE because a failed ASSERT inside it returns from Open alone.
class ScreenUiTest : public ScreenTest {
 protected:
  void TearDown() override {
    // The list is global and outlives the fixture, so codes left in it could satisfy a Saw in the
    // next test.
    gSeen.clear();
    ScreenTest::TearDown();
  }

  // Reads the layout, builds the screen, opens its window with controls and labels, and puts the
  // focus on the first field. Screens of the tests run in kind-5 windows, as forms do.
  void Open(const std::string& params, const std::string& layout) {
    folder_.write("SCR.PAN", layout);
    const std::string set = folder_.runtime("SCR");
    std::vector<ScreenFieldDesc> fields(kScreenMaxFields);
    std::vector<Label> labels;
    const uint16_t count = ScreenLayoutRead(T(set), 1, 0, fields.data(), kScreenMaxFields, [&](TextRef content) {
      const std::string line = Bytes(content);
      // The content starts at the digit that marks a text, so the row is at 1, the column at 3 and
      // the text from 5 on. std::stoi skips the blank that pads a one-digit number.
      labels.push_back({std::stoi(line.substr(1, 2)), std::stoi(line.substr(3, 2)), line.substr(5)});
      return ResultCode{0};
    });
    ASSERT_LT(count, kScreenMaxFields);
    // The vector was sized for the largest screen; Build must get just the fields that were read.
    fields.resize(count);
    ASSERT_EQ(Build(params, fields), 0);
    const ScreenWindowOpened opened = ScreenWindowOpen(5, 0, "Prueba"_t, kNoWindow, 0, 0, nullptr);
    ASSERT_EQ(opened.code, 0);
    window_ = opened.window;
    ASSERT_EQ(ScreenSetWin(2), 0);
    for (const Label& label : labels) ASSERT_NE(ScreenLabel(window_, label.row, label.column, T(label.text)), kNoWindow);
    QWidget* widget = WindowWidget(window_);
    widget->activateWindow();
    // Key events and focusWidget() depend on an active window, and activation may arrive late, so
    // the test waits for it here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget));
    ScreenFocusField(kFieldControlFirst);
  }

  static QWidget* Control(uint16_t n) { return WindowWidget(ScreenFieldControl(n)); }
  // Without the first condition, a field that has no control would count as focused whenever no
  // widget has the focus, since both sides would be null.
  static bool Focused(uint16_t n) { return Control(n) && QApplication::focusWidget() == Control(n); }

  ScratchFolder folder_;
  WindowHandle window_ = kNoWindow;
};

const std::string kPersonLayout = TextLine(2, 2, "Nombre:") + FieldLine(2, 10, 20, 'A') + TextLine(3, 2, "Edad:") +
                                  FieldLine(3, 10, 3, 'N');
const std::string kPersonParams = "FD$=NAME$,AGE:ALARM$=\",'Edad [AGE] excesiva';AGE<100\"";

TEST_F(ScreenUiTest, TypedTextsReachTheValuesTheVariablesAndTheLog) {
  ScriptedDialogs dialogs;
  ASSERT_NO_FATAL_FAILURE(Open(kPersonParams, kPersonLayout));
  // The label's id is made from its position, here 2 + 2 * 80 = 162 above the base.
  const WindowHandle label = WinChildById(window_, static_cast<uint16_t>(kLabelIdBase + 2 + 2 * 80));
  EXPECT_EQ(WinTextGet(label), "Nombre:");
  // Right-aligned in its seven cells from column 2 (wider, to the left, when the font is wider).
  EXPECT_EQ(WinRect(label).x + WinRect(label).width, ColumnX(2) + 7 * CellSize().width);
  EXPECT_LE(WinRect(label).x, ColumnX(2));
  EXPECT_EQ(WinRect(label).y, RowY(2));
  // Kind 5 has bit 4: the control sits exactly on its column, not a quarter cell to the left.
  EXPECT_EQ(WinRect(ScreenFieldControl(1)).x, ColumnX(10));
  ASSERT_TRUE(Focused(1));
  QTest::keyClicks(Control(1), "Ana");
  // Tab is what stores the typed text: leaving the field brings it to the value and the variable,
  // and then the focus moves on.
  QTest::keyClick(Control(1), Qt::Key_Tab);
  EXPECT_EQ(Value(1), "Ana");
  EXPECT_EQ(TextVar("NAME$"), "Ana");
  EXPECT_TRUE(Focused(2));
  EXPECT_EQ(IntVarGet(sysvar::kCurEdFld), 2);
  EXPECT_EQ(IntVarGet(sysvar::kLastKey), keycode::kTab);
  QTest::keyClicks(Control(2), "42");
  // Going backwards stores the text as well, though it needs no alarm check.
  QTest::keyClick(Control(2), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(Value(2), "42");
  EXPECT_EQ(IntVarGet(sysvar::kLastKey), keycode::kShiftTab);
  EXPECT_TRUE(Focused(1));
  // 42 meets the alarm's condition, so no message box may have come up on the way.
  EXPECT_TRUE(dialogs.asked().empty());

  const std::string log = folder_.runtime("out.txt");
  ASSERT_EQ(CommandLineSet(T("kestrion OUTPUT='" + log + "'")), 0);  // quoted: kept as written
  ASSERT_EQ(IntVarSet(sysvar::kOutHnd, 1), 0);
  EXPECT_EQ(ScreenValuesLog(), 0);
  std::ifstream in(folder_.native("out.txt"), std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), "\"Ana\",\"42\"\r\n");
}

TEST_F(ScreenUiTest, AFailingAlarmKeepsTheFocusOnItsField) {
  ScriptedDialogs dialogs;
  ASSERT_NO_FATAL_FAILURE(Open(kPersonParams, kPersonLayout));
  ScreenFocusField(kFieldControlFirst + 1);
  ASSERT_TRUE(Focused(2));
  QTest::keyClicks(Control(2), "500");
  // The box opens and closes inside the key click, so its answer must be scripted beforehand.
  dialogs.AnswerBox(BoxAnswer::Ok);
  QTest::keyClick(Control(2), Qt::Key_Tab);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_NE(dialogs.asked()[0].text.find("Edad 500 excesiva"), std::string::npos) << dialogs.asked()[0].text;
  EXPECT_TRUE(Focused(2));
  // Leaving the field another way is refused too.
  dialogs.AnswerBox(BoxAnswer::Ok);
  ScreenFocusField(kFieldControlFirst);
  EXPECT_TRUE(Focused(2));
  // The refused move must leave the record on field 2 too, or the record and the real focus would
  // disagree.
  EXPECT_EQ(ScreenWindowCurrent()->currentField, 2);
  EXPECT_EQ(dialogs.asked().size(), 2u);
  // The refused field's text is selected again; a good value typed over it passes, and Tab on the
  // last field ends the screen without a box.
  QTest::keyClicks(Control(2), "5");
  QTest::keyClick(Control(2), Qt::Key_Tab);
  EXPECT_EQ(Value(2), "5");
  EXPECT_EQ(dialogs.asked().size(), 2u);
}

TEST_F(ScreenUiTest, CheckBoxesToggleWithSpaceAndEachKeySendsItsOwnAction) {
  // Set before Open, because the controls are made there; the field of type L must then come up as
  // a QCheckBox.
  ASSERT_EQ(IntVarSet(sysvar::kAuxStat, 0x10), 0);
  ASSERT_NO_FATAL_FAILURE(Open("FD$=PAID,NOTE$", FieldLine(2, 10, 1, 'L') + FieldLine(3, 10, 10, 'A')));
  ScreenActionSet(Recording, nullptr, nullptr);
  auto* box = qobject_cast<QCheckBox*>(Control(1));
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(Focused(1));
  QTest::keyClick(box, Qt::Key_Space);
  EXPECT_TRUE(box->isChecked());
  PoolScope scope;
  // The text of a ticked box is the display form of "1" for type L, while the field's value is the
  // plain "1".
  EXPECT_EQ(WinTextGet(ScreenFieldControl(1)), Bytes(FieldDisplay('L', "1"_t, 1)));
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int action;
  } keys[] = {{Qt::Key_Escape, {}, 21}, {Qt::Key_Tab, Qt::ShiftModifier, 2}, {Qt::Key_Return, {}, 1}};
  for (const auto& k : keys) {
    // An earlier key may have moved the focus away. The list is cleared after the focus is back,
    // so that codes sent by the move itself do not count.
    ScreenFocusField(kFieldControlFirst);
    gSeen.clear();
    QTest::keyClick(box, k.key, k.modifiers);
    EXPECT_TRUE(Saw(k.action)) << k.key;
  }
  EXPECT_EQ(Value(1), "1");
  // Return came last in the table, and its action 1 moved on to field 2.
  EXPECT_TRUE(Focused(2));
  ScreenFocusField(kFieldControlFirst);
  // Unticking must empty the value and not store a "0".
  QTest::keyClick(box, Qt::Key_Space);
  QTest::keyClick(box, Qt::Key_Tab);
  EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(WinTextGet(ScreenFieldControl(1)), "");
  EXPECT_EQ(Value(1), "");
}

TEST_F(ScreenUiTest, KeyMapOneLeavesF4AloneAndGivesF3Command3015) {
  ASSERT_NO_FATAL_FAILURE(Open("FD$=A$:KEYMAP%=1", FieldLine(2, 10, 5, 'A')));
  ScreenActionSet(Recording, nullptr, nullptr);
  gSeen.clear();
  QTest::keyClick(Control(1), Qt::Key_F4);
  // Map 1 has no action for F4, so the handler hears nothing, but the key is still recorded: 11 +
  // 3 = 14.
  EXPECT_TRUE(gSeen.empty());
  EXPECT_EQ(IntVarGet(sysvar::kLastKey), 14);
  QTest::keyClick(Control(1), Qt::Key_F3);
  EXPECT_EQ(gSeen, std::vector<int>{3865});
}

TEST_F(ScreenUiTest, CtrlBracketCollectsATypedCommand) {
  ASSERT_NO_FATAL_FAILURE(Open("FD$=A$", FieldLine(2, 10, 5, 'A')));
  ScreenActionSet(Recording, nullptr, nullptr);
  // From here until Return the keys go to the command: the letters do not reach the control, which
  // is still empty at the end, and the action is sent just once the command is complete.
  QTest::keyClick(Control(1), Qt::Key_BracketRight, Qt::ControlModifier);
  QTest::keyClicks(Control(1), "nxt");
  EXPECT_FALSE(Saw(action::kTypedCommand));
  QTest::keyClick(Control(1), Qt::Key_Return);
  EXPECT_TRUE(Saw(action::kTypedCommand));
  EXPECT_EQ(Bytes(EnvTop(30)), "nxt");
  EXPECT_EQ(WinTextGet(ScreenFieldControl(1)), "");
}

// What the window procedures share belongs to the window: a typed command left open in a window
// that goes away does not swallow the keys of the next one.
TEST_F(ScreenUiTest, ATypedCommandLeftOpenGoesWithItsWindow) {
  ASSERT_NO_FATAL_FAILURE(Open("FD$=A$", FieldLine(2, 10, 5, 'A')));
  QTest::keyClick(Control(1), Qt::Key_BracketRight, Qt::ControlModifier);
  QTest::keyClicks(Control(1), "nx");
  WinDestroy(window_);
  ASSERT_EQ(ScreenWindowClose(-1), 0);
  ASSERT_NO_FATAL_FAILURE(Open("FD$=A$,B$", FieldLine(2, 10, 5, 'A') + FieldLine(3, 10, 5, 'A')));
  ScreenActionSet(Recording, nullptr, nullptr);
  gSeen.clear();
  // Tab must act as a movement again and not be taken as part of the "nx" begun in the first
  // window.
  QTest::keyClick(Control(1), Qt::Key_Tab);
  EXPECT_TRUE(Saw(action::kNextField));
  EXPECT_FALSE(Saw(action::kTypedCommand));
  EXPECT_TRUE(Focused(2));
}

TEST_F(ScreenUiTest, CompatBit0x200LeavesTheControlsTheirOwnProcedures) {
  // Set before Open, since that is when the controls get their procedures.
  ASSERT_EQ(IntVarSet(sysvar::kCompat, 0x200), 0);
  ASSERT_NO_FATAL_FAILURE(Open("FD$=A$,B$", FieldLine(2, 10, 5, 'A') + FieldLine(3, 10, 5, 'A')));
  ScreenActionSet(Recording, nullptr, nullptr);
  // A value that no key in this test produces, so anything recorded later stands out. F2 would be
  // 11 + 1 = 12.
  ASSERT_EQ(IntVarSet(sysvar::kLastKey, 77), 0);
  gSeen.clear();
  QTest::keyClicks(Control(1), "ab");
  QTest::keyClick(Control(1), Qt::Key_F2);
  EXPECT_NE(IntVarGet(sysvar::kLastKey), 12);  // typing counts as key 4; F2 gives no key code
  EXPECT_FALSE(Saw(action::kReloadField));
  EXPECT_EQ(Value(1), "");
}

TEST_F(ScreenUiTest, AHiddenFieldHasNoControl) {
  ASSERT_NO_FATAL_FAILURE(Open("FD$=A$,B$,C$:HIDDEN$=B$", FieldLine(2, 10, 5, 'A') + FieldLine(3, 10, 5, 'A') +
                                                          FieldLine(4, 10, 5, 'A')));
  EXPECT_NE(ScreenFieldControl(1), kNoWindow);
  EXPECT_EQ(ScreenFieldControl(2), kNoWindow);
  // No window may carry the id that field 2 would have had, so looking it up by id finds nothing
  // either.
  EXPECT_EQ(WinChildById(window_, kFieldControlFirst + 1), kNoWindow);
  EXPECT_NE(ScreenFieldControl(3), kNoWindow);
  QTest::keyClick(Control(1), Qt::Key_Tab);
  EXPECT_TRUE(Focused(3));
  // A field without a control can still be stored to: its value does not depend on having a
  // window.
  EXPECT_EQ(ScreenFieldStore(fieldop::kControlStore, 2, "x"_t), 0);
  EXPECT_EQ(Value(2), "x");
}

TEST_F(ScreenUiTest, AnActionResultOf8ClosesTheWindow) {
  ASSERT_NO_FATAL_FAILURE(Open("FD$=A$", FieldLine(2, 10, 5, 'A')));
  ScreenActionSet(ClosingOnEsc, nullptr, nullptr);
  // The handler answers Close, and the event itself returns a plain Done once the window has gone;
  // the current record must then hold no window.
  EXPECT_EQ(ScreenEvent(window_, action::kEscape), ActionResult::Done());
  EXPECT_FALSE(WinExists(window_));
  EXPECT_EQ(ScreenWindowCurrent()->window, kNoWindow);
}

TEST_F(ScreenUiTest, WindowMessagesAndCommandsBecomeEvents) {
  ASSERT_NO_FATAL_FAILURE(Open("FD$=A$", FieldLine(2, 10, 5, 'A')));
  ScreenActionSet(Recording, nullptr, nullptr);
  // The message's parameter travels in the high byte of the action: 23 + 3 * 256. The command 3013
  // follows the same pattern and arrives as 3353.
  WinSend(window_, kMsgScreenCustom, 3);
  WinSend(window_, kMsgScreenRefresh);
  WinSend(window_, wm::kCommand, 3013);
  EXPECT_EQ(IntVarGet(sysvar::kLastKey), keycode::kNone);
  const WindowHandle ok = WinCreateControl(window_, kClassButton, "Ok", ws::kChild | ws::kVisible | ws::kTabStop, 1, 1,
                                           40, 20, kCommandOk);
  WinSetProc(ok, ScreenButtonProc);
  // Return on the Ok button arrives as 25 + 100 * 256, the action of command 3100, and Escape as
  // 21, just as it does from a field.
  QTest::keyClick(WindowWidget(ok), Qt::Key_Return);
  QTest::keyClick(WindowWidget(ok), Qt::Key_Escape);
  EXPECT_EQ(gSeen, (std::vector<int>{23 + 3 * 256, 18, 3353, 25 + 100 * 256, 21}));
  // The default handler does not know 28, which lets the window close.
  gSeen.clear();
  WinSend(window_, wm::kClose);
  EXPECT_EQ(gSeen, std::vector<int>{action::kCloseAsked});
  EXPECT_FALSE(WinExists(window_));
}

TEST_F(ScreenUiTest, TheWindowIsEnteredWithItsRecordOnItsFirstFocus) {
  ASSERT_NO_FATAL_FAILURE(Open("FD$=A$", FieldLine(2, 10, 5, 'A')));
  ScreenActionSet(Recording, nullptr, nullptr);
  gSeen.clear();
  // The window's value is kNone until its first focus, which sets it to 0 and sends kActivated.
  // The second focus finds the value set and sends kFocusGained instead.
  EXPECT_EQ(WinValue(window_), kNone);
  WinSend(window_, wm::kSetFocus);
  EXPECT_EQ(WinValue(window_), 0);
  WinSend(window_, wm::kSetFocus);
  EXPECT_EQ(gSeen, (std::vector<int>{action::kActivated, action::kFocusGained}));
}

TEST_F(ScreenUiTest, TheWindowDefaultsCloseAndFocusTheFirstField) {
  // EDIT$ names B$ before A$, so the first field to get the focus is field 2 and not field 1.
  ASSERT_NO_FATAL_FAILURE(Open("FD$=A$,B$:EDIT$=B$,A$", FieldLine(2, 10, 5, 'A') + FieldLine(3, 10, 5, 'A')));
  EXPECT_EQ(ScreenActionWinDefault(29), ActionResult::Close());
  EXPECT_EQ(ScreenActionWinDefault(action::kActivated), ActionResult::Done());
  EXPECT_TRUE(Focused(2));
  // Moving to the next field belongs to ScreenActionDefault; the window defaults leave that code
  // alone.
  EXPECT_EQ(ScreenActionWinDefault(1), ActionResult::NotHandled());
}

TEST_F(ScreenUiTest, TheCaretRectIsTheCurrentFieldsBottomRight) {
  ASSERT_NO_FATAL_FAILURE(Open("FD$=A$", FieldLine(2, 10, 5, 'A')));
  const PixelRect rect = WinRect(ScreenFieldControl(1));
  // The control's rectangle is relative to the window, while the caret position is in screen
  // coordinates, so the corner is converted first.
  const PixelPoint corner = WinClientToScreen(window_, {rect.x + rect.width, rect.y + rect.height});
  ASSERT_EQ(IntVarSet(sysvar::kLastKey, keycode::kTab), 0);
  // Both coordinates share one number, y in the low 16 bits and x in the high 16. With a key as
  // the last input the field's corner is used; with kNone, below, it is the anchor.
  EXPECT_EQ(ScreenCaretRect(), static_cast<uint32_t>(corner.y) | static_cast<uint32_t>(corner.x) << 16);
  ASSERT_EQ(IntVarSet(sysvar::kLastKey, keycode::kNone), 0);
  const PixelPoint anchor = WinAnchor(0);
  EXPECT_EQ(ScreenCaretRect(), static_cast<uint32_t>(anchor.y) | static_cast<uint32_t>(anchor.x) << 16);
}

TEST_F(ScreenUiTest, ScrollingMovesTheControlsWithinTheBarsRange) {
  // A small grid set before Open, with the field down on row 20, gives the window its vertical
  // scroll bar.
  GridSetSize(300, 200, true);
  ASSERT_NO_FATAL_FAILURE(Open("FD$=A$", FieldLine(20, 10, 5, 'A')));
  ASSERT_TRUE(WinScrollBarVisible(window_, 1));
  const PixelPoint range = WinScrollRange(window_, 1);
  // Taken while the bar stands at 0, so each later position can be subtracted from it directly.
  const int top = WinRect(ScreenFieldControl(1)).y;
  // The steps build on each other. A line is 2 units: 0, 2, 4 and back to 2. A line forward at the
  // bottom and a line back at the top change nothing, and the position counts for the thumb
  // request, which goes straight to 7.
  const struct {
    int request;
    int position;
    int expected;
  } steps[] = {
      {scrollreq::kLineForward, 0, 2}, {scrollreq::kLineForward, 0, 4},     {scrollreq::kLineBack, 0, 2},
      {scrollreq::kBottom, 0, range.y}, {scrollreq::kLineForward, 0, range.y}, {scrollreq::kThumb, 7, 7},
      {scrollreq::kTop, 0, 0},         {scrollreq::kLineBack, 0, 0},
  };
  for (const auto& step : steps) {
    ScreenScroll(window_, 1, step.request, step.position);
    EXPECT_EQ(WinScrollPos(window_, 1), step.expected) << step.request;
    EXPECT_EQ(WinRect(ScreenFieldControl(1)).y, top - step.expected) << step.request;
  }
}

// What the after routine was told of the window's kind.
int gAfterKind = -1;
// Answers nothing of its own, so the after routine gets its turn.
ActionResult Idle(int) { return ActionResult::Done(); }
int NotingKind(int kind, int, int) {
  gAfterKind = kind;
  return -1;
}

// The kind a window opens with is the kind its record holds: the controls' indent, the after
// routine and the jump past the lines block (kind 4 only) all go by it.
TEST_F(ScreenUiTest, TheWindowRecordKeepsTheKindItOpenedWith) {
  // Kinds 2 and 3 have bit 2, and 4 and 5 have bit 4, so these are not indented. The jump goes by
  // the kind being exactly 4: kind 5 has the bit too but stays where it is.
  const struct {
    uint16_t kind;
    bool indented;  // neither bit 2 nor bit 4
    bool jumpsPastLines;
  } cases[] = {{0, true, false}, {1, true, false}, {2, false, false}, {3, false, false},
               {4, false, true}, {5, false, false}, {8, true, false}, {9, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    ASSERT_EQ(Build("FD$=A$,B$,C$,D$,E$:BOUNDS$=B$,D$", {FieldAt(1, 10, 'A', 5), FieldAt(2, 10, 'A', 5),
                                                        FieldAt(3, 10, 'A', 5), FieldAt(4, 10, 'A', 5),
                                                        FieldAt(5, 10, 'A', 5)}),
              0);
    const ScreenWindowOpened opened = ScreenWindowOpen(c.kind, 0, ""_t, kNoWindow, 0, 0, nullptr);
    ASSERT_EQ(opened.code, 0);
    ScreenWindowRec* record = ScreenWindowCurrent();
    EXPECT_EQ(record->kind, c.kind);
    ASSERT_EQ(ScreenSetWin(2), 0);
    // A quarter of a cell, but at least one pixel: a cell narrower than 4 would otherwise divide
    // down to 0.
    const int indent = c.indented ? std::max(CellSize().width / 4, 1) : 0;
    EXPECT_EQ(WinRect(ScreenFieldControl(1)).x, ColumnX(10) - indent);

    // Back to -1, which is no window kind, so the check fails if the after routine is not called
    // in this turn.
    gAfterKind = -1;
    ScreenActionSet(Idle, NotingKind, nullptr);
    EXPECT_EQ(ScreenAction(action::kFocusGained), ActionResult::Done());
    EXPECT_EQ(gAfterKind, c.kind);

    record->currentField = 1;
    // Field 1 lies before the block of fields 2 to 4. The jump leads to field 5; without it the
    // answer is the end of the screen and the current field does not move.
    EXPECT_EQ(ScreenActionDefault(action::kAfterLines), ActionResult::Done(c.jumpsPastLines ? 0 : action::kEndOfScreen));
    EXPECT_EQ(ScreenWindowCurrent()->currentField, c.jumpsPastLines ? 5 : 1);

    WinDestroy(opened.window);
    ASSERT_EQ(ScreenWindowClose(-1), 0);
  }
}

TEST_F(ScreenUiTest, TheWindowKindMustBeKnown) {
  ASSERT_EQ(Build("FD$=A$"), 0);
  // An unknown kind is refused with 163, and no window may be left behind.
  EXPECT_EQ(ScreenWindowOpen(12, 0, ""_t, kNoWindow, 0, 0, nullptr).code, 163);
  EXPECT_EQ(WinTop(), kNoWindow);
}

}  // namespace

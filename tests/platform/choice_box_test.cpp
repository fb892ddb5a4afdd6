// The choice window: buttons and list, mouse and keys, the answer, and the owner coming back.
#include <QApplication>
#include <QtTest/QTest>

#include "desktop/prompts.h"
#include "kernel/messages.h"
#include "kernel/value_arrays.h"
#include "platform/choice_window.h"
#include "platform/qt_window.h"
#include "window_fixture.h"

namespace {

using Choice = WindowTest;

const TextRef kReportChoices = "Text Format,Html Format,Trans Format,Save to Compare,Compare to Saved"_t;

QWidget* ChoiceControl(uint16_t id) { return WindowWidget(WinChildById(WinTop(), id)); }

void Key(Qt::Key key) {
  QWidget* target = WindowWidget(WinFocusedChild(WinTop()));
  QTest::keyClick(target ? target : ChoiceControl(kChoiceFirstButtonId), key);
}

TEST_F(Choice, ClickingTheThirdButtonAnswersThree) {
  Soon([] {
    EXPECT_EQ(WinChildren(WinTop()).size(), 5u);
    EXPECT_EQ(WinTextGet(WinTop()), "Report Type");
    QTest::mouseClick(ChoiceControl(kChoiceFirstButtonId + 2), Qt::LeftButton);
  });
  EXPECT_EQ(ChoiceBox("Report Type"_t, kReportChoices, 1), 3);
  EXPECT_EQ(IntVarGet(10), 3);  // _STAT
  EXPECT_EQ(WinTop(), kNoWindow);
}

// Modal on its own: no other window takes input while it is open, window manager or not, and the
// keyboard is in it from the start.
TEST_F(Choice, TheChoiceWindowBlocksTheOthersAndTakesTheFocus) {
  QWidget other;
  other.show();
  Soon([&other] {
    QWidget* choice = WindowWidget(WinTop());
    EXPECT_EQ(QApplication::activeModalWidget(), choice);
    // The offscreen platform activates no window, so the window's own focus widget is asked.
    QWidget* keyboard = choice->focusWidget();
    EXPECT_EQ(keyboard, ChoiceControl(kChoiceFirstButtonId));
    EXPECT_FALSE(other.isActiveWindow());
    QTest::keyClick(keyboard ? keyboard : choice, Qt::Key_Escape);
  });
  EXPECT_EQ(ChoiceBox("Report Type"_t, kReportChoices, 1), 0);
}

TEST_F(Choice, EscapeAnswersZero) {
  Soon([] { Key(Qt::Key_Escape); });
  EXPECT_EQ(ChoiceBox("Report Type"_t, kReportChoices, 1), 0);
  EXPECT_EQ(WinTop(), kNoWindow);
}

TEST_F(Choice, UpAndDownWrapRoundTheButtonsAndEnterTakesTheHighlight) {
  Soon([] {
    Key(Qt::Key_Return);  // nothing highlighted yet: nothing taken
    Key(Qt::Key_Down);    // no highlight: the last
    EXPECT_TRUE(ButtonPushed(WinChildById(WinTop(), kChoiceFirstButtonId + 4)));
    Key(Qt::Key_Down);    // past the last: the first
    EXPECT_TRUE(ButtonPushed(WinChildById(WinTop(), kChoiceFirstButtonId)));
    EXPECT_FALSE(ButtonPushed(WinChildById(WinTop(), kChoiceFirstButtonId + 4)));
    Key(Qt::Key_Up);      // before the first: the last
    Key(Qt::Key_Up);
    Key(Qt::Key_Return);
  });
  EXPECT_EQ(ChoiceBox("Report Type"_t, kReportChoices, 1), 4);
}

TEST_F(Choice, UpWithoutAHighlightTakesTheFirstButton) {
  Soon([] {
    Key(Qt::Key_Up);
    Key(Qt::Key_Return);
  });
  EXPECT_EQ(ChoiceBox("Report Type"_t, kReportChoices, 1), 1);
}

TEST_F(Choice, TheListFormAnswersTheSelectedRowOrTheDoubleClickedOne) {
  Soon([] {
    QWidget* list = ChoiceControl(kChoiceListId);
    ASSERT_NE(list, nullptr);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
  });
  EXPECT_EQ(ChoiceBox("Report Type"_t, kReportChoices, 1 | 2), 2);
}

TEST_F(Choice, TheOwnerIsDisabledMeanwhileAndActiveAgainAfterwards) {
  const WindowHandle owner = WinCreate("KestrionOwner"_t, "owner"_t, 0, 0, 0, 300, 200, ClosingProc);
  Soon([owner] {
    EXPECT_FALSE(WinIsEnabled(owner));
    Key(Qt::Key_Escape);
  });
  EXPECT_EQ(ChoiceBox("Screen type selection"_t, "Basic,Extended"_t, 1 | 4), 0);
  EXPECT_EQ(WinTop(), owner);
  EXPECT_TRUE(WinIsEnabled(owner));
  WinDestroy(owner);
}

TEST_F(Choice, NoTitleOrNoChoices) {
  EXPECT_EQ(ChoiceBox(""_t, kReportChoices, 1), 0xFFFF);
  EXPECT_EQ(ChoiceBox("Title"_t, ""_t, 1), 0);
  EXPECT_EQ(WinTop(), kNoWindow);
}

}  // namespace

// The runtime window registry: stacking order, modal owners, the message loop, procedures and messages.
#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

#include "kernel/text.h"
#include "platform/qt_window.h"
#include "window_fixture.h"

namespace {

using Registry = WindowTest;

// Creating a window also enters it in the registry as the current one, and ClosingProc takes it
// out when it is destroyed. Tests that need no procedure of their own build on this.
WindowHandle MakeWindow(const char* title, uint32_t style = 0) {
  return WinCreate("KestrionTest"_t, StrFromC(title), style, 10, 10, 300, 200, ClosingProc);
}

TEST_F(Registry, RegisteringTheSecondWindowMakesItCurrentAndKeepsTheOrder) {
  const WindowHandle first = MakeWindow("first");
  const WindowHandle second = MakeWindow("second");
  ASSERT_NE(first, kNoWindow);
  EXPECT_EQ(WinTop(), second);
  // A window has the value 0xFFFF until WinRegister gives it another.
  EXPECT_EQ(WinValue(first), 0xFFFF);

  // Registering a window that is already known moves it to the top and sets its value, without a
  // second entry.
  WinRegister(first, 7);
  EXPECT_EQ(WinTop(), first);
  EXPECT_EQ(WinValue(first), 7);
  // WinClose answers whether the registry is now empty: false while second remains, true after it
  // goes, and true again for a window already closed.
  EXPECT_FALSE(WinClose(first));
  EXPECT_EQ(WinTop(), second);
  EXPECT_TRUE(WinClose(second));
  EXPECT_EQ(WinTop(), kNoWindow);
  EXPECT_EQ(WinValue(second), 0xFFFF);
  EXPECT_TRUE(WinClose(second));
  // Closing only removed the registry entries; the windows themselves still exist and have to be
  // destroyed.
  WinDestroy(first);
  WinDestroy(second);
}

TEST_F(Registry, AThirtyThirdWindowStaysOutAndClosingOutOfOrderKeepsTheOthers) {
  // These handles belong to no real window, as the registry only keeps numbers. They fill every
  // record, so 2000 finds no room.
  for (WindowHandle w = 1000; w < 1000 + kWinRecords; ++w) WinRegister(w, 1);
  WinRegister(2000, 1);
  // An index of kWinRecords or more means that the window was not found.
  EXPECT_GE(WinFind(2000), kWinRecords);
  EXPECT_EQ(WinTop(), 1000 + kWinRecords - 1);

  WinClose(1005);  // not the current one
  EXPECT_EQ(WinTop(), 1000 + kWinRecords - 1);
  EXPECT_LT(WinFind(1006), kWinRecords);
  WinRegister(2000, 3);  // the freed record takes it
  // Handle 1005 was in record 5, since the first, 1000, took record 0. The record is reused in
  // place and the others do not shift.
  EXPECT_EQ(WinFind(2000), 5);
  for (WindowHandle top = WinTop(); top != kNoWindow; top = WinTop()) WinClose(top);
}

TEST_F(Registry, AModalWindowDisablesTheCurrentOneUntilItIsDestroyed) {
  const WindowHandle owner = MakeWindow("owner");
  const WindowHandle modal = MakeWindow("modal", ws::kModal);
  EXPECT_FALSE(WinIsEnabled(owner));
  WinDestroy(modal);  // its procedure closes it in the registry, which activates the owner
  EXPECT_EQ(WinTop(), owner);
  EXPECT_TRUE(WinIsEnabled(owner));
  WinDestroy(owner);
}

TEST_F(Registry, WinRunEndsWhenTheLastWindowIsClosed) {
  const WindowHandle first = MakeWindow("first");
  const WindowHandle second = MakeWindow("second");
  // The action is only queued here and runs once WinRun is turning the event loop. The inner Soon
  // leaves the closing of first to a later turn, after second has gone.
  Soon([=] {
    WindowWidget(second)->close();  // the close request's default destroys the window
    Soon([=] { WindowWidget(first)->close(); });
  });
  // Given no window, the loop runs until the registry is empty.
  WinRun(kNoWindow);
  EXPECT_EQ(WinTop(), kNoWindow);
  EXPECT_FALSE(WinExists(first));
  EXPECT_FALSE(WinExists(second));
}

TEST_F(Registry, WinRunForAWindowEndsWhenItIsNoLongerCurrentOrOnQuit) {
  const WindowHandle outer = MakeWindow("outer");
  const WindowHandle inner = MakeWindow("inner");
  Soon([=] { WinDestroy(inner); });
  // Destroying inner makes outer current, which is what ends this loop.
  WinRun(inner);
  EXPECT_EQ(WinTop(), outer);
  EXPECT_TRUE(WinIsEnabled(outer));

  Soon([=] { WinQuit(outer); });
  WinRun(outer);
  EXPECT_EQ(WinTop(), outer);  // a quit ends the loop, not the window
  WinDestroy(outer);
}

// Keeps close requests to itself and counts custom messages.
int gCustom = 0;
// Returning 0 without calling ClosingProc keeps the close request from its default, which would
// destroy the window. Other messages still pass through, so a real destroy leaves the registry as
// usual.
intptr_t Stubborn(const WindowMessage& message) {
  if (message.code == wm::kClose) return 0;
  if (message.code == wm::kUser + 1) return ++gCustom + static_cast<intptr_t>(message.wParam);
  return ClosingProc(message);
}

TEST_F(Registry, ProceduresDecideOnCloseRequestsAndReceiveSentAndPostedMessages) {
  const WindowHandle window = WinCreate("KestrionStubborn"_t, "s"_t, 0, 0, 0, 200, 100, Stubborn);
  gCustom = 0;
  WindowWidget(window)->close();
  EXPECT_TRUE(WinExists(window));
  // A sent message is handled at once and its result returned: the count, now 1, plus the 10
  // passed along.
  EXPECT_EQ(WinSend(window, wm::kUser + 1, 10), 11);
  EXPECT_TRUE(WinPost(window, wm::kUser + 1));
  // The posted message is still waiting, so the count stays at 1 until WinPump dispatches it.
  EXPECT_EQ(gCustom, 1);
  EXPECT_FALSE(WinPump(window));
  EXPECT_EQ(gCustom, 2);
  WinDestroy(window);
  EXPECT_TRUE(WinPump(kNoWindow));  // no window left
}

// A replaced edit procedure that eats "X" and hands everything else on.
WindowProc gEditProc = nullptr;
std::vector<uint32_t> gSeen;
intptr_t NoX(const WindowMessage& message) {
  // The code is recorded before the decision, so messages that are swallowed are counted as well.
  gSeen.push_back(message.code);
  if (message.code == wm::kChar && message.wParam == 'X') return 0;
  return WinCallProc(gEditProc, message);
}

TEST_F(Registry, AReplacedControlProcedureTakesOnlyWhatItHandles) {
  const WindowHandle window = MakeWindow("edit");
  const WindowHandle edit = WinCreateControl(window, kClassEdit, "", ws::kChild | ws::kVisible | ws::kTabStop, 5, 5, 150,
                                             22, 2500);
  gSeen.clear();
  // WinSetProc hands back the procedure it replaces, and NoX needs it to pass messages on.
  gEditProc = WinSetProc(edit, NoX);
  ASSERT_EQ(gEditProc, WinDefaultProc);
  QTest::keyClicks(WindowWidget(edit), "aXb");
  EXPECT_EQ(WinTextGet(edit), "ab");
  // Three keys give three key-downs and three characters. Only the character message of "X" is
  // stopped, which leaves "ab".
  EXPECT_EQ(std::count(gSeen.begin(), gSeen.end(), wm::kKeyDown), 3);
  EXPECT_EQ(std::count(gSeen.begin(), gSeen.end(), wm::kChar), 3);
  EXPECT_EQ(WinChildById(window, 2500), edit);
  EXPECT_EQ(WinParent(edit), window);

  WinDestroyControls(window);
  EXPECT_FALSE(WinExists(edit));
  EXPECT_TRUE(WinChildren(window).empty());
  WinDestroy(window);
}

TEST_F(Registry, ButtonsReportClicksToTheirWindowAsCommands) {
  // The procedure is a plain function pointer, so its lambda cannot capture. A static can be used
  // without capturing, but has to be cleared on each run.
  static std::vector<uint64_t> commands;
  commands.clear();
  const WindowHandle window = WinCreate("KestrionCommands"_t, "c"_t, 0, 0, 0, 200, 100, [](const WindowMessage& m) {
    if (m.code == wm::kCommand) commands.push_back(m.wParam);
    return ClosingProc(m);
  });
  const WindowHandle button = WinCreateControl(window, kClassButton, "Ok", ws::kChild | ws::kVisible, 5, 5, 80, 24, 3100);
  WinShow(0xFFFF);
  QTest::mouseClick(WindowWidget(button), Qt::LeftButton);
  ASSERT_EQ(commands.size(), 1u);
  // The low 16 bits hold the control's number and the bits above them the notification code.
  EXPECT_EQ(commands[0], 3100u | (uint64_t{wn::kClicked} << 16));
  WinDestroy(window);
}

}  // namespace

namespace {

TEST_F(Registry, TheShowStateAsksForAMaximisedWindow) {
  const WindowHandle window = MakeWindow("big");
  // This only stores the state to use; the window appears with the next call, where 0xFFFF applies
  // what was stored.
  WinShow(kShowMaximised);
  EXPECT_FALSE(WinIsVisible(window));
  WinShow(0xFFFF);
  EXPECT_TRUE(WinIsMaximised(window));
  WinShow(1);  // back to 0
  // The window is hidden first, so that the next call shows it afresh with the state reset.
  WinShowWindow(window, ShowMode::Hide);
  WinShow(0xFFFF);
  EXPECT_FALSE(WinIsMaximised(window));
  WinDestroy(window);
}

TEST_F(Registry, ScrollBarsReportTheirNewPositionToTheWindow) {
  static std::vector<std::pair<uint32_t, uint64_t>> scrolls;
  scrolls.clear();
  const WindowHandle window = WinCreate("KestrionScroll"_t, "s"_t, 0, 0, 0, 300, 200, [](const WindowMessage& m) {
    if (m.code == wm::kHScroll || m.code == wm::kVScroll) scrolls.emplace_back(m.code, m.wParam);
    return ClosingProc(m);
  });
  const PixelPoint client = WinClientSize(window);
  WinScrollRangeSet(window, 1, 0, 100);
  WinScrollBarShow(window, 1, true);
  // The bar takes its width from the client area.
  EXPECT_LT(WinClientSize(window).x, client.x);
  WinScrollPosSet(window, 1, 40);
  EXPECT_EQ(WinScrollPos(window, 1), 40);
  // Only the change of position is reported; setting the range and showing the bar add no message.
  ASSERT_EQ(scrolls.size(), 1u);
  EXPECT_EQ(scrolls[0], std::make_pair(wm::kVScroll, uint64_t{40}));
  WinDestroy(window);
}

TEST_F(Registry, ListViewsHoldCellsAndGrowToTheRowSet) {
  const WindowHandle window = MakeWindow("list");
  const WindowHandle view = WinCreateControl(window, kClassListView, "", ws::kChild | ws::kVisible, 0, 0, 280, 180, 3200);
  ListViewColumnAdd(view, "Campo", 100, false);
  ListViewColumnAdd(view, "Long", 50, true);
  // Writing to row 2 of an empty list creates rows 0 to 2, and cells never written read as empty.
  ListViewCellSet(view, 2, 1, "10");
  EXPECT_EQ(ListViewRowCount(view), 3);
  EXPECT_EQ(ListViewCell(view, 2, 1), "10");
  EXPECT_EQ(ListViewCell(view, 0, 0), "");
  EXPECT_EQ(ListViewSelected(view), -1);
  ListViewCellSet(view, 0, 5, "x");  // no such column: nothing changes
  EXPECT_EQ(ListViewRowCount(view), 3);
  ListViewClear(view);
  EXPECT_EQ(ListViewRowCount(view), 0);
  WinDestroy(window);
}

}  // namespace

// window_fixture.h - a fresh kernel and an empty window registry for each window test.
#pragma once

#include <QCoreApplication>
#include <QTimer>
#include <functional>

#include "platform/grid.h"
#include "platform/runtime_windows.h"
#include "support/kernel_fixture.h"

class WindowTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    GridReset();
  }
  // Closes whatever a failed test left open, and lets the toolkit delete it.
  void TearDown() override {
    for (WindowHandle top = WinTop(); top != kNoWindow; top = WinTop()) {
      WinDestroy(top);
      WinClose(top);
    }
    PumpDispatch(false);
    GridReset();
    KernelTest::TearDown();
  }
  // Runs `action` from the message loop of whatever modal loop the test starts next.
  static void Soon(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }
};

// A window procedure for plain test windows: leaves the registry when destroyed.
inline intptr_t ClosingProc(const WindowMessage& message) {
  if (message.code == wm::kDestroy) WinClose(message.window);
  return WinDefaultProc(message);
}

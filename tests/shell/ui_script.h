// ui_script.h - a user's actions on the main window, played one after another from its event loop.
//
// Each step either acts on the main window (it runs only when no earlier step is still running,
// so a step that opened a dialog has seen that dialog close and the window refresh) or acts on an
// open dialog (it runs once a dialog is shown). A script that waits longer than five seconds for
// its next step's moment fails the test and closes every window, so a wrong script cannot hang.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

#include "platform/qt_window.h"
#include "shell/main_window.h"

class UiScript {
 public:
  enum class Where { MainWindow, Dialog };
  struct Step {
    Where where;
    std::function<void()> action;
  };

  explicit UiScript(std::deque<Step> steps) : steps_(std::move(steps)) {
    waiting_.start();
    Schedule();
  }
  bool finished() const { return steps_.empty(); }

  // The dialog window shown now over the main window, or null.
  static QWidget* OpenDialog() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() && WindowTableHandleOf(top) != kNoWindow && top != WindowWidget(CKestrionDlg::Window()))
        return top;
    return nullptr;
  }

 private:
  // A new timer for every tick: a timer does not fire again inside its own handler, and a step's
  // dialog runs its loop inside that handler.
  void Schedule() { QTimer::singleShot(5, &context_, [this] { Tick(); }); }

  void Tick() {
    if (steps_.empty()) return;
    Schedule();
    const Step& next = steps_.front();
    const bool ready = next.where == Where::Dialog ? OpenDialog() != nullptr : depth_ == 0 && !OpenDialog();
    if (!ready) {
      if (waiting_.elapsed() > 5000) GiveUp();
      return;
    }
    std::function<void()> action = std::move(steps_.front().action);
    steps_.pop_front();
    ++depth_;
    action();
    --depth_;
    waiting_.restart();
  }
  void GiveUp() {
    ADD_FAILURE() << "the script waited too long for step " << steps_.size() << " from the end";
    steps_.clear();
    for (QWidget* top : QApplication::topLevelWidgets()) {
      const WindowHandle handle = WindowTableHandleOf(top);
      if (handle != kNoWindow) WinDestroy(handle);
    }
  }

  std::deque<Step> steps_;
  QObject context_;
  QElapsedTimer waiting_;
  int depth_ = 0;
};

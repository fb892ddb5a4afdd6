// main_window_fixture.h - the main window on copies of the demo application, with scripted dialogs
// and recording viewers, driven as a user would drive it.
#pragma once

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QContextMenuEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "definitions/dictionary.h"
#include "designers/designer_state.h"
#include "designers/list_views.h"
#include "kernel/env_table.h"
#include "kernel/text.h"
#include "os/scripted_dialogs.h"
#include "platform/qt_window.h"
#include "shell/main_window.h"
#include "support/kernel_fixture.h"
#include "support/scratch_folder.h"
#include "ui_script.h"

class MainWindowTest : public KernelTest {
 protected:
  using Where = UiScript::Where;

  void SetUp() override {
    KernelTest::SetUp();
    (void)DictClear();
    for (const char* name : {"ABDICC.DAT", "ABREL.DAT", "ABPANT.PPN", "ABPANT.PAN"})
      std::filesystem::copy_file(std::string(KESTRION_SOURCE_DIR) + "/examples/demo/" + name, scratch_.native(name));
    std::filesystem::create_directory(scratch_.native("tmp"));
    setenv("TMPDIR", scratch_.native("tmp").c_str(), 1);
    for (const char* kind : {"text", "html"}) {
      const std::string viewer = scratch_.native(std::string(kind) + "-viewer");
      std::ofstream(viewer) << "#!/bin/sh\necho \"$1\" >> \"" << scratch_.native("viewed-" + std::string(kind)) << "\"\n";
      std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
    }
    setenv("KESTRION_TEXT_VIEWER", scratch_.native("text-viewer").c_str(), 1);
    setenv("KESTRION_HTML_VIEWER", scratch_.native("html-viewer").c_str(), 1);
    home_ = std::filesystem::current_path();
    std::filesystem::current_path(scratch_.path());
    // Input is never waiting in a test; the toolkit's discarding would run the script's timers.
    DialogHost quiet = DialogHostCurrent();
    quiet.discardPendingInput = [] {};
    outerHost_ = DialogHostInstall(quiet);
  }

  void TearDown() override {
    DialogHostInstall(outerHost_);
    std::filesystem::current_path(home_);
    for (const char* name : {"TMPDIR", "KESTRION_TEXT_VIEWER", "KESTRION_HTML_VIEWER"}) unsetenv(name);
    QApplication::processEvents();
    (void)DictClear();
    KernelTest::TearDown();
  }

  // The command line as the process would have stored it.
  static void CommandLine(const std::string& arguments) {
    const std::string line = "kestrion " + arguments;
    ASSERT_EQ(EnvSet(env::kAppGroup, env::kCommandLine, TextRef(line.data(), static_cast<uint16_t>(line.size()))), 0);
  }

  // Runs the main window with the script; answers what DoModal answered.
  bool Run(std::deque<UiScript::Step> steps) {
    UiScript script(std::move(steps));
    CKestrionDlg window;
    const bool shown = window.DoModal();
    EXPECT_TRUE(script.finished()) << "the window closed before the script ended";
    return shown;
  }

  static QWidget* Main() { return WindowWidget(CKestrionDlg::Window()); }
  static QTreeWidget* List(uint16_t index) { return qobject_cast<QTreeWidget*>(WindowWidget(ListViewOf(index))); }
  static std::vector<std::string> Column(uint16_t index, int column) {
    std::vector<std::string> cells;
    for (int row = 0; row < ListViewRowCount(ListViewOf(index)); ++row) cells.push_back(ListViewCell(ListViewOf(index), row, column));
    return cells;
  }
  static QPoint RowCentre(uint16_t index, int row) {
    return List(index)->visualItemRect(List(index)->topLevelItem(row)).center();
  }
  // Press, release, double click, release: the order the window system delivers them in.
  static void DoubleClick(uint16_t index, int row) {
    QWidget* viewport = List(index)->viewport();
    const QPoint at = RowCentre(index, row);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    for (QEvent::Type type : {QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
      QApplication::sendEvent(viewport, &event);
    }
  }
  // A right click as the window system reports it: the button, then the context menu request.
  static void RightClick(uint16_t index, QPoint at) {
    QWidget* viewport = List(index)->viewport();
    QTest::mouseClick(viewport, Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
  }
  static void RightClickRow(uint16_t index, int row) { RightClick(index, RowCentre(index, row)); }
  // The menu item, found by the captions the user reads.
  static QAction* MenuItem(const QString& menu, const QString& item) {
    for (QMenu* found : Main()->findChildren<QMenu*>())
      if (found->title() == menu)
        for (QAction* action : found->actions())
          if (action->text() == item) return action;
    return nullptr;
  }
  static void Choose(const QString& menu, const QString& item) {
    QAction* action = MenuItem(menu, item);
    ASSERT_NE(action, nullptr) << menu.toStdString() << " " << item.toStdString();
    action->trigger();
  }
  static void CloseMain() { Main()->close(); }
  // The n-th edit of the open dialog, in tab order.
  static QLineEdit* DialogEdit(int n) {
    QWidget* dialog = UiScript::OpenDialog();
    return dialog ? dialog->findChildren<QLineEdit*>().value(n) : nullptr;
  }
  static void Type(int edit, const QString& text) {
    DialogEdit(edit)->selectAll();
    QTest::keyClicks(DialogEdit(edit), text);
  }
  static void Enter() { QTest::keyClick(DialogEdit(0), Qt::Key_Return); }

  // The lines a recording viewer was given (waits for it, as viewers start without being waited for).
  std::vector<std::string> Viewed(const std::string& kind, size_t expected) const {
    std::vector<std::string> lines;
    for (int tries = 0; tries < 200; ++tries) {
      lines.clear();
      std::ifstream in(scratch_.native("viewed-" + kind));
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      if (lines.size() >= expected) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return lines;
  }

  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  ScratchFolder scratch_;
  ScriptedDialogs dialogs_;

 private:
  std::filesystem::path home_;
  DialogHost outerHost_;
};

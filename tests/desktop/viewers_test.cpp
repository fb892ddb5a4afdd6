// Viewers: the settings name the programs, xdg-open stands in otherwise, a missing one is a code.
#include "desktop/viewers.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "os/dialog_host.h"
#include "os/native_path.h"
#include "os/process.h"
#include "os/scripted_dialogs.h"
#include "support/kernel_fixture.h"

namespace {

// A folder holding a fake viewer that writes its argument count and arguments to a file.
class ViewersTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    char pattern[] = "/tmp/kestrion-viewers-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    viewer_ = folder_ + "/fake viewer";
    std::ofstream(viewer_) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"$(dirname \"$0\")/seen.tmp\"\n"
                              "mv \"$(dirname \"$0\")/seen.tmp\" \"$(dirname \"$0\")/seen\"\n";
    chmod(viewer_.c_str(), 0755);
  }
  void TearDown() override {
    unsetenv("KESTRION_TEXT_VIEWER");
    std::filesystem::remove_all(folder_);
    KernelTest::TearDown();
  }
  // What the fake viewer saw, once it has run (empty when it never did).
  std::string Seen() {
    const std::string seen = folder_ + "/seen";
    for (int tries = 0; tries < 200 && access(seen.c_str(), F_OK) != 0; ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::stringstream text;
    text << std::ifstream(seen).rdbuf();
    return text.str();
  }
  std::string folder_;
  std::string viewer_;
};

TEST_F(ViewersTest, SettingNamesTheViewerProgram) {
  setenv("KESTRION_TEXT_VIEWER", viewer_.c_str(), 1);
  EXPECT_EQ(Bytes(ViewerCommand(1)), RuntimePath(viewer_));
  EXPECT_EQ(Bytes(ViewerCommand(0)), "");
  EXPECT_EQ(Bytes(ViewerCommand(6)), "");
}

TEST_F(ViewersTest, ViewerGetsTheFileAsOneArgument) {
  setenv("KESTRION_TEXT_VIEWER", viewer_.c_str(), 1);
  const std::string file = RuntimePath(folder_ + "/my report; \"v1\".txt");
  EXPECT_EQ(ViewerOpen(1, StrFromC(file.c_str())), 0);
  EXPECT_EQ(Seen(), "1|" + folder_ + "/my report; \"v1\".txt|");
}

TEST_F(ViewersTest, MissingViewerIsAClearCode) {
  setenv("KESTRION_TEXT_VIEWER", "kestrion-no-such-viewer", 1);
  EXPECT_EQ(Bytes(ViewerCommand(1)), "");
  EXPECT_EQ(ViewerOpen(1, "x.txt"_t), rc::kChildExecError);
  EXPECT_EQ(ErrorLast().code, rc::kChildExecError);
  EXPECT_EQ(Bytes(ErrorDetailText()), "No program could show x.txt: kestrion-no-such-viewer (KESTRION_TEXT_VIEWER) is not installed");
}

// Stands in for the window layer: follows the program until it ends, then tells its status.
void FollowToTheEnd(int pid, std::function<void(int status)> ended) {
  int status = 0;
  while (!OsProcessEnded(pid, status)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ended(status);
}

// The desktop opener starts, finds no program for the file and fails: the user is told in a box
// naming the opener, the file and the status. A viewer that shows the file says nothing.
TEST_F(ViewersTest, AViewerThatFailsAfterStartingIsShownInABox) {
  DialogHost following = DialogHostCurrent();
  following.followProgram = FollowToTheEnd;
  const DialogHost outer = DialogHostInstall(following);
  ScriptedDialogs dialogs;
  dialogs.AnswerBox(BoxAnswer::Ok);
  const std::string file = RuntimePath(folder_ + "/report.txt");

  setenv("KESTRION_TEXT_VIEWER", viewer_.c_str(), 1);
  EXPECT_EQ(ViewerOpen(1, StrFromC(file.c_str())), 0);
  EXPECT_TRUE(dialogs.asked().empty());

  const std::string failing = folder_ + "/failing-viewer";
  std::ofstream(failing) << "#!/bin/sh\nexit 3\n";
  chmod(failing.c_str(), 0755);
  setenv("KESTRION_TEXT_VIEWER", failing.c_str(), 1);
  EXPECT_EQ(ViewerOpen(1, StrFromC(file.c_str())), 0);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].text, "Error CHILDEXECERROR(ExecRunTime): No program could show " + folder_ + "/report.txt: " + failing +
                                          " ended with exit status 3");
  EXPECT_EQ(ErrorLast().code, rc::kChildExecError);
  DialogHostInstall(outer);
}

TEST_F(ViewersTest, WithoutSettingsTheDesktopOpenerIsTheViewer) {
  // xdg-open is looked for in PATH: a folder holding one stands in for the system's.
  const std::string opener = folder_ + "/xdg-open";
  std::ofstream(opener) << "#!/bin/sh\n";
  chmod(opener.c_str(), 0755);
  const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", folder_.c_str(), 1);
  for (uint16_t viewer = 1; viewer <= 5; ++viewer)
    EXPECT_EQ(Bytes(ViewerCommand(viewer)), RuntimePath(opener)) << viewer;
  setenv("PATH", "/kestrion-nowhere", 1);
  EXPECT_EQ(ViewerOpen(2, "x.html"_t), rc::kChildExecError);
  EXPECT_EQ(Bytes(ErrorDetailText()), "No program could show x.html: xdg-open (KESTRION_HTML_VIEWER) is not installed");
  setenv("PATH", oldPath.c_str(), 1);
}

}  // namespace

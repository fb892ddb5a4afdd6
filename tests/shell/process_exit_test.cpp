// The real designer program started on the offscreen platform, its window closed by a termination
// request (handled as the close button), and its exit status read: a clean end is status 0, on
// every way out (the named file's window closed, the start-up folder choice cancelled, a start-up
// error box dismissed and the window shown after it closed, a screen's preview opened at start
// by PREVIEW=n closed before the designer).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "designer_process.h"
#include "support/scratch_folder.h"

namespace {

std::string DemoFile(const std::string& name) {
  std::ifstream in(std::string(KESTRION_SOURCE_DIR) + "/examples/demo/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Starts the designer in `folder` with the arguments, asks it to close once it listens, and answers
// its wait status; -1 when it did not end in time (it is then killed).
int RunAndClose(const std::string& folder, const std::vector<std::string>& arguments) {
  const pid_t pid = designer_process::Start(folder, arguments, folder);
  return pid == -1 ? -1 : designer_process::Close(pid);
}

struct ExitCase {
  const char* name;
  bool namesFile;  // the demo dictionary on the command line; otherwise the folder choice is asked
  const char* option = nullptr;  // one more argument
};

// Test names and failures show the case by name rather than its bytes.
void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }

class ProcessExitTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ProcessExitTest, EndsWithStatusZero) {
  ScratchFolder scratch;
  for (const char* name : {"ABDICC.DAT", "ABREL.DAT"})
    std::filesystem::copy_file(std::string(KESTRION_SOURCE_DIR) + "/examples/demo/" + name, scratch.native(name));
  std::vector<std::string> arguments;
  if (GetParam().namesFile) arguments.push_back(scratch.native("ABDICC.DAT"));
  if (GetParam().option) arguments.push_back(GetParam().option);
  const int status = RunAndClose(scratch.path(), arguments);
  ASSERT_NE(status, -1) << "the designer did not end after its window was closed";
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(scratch.read("ABDICC.DAT"), DemoFile("ABDICC.DAT")) << "closing an unchanged structure writes nothing";
}

INSTANTIATE_TEST_SUITE_P(WaysOut, ProcessExitTest,
                         ::testing::Values(ExitCase{"WindowClosed", true}, ExitCase{"FolderChoiceCancelled", false},
                                           // the database cannot be opened: a box before the window
                                           ExitCase{"StartupBoxDismissed", true, "DATABASE='/nonexistent/kestrion/v.db'"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The demo's first screen previewed at start (PREVIEW=1). Its first field's assignment writes a
// file when the preview evaluates it, which tells the test that the preview is open; then the
// termination request closes the preview (as Esc does), the designer waiting for it, and the
// designer after it.
TEST(ProcessPreviewTest, ThePreviewOpenedAtStartClosesBeforeTheDesignerWithStatusZero) {
  ScratchFolder scratch;
  for (const char* name : {"ABDICC.DAT", "ABREL.DAT", "ABPANT.PAN"}) scratch.write(name, DemoFile(name));
  scratch.write("ABPANT.PPN", DemoFile("ABPANT.PPN") + " 1 ASSIGN$=WRITE('opened.txt';-3;'x')\r\n");
  const pid_t pid = designer_process::Start(scratch.path(), {scratch.native("ABPANT.PAN"), "PREVIEW=1"}, scratch.path());
  ASSERT_NE(pid, -1);
  const bool opened = designer_process::WaitFor([&] { return std::filesystem::exists(scratch.native("opened.txt")); });
  const int status = designer_process::Close(pid);
  ASSERT_TRUE(opened) << "the preview did not open";
  ASSERT_NE(status, -1) << "the designer did not end after its windows were closed";
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(scratch.read("ABPANT.PAN"), DemoFile("ABPANT.PAN")) << "the preview writes nothing";
}

}  // namespace

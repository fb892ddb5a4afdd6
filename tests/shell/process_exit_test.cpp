// The real designer program started on the offscreen platform, its window closed by a termination
// request (handled as the close button), and its exit status read: a clean end is status 0, on
// every way out (the named file's window closed, the start-up folder choice cancelled).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/scratch_folder.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 60s;  // a sanitizer build on a busy machine starts slowly

// True once the process has its own handler for SIGTERM (its "SigCgt" mask holds the signal).
bool CatchesTerminate(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigCgt:", 0) != 0) continue;
    const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
    return (mask >> (SIGTERM - 1)) & 1;
  }
  return false;
}

// Starts the designer in `folder` with the arguments, asks it to close once it listens, and answers
// its wait status; -1 when it did not end in time (it is then killed).
int RunAndClose(const std::string& folder, const std::vector<std::string>& arguments) {
  const std::string program = std::string(KESTRION_BINARY_DIR) + "/app/kestrion";
  std::vector<std::string> items{program};
  items.insert(items.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& item : items) argv.push_back(item.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables{"QT_QPA_PLATFORM=offscreen", "TMPDIR=" + folder};
  for (char** entry = environ; *entry; ++entry) {
    const std::string variable(*entry);
    if (variable.rfind("QT_QPA_PLATFORM=", 0) != 0 && variable.rfind("TMPDIR=", 0) != 0) variables.push_back(variable);
  }
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  int status = 0;
  bool asked = false;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    if (!asked && CatchesTerminate(pid)) asked = kill(pid, SIGTERM) == 0;
    std::this_thread::sleep_for(20ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

struct ExitCase {
  const char* name;
  bool namesFile;  // the demo dictionary on the command line; otherwise the folder choice is asked
};

class ProcessExitTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ProcessExitTest, EndsWithStatusZero) {
  ScratchFolder scratch;
  for (const char* name : {"ABDICC.DAT", "ABREL.DAT"})
    std::filesystem::copy_file(std::string(KESTRION_SOURCE_DIR) + "/examples/demo/" + name, scratch.native(name));
  std::vector<std::string> arguments;
  if (GetParam().namesFile) arguments.push_back(scratch.native("ABDICC.DAT"));
  const int status = RunAndClose(scratch.path(), arguments);
  ASSERT_NE(status, -1) << "the designer did not end after its window was closed";
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(scratch.read("ABDICC.DAT"), [] {
    std::ifstream in(std::string(KESTRION_SOURCE_DIR) + "/examples/demo/ABDICC.DAT", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }()) << "closing an unchanged structure writes nothing";
}

INSTANTIATE_TEST_SUITE_P(WaysOut, ProcessExitTest,
                         ::testing::Values(ExitCase{"WindowClosed", true}, ExitCase{"FolderChoiceCancelled", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

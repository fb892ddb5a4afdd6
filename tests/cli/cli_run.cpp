// cli_run.cpp - the built kestrion-cli started with posix_spawn, its output gathered from files.
#include "cli/cli_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

// Starts a program without a shell, waits for it and returns its exit status with what it wrote.
// Both output streams go to temporary files, so a program with much output cannot block on a full
// pipe while the test waits. The child inherits this process's environment and, when asked for, a
// lowered stack limit.
extern char** environ;

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

namespace {

// Lowers the stack limit that programs started meanwhile inherit, and puts it back at the end.
class StackLimit {
 public:
  explicit StackLimit(unsigned long bytes) {
    // With no limit asked for, or none readable, set_ stays false and the destructor changes
    // nothing.
    if (bytes == 0 || getrlimit(RLIMIT_STACK, &saved_) != 0) return;
    rlimit lowered = saved_;
    // Only the soft limit drops. The hard one stays, so that even an ordinary user can raise the
    // soft limit again.
    lowered.rlim_cur = bytes;
    set_ = setrlimit(RLIMIT_STACK, &lowered) == 0;
  }
  ~StackLimit() {
    if (set_) setrlimit(RLIMIT_STACK, &saved_);
  }
  StackLimit(const StackLimit&) = delete;
  StackLimit& operator=(const StackLimit&) = delete;

 private:
  rlimit saved_{};
  bool set_ = false;
};

}  // namespace

CliRun RunCli(const std::vector<std::string>& args, const CliSetting& setting) {
  const std::string program = setting.program.empty() ? std::string(KESTRION_BINARY_DIR) + "/app/kestrion-cli" : setting.program;
  // The process id keeps test programs running side by side apart. Calls within one process reuse
  // the same names and must not overlap.
  const std::string base = ::testing::TempDir() + "kestrion_cli_run_" + std::to_string(getpid());
  const std::string outPath = base + ".out", errPath = base + ".err";
  // The user nobody, and the program that starts another with that user's ids only.
  static const std::vector<std::string> kAsNobody = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
  const bool asNobody = setting.unprivileged && ::geteuid() == 0;
  // Holds bare pointers into program, args and the static list, all of which outlive the spawn.
  std::vector<char*> argv;
  if (asNobody)
    for (const std::string& a : kAsNobody) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (setting.outputTo.empty())
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  else
    posix_spawn_file_actions_addopen(&actions, 1, setting.outputTo.c_str(), O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Actions run in the order added, so a relative output path is opened from the test's folder
  // before this change.
  if (!setting.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, setting.folder.c_str());
  CliRun run;
  pid_t pid = 0;
  const StackLimit limit(setting.stackBytes);
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(spawned, 0) << program;
  // The status is still -1, the same value a program ended by a signal gets.
  if (spawned != 0) return run;
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  // Empty when outputTo is set, since the capture file was then never made.
  run.out = ReadFileBytes(outPath);
  run.err = ReadFileBytes(errPath);
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  return run;
}

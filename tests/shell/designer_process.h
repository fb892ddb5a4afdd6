// designer_process.h - the real designer program started on the offscreen platform in a folder of
// its own (also its TEMP folder), and closed by a termination request, which it handles as the
// close button.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace designer_process {

using namespace std::chrono_literals;

inline constexpr auto kPatience = 60s;  // a sanitizer build on a busy machine starts slowly

// True once the process has its own handler for SIGTERM (its "SigCgt" mask holds the signal).
inline bool CatchesTerminate(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigCgt:", 0) != 0) continue;
    const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
    return (mask >> (SIGTERM - 1)) & 1;
  }
  return false;
}

// Starts the designer (or another program of app/, by its name) in `folder` with the arguments and
// TEMP in `temp`; its process number, or -1 when it could not be started.
inline pid_t Start(const std::string& folder, const std::vector<std::string>& arguments, const std::string& temp,
                   const std::string& name = "kestrion") {
  const std::string program = std::string(KESTRION_BINARY_DIR) + "/app/" + name;
  std::vector<std::string> items{program};
  items.insert(items.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& item : items) argv.push_back(item.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables{"QT_QPA_PLATFORM=offscreen", "TMPDIR=" + temp};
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
  return spawned == 0 ? pid : -1;
}

// Waits until `ready` holds or the patience runs out; false on the latter.
template <typename Ready>
bool WaitFor(Ready ready) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    if (ready()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

// Asks the started designer to close once it listens and answers its wait status; -1 when it did
// not end in time (it is then killed).
inline int Close(pid_t pid) {
  int status = 0;
  bool asked = false;
  const bool ended = WaitFor([&] {
    if (waitpid(pid, &status, WNOHANG) == pid) return true;
    if (!asked && CatchesTerminate(pid)) asked = kill(pid, SIGTERM) == 0;
    return false;
  });
  if (ended) return status;
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

}  // namespace designer_process

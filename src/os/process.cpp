// process.cpp - posix_spawn starts, detached or with their output drained through a pipe.
#include "os/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace {

// How long one wait for output lasts before the program's state is looked at again.
constexpr int kPollMilliseconds = 50;

// Programs started without waiting; reaped once they have ended.
std::vector<pid_t> gDetached;

void ReapDetached() {
  std::erase_if(gDetached, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void WaitFor(pid_t pid) {
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The argument vector as execve wants it: pointers into `argv`, then a null.
std::vector<char*> ArgPointers(const std::vector<std::string>& argv) {
  std::vector<char*> pointers;
  pointers.reserve(argv.size() + 1);
  for (const std::string& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// Owns the spawn file actions for the length of one start.
class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

bool Spawn(pid_t& pid, const std::vector<std::string>& argv, SpawnActions& actions) {
  if (argv.empty() || argv[0].empty()) return false;
  std::vector<char*> pointers = ArgPointers(argv);
  return posix_spawnp(&pid, pointers[0], actions.get(), nullptr, pointers.data(), environ) == 0;
}

// Both ends of a pipe, closed on exec so that only the copies given to the child survive in it.
struct Pipe {
  int read = -1;
  int write = -1;
  bool Open() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    read = ends[0];
    write = ends[1];
    return true;
  }
  static void Close(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  ~Pipe() {
    Close(read);
    Close(write);
  }
};

}  // namespace

std::string OsFindProgram(std::string_view program) {
  if (program.empty()) return {};
  std::string name(program);
  if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : std::string();
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    size_t colon = folders.find(':');
    std::string_view folder = folders.substr(0, colon);
    std::string candidate = (folder.empty() ? std::string(".") : std::string(folder)) + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
    if (colon == std::string_view::npos) return {};
    folders.remove_prefix(colon + 1);
  }
}

OsProcessError OsProcessStart(const std::vector<std::string>& argv) {
  int pid = 0;
  const OsProcessError error = OsProcessStartFollowed(argv, pid);
  if (error == OsProcessError::None) OsProcessDetach(pid);
  return error;
}

OsProcessError OsProcessStartFollowed(const std::vector<std::string>& argv, int& pid) {
  ReapDetached();
  SpawnActions actions;
  posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t started = 0;
  if (!Spawn(started, argv, actions)) return OsProcessError::Spawn;
  pid = started;
  return OsProcessError::None;
}

bool OsProcessEnded(int pid, int& status) {
  int raw = 0;
  pid_t reaped;
  while ((reaped = waitpid(pid, &raw, WNOHANG)) < 0 && errno == EINTR) {
  }
  if (reaped != pid) return false;
  status = WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : WEXITSTATUS(raw);
  return true;
}

void OsProcessDetach(int pid) { gDetached.push_back(pid); }

OsRunOutcome OsProcessRun(const std::vector<std::string>& argv, const OsOutputSink& sink) {
  OsRunOutcome outcome;
  Pipe input;
  Pipe output;
  if (!input.Open() || !output.Open()) {
    outcome.error = OsProcessError::Pipe;
    return outcome;
  }
  SpawnActions actions;
  posix_spawn_file_actions_adddup2(actions.get(), input.read, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(actions.get(), output.write, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(actions.get(), output.write, STDERR_FILENO);
  pid_t pid = 0;
  if (!Spawn(pid, argv, actions)) {
    outcome.error = OsProcessError::Spawn;
    return outcome;
  }
  // The program reads an empty input, and our copy of the output's write end must go so that the
  // pipe reports its end once the program (and anything it handed the pipe to) has closed it.
  Pipe::Close(input.read);
  Pipe::Close(input.write);
  Pipe::Close(output.write);

  char buffer[kOsChunkSize];
  bool ended = false;
  while (true) {
    pollfd waiting{output.read, POLLIN, 0};
    int ready = poll(&waiting, 1, ended ? 0 : kPollMilliseconds);
    if (ready < 0 && errno == EINTR) continue;
    if (ready > 0) {
      ssize_t got = read(output.read, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got > 0) {
        outcome.stoppedBy = sink(std::string_view(buffer, static_cast<size_t>(got)));
        if (outcome.stoppedBy != 0) {
          if (!ended) kill(pid, SIGKILL);  // once reaped, the number may already name another process
          break;
        }
        continue;
      }
      break;  // end of the output, or a read failure: nothing more will come
    }
    if (ended || ready < 0) break;
    ended = waitpid(pid, nullptr, WNOHANG) == pid;
  }
  if (!ended) WaitFor(pid);
  return outcome;
}

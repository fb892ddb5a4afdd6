// process.h - starting external programs on POSIX: detached starts and runs with captured output.
//
// Programs are always started from an argument vector with posix_spawn, never through a shell, so
// every argument reaches the program as one word whatever blanks, quotes or semicolons it holds.
// Arguments and program names are the system's file-name encoding (UTF-8); callers convert.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What went wrong before the program could run.
enum class OsProcessError {
  None = 0,
  Pipe,   // the pipes could not be made
  Spawn,  // the program could not be started (missing, not executable, empty vector)
};

// The end of a captured run.
struct OsRunOutcome {
  OsProcessError error = OsProcessError::None;
  int stoppedBy = 0;  // the sink's non-zero answer that ended the run early, else 0
};

// Receives one chunk of a program's output (at most kOsChunkSize bytes); a non-zero answer stops
// the run, and the program is then killed.
using OsOutputSink = std::function<int(std::string_view chunk)>;
inline constexpr size_t kOsChunkSize = 1024;

// The full path of `program`: a name holding a "/" is taken as it is when it is an executable file;
// a bare name is searched in the folders of PATH. Empty when no executable is found.
std::string OsFindProgram(std::string_view program);

// Starts argv[0] (searched in PATH when it holds no "/") with the given arguments and does not wait.
// The program's standard input is /dev/null; its output goes where the caller's goes. Programs that
// have ended since earlier calls are reaped here, so that detached starts leave no zombies behind.
OsProcessError OsProcessStart(const std::vector<std::string>& argv);

// Starts argv[0] as OsProcessStart does, but leaves the program to the caller, who learns of its end
// with OsProcessEnded, or hands it back with OsProcessDetach to be reaped as any detached start.
OsProcessError OsProcessStartFollowed(const std::vector<std::string>& argv, int& pid);
// True once the followed program `pid` has ended, reaped, with `status` its exit status (128 plus
// the signal's number when a signal ended it); false while it runs.
bool OsProcessEnded(int pid, int& status);
// Stops following `pid`: once it has ended, a later start reaps it.
void OsProcessDetach(int pid);

// Runs argv[0] as OsProcessStart does, with standard input an empty pipe and standard output and
// standard error one pipe whose bytes go to `sink` in chunks, until the program has ended and what
// it wrote is drained. A program that leaves its output open to a background child ends the run
// when it ends itself. The program's exit status is not reported.
OsRunOutcome OsProcessRun(const std::vector<std::string>& argv, const OsOutputSink& sink);

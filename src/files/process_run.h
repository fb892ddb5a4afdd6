// process_run.h - running external programs from the runtime: detached starts and captured runs.
//
// A command is an argument vector, built word by word, never a command line that a shell would
// take apart: a file name with blanks, quotes or ";" reaches the program as one argument.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kernel/text_ref.h"

// An external program and its arguments, in the system's form.
class ProcessCommand {
 public:
  // Appends a plain word (Windows-1252, passed on as the system's UTF-8).
  ProcessCommand& Word(TextRef text);
  // Appends a file name given as a runtime path (converted to the system's path form). A relative
  // name that begins with "-" gets "./" in front, so that no program takes it for an option.
  ProcessCommand& Path(TextRef path);
  const std::vector<std::string>& argv() const { return argv_; }
  // The program's name as given (Windows-1252), for the error detail.
  TextRef ProgramText() const;

 private:
  std::vector<std::string> argv_;
  std::string program_;
};

// Receives one chunk (at most 1024 bytes, valid for the call) of a program's output; a non-zero
// answer ends the run with that value.
using ProcessOutputHandler = ResultCode (*)(void* context, TextRef chunk);

// Starts the program without waiting. 0, or 164 when it cannot be started (noted, with the
// program's name appended to the error detail).
[[nodiscard]] ResultCode ProcessStart(const ProcessCommand& command);

// Starts the program as ProcessStart does. Where the window layer follows programs, `failed` is
// called later, from the event loop, with the exit status of a program that ends with a non-zero
// status within a few seconds; elsewhere the program is not followed.
[[nodiscard]] ResultCode ProcessStartFollowed(const ProcessCommand& command, std::function<void(int status)> failed);

// Runs the program with an empty standard input and hands its standard output and standard error to
// `handler` until it has ended and its output is drained. 0; the handler's non-zero answer;
// 141 when the pipes cannot be made; 164 when the program cannot be started (both noted). The
// program's exit status is not reported.
[[nodiscard]] ResultCode ProcessRun(const ProcessCommand& command, void* context, ProcessOutputHandler handler);

// Runs the program with its output appended to a new temporary file (TempPath "txt"), which exists,
// empty, even when the program writes nothing. The file's name as a new accumulator, or a code
// (the run's, or the file's when it cannot be written).
TextRef ProcessRunToFile(const ProcessCommand& command);

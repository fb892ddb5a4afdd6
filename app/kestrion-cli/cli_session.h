// cli_session.h - what the subcommands share: the runtime for one run, failures printed as the
// runtime's error texts, and results written to standard output or a file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/text_ref.h"
#include "os/file_replace.h"

// Whether a runtime starts the data-file engine its options choose (see data_engine_start.h).
enum class CliDataEngine : uint8_t { kStart, kNone };

// The runtime started for one subcommand (the designer's start-up sequence, the command line kept
// in slot (0, 1)) and stopped at the end of the scope. The command line kept is the program and its
// arguments as given, unless `commandLine` names another. The data-file engine its options choose is
// started with it (a failure to reach the database is reported) unless `engine` says kNone.
class CliRuntime {
 public:
  CliRuntime(int argc, char** argv, const std::string* commandLine = nullptr, CliDataEngine engine = CliDataEngine::kStart);
  ~CliRuntime();
  CliRuntime(const CliRuntime&) = delete;
  CliRuntime& operator=(const CliRuntime&) = delete;
  // 0 when the runtime is up, else the start-up's failure (already reported).
  [[nodiscard]] ResultCode failed() const { return failed_; }
  // The exit status once the runtime is stopped: `status`, or 1 when shut-down found memory held.
  int Finish(int status);

 private:
  ResultCode failed_ = 0;
  bool stopped_ = false;
};

inline TextRef CliText(const std::string& s) { return TextRef(s.data(), static_cast<uint16_t>(s.size())); }

// Prints the error text of `code` (with the noted module and detail) on standard error and
// answers the failure exit status.
int CliFailure(ResultCode code);

// `status`, or the failure status with a line on standard error when what was written to standard
// output did not all reach it (a full disk, a closed pipe).
int CliOutputFinish(int status);

// Where a result goes: standard output, or the file -o names (as given), replaced as a whole once
// every byte is written (a device or FIFO written into) as every save is.
class CliResultSink {
 public:
  explicit CliResultSink(const std::string& outPath);
  CliResultSink(const CliResultSink&) = delete;
  CliResultSink& operator=(const CliResultSink&) = delete;

  void Write(const char* bytes, size_t length);
  // Gives up the result: nothing more is written and Close answers `code`.
  void Fail(ResultCode code);
  // The first failure so far, 0 when none.
  [[nodiscard]] ResultCode failed() const { return failed_; }
  // 0, or the failure's code (a failed replacement leaves the old file as it was; an uncommitted
  // one abandons itself).
  [[nodiscard]] ResultCode Close();

 private:
  ResultCode WriteFailed(int error);

  std::string outPath_;
  FILE* stream_ = nullptr;
  OsReplacement replacement_;
  ResultCode failed_ = 0;
};

// Writes `text` to standard output, or to the file `outPath` (as given on the command line) when
// one is given (an empty text makes an empty file): a regular file is replaced once every byte is
// written, a device or FIFO is written into. 0, or the failure's code (noted, naming the file).
[[nodiscard]] ResultCode CliWriteResult(TextRef text, const std::string& outPath);
// As CliWriteResult with bytes of any length.
[[nodiscard]] ResultCode CliWriteBytes(std::string_view bytes, const std::string& outPath);
// As CliWriteResult with the whole content of the file `name` (a runtime path), of any length.
[[nodiscard]] ResultCode CliCopyResult(TextRef name, const std::string& outPath);

// Refuses an output that is one of the command's inputs (the same file on disk, however each path
// is written, links followed), before anything is written: 0, or 165 ("Fichero Existente") noted
// with the output's path. `outPath` as given on the command line, `runtimeInputs` in runtime form.
[[nodiscard]] ResultCode CliOutputNotInput(const std::string& outPath, const std::vector<std::string>& runtimeInputs);
// 0 when the input file `runtimePath` is there to be read, else 164 ("Fichero no encontrado"),
// or what is wrong with it, noted naming it.
[[nodiscard]] ResultCode CliInputPresent(const std::string& runtimePath);

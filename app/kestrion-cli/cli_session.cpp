// cli_session.cpp - runtime, error texts and result output for the report and compare subcommands.
#include "cli_session.h"

#include <algorithm>
#include <cstdio>

#include "commands.h"
#include "expr/runtime_startup.h"
#include "kernel/channels.h"
#include "kernel/error_text.h"
#include "kernel/last_error.h"
#include "kernel/result_codes.h"
#include "platform/os/file_replace.h"
#include "platform/os/native_path.h"

namespace {

// Where a result goes: standard output, or a file replaced as a whole once every byte is written.
class ResultSink {
 public:
  explicit ResultSink(const std::string& outPath) : toFile_(!outPath.empty()) {
    if (!toFile_) return;
    replacement_ = OsReplaceBegin(outPath);
    if (!replacement_.stream()) {
      failed_ = rc::kFileNotFound;
      ChanNoteFailure(CliText(outPath), failed_);
    }
  }
  ResultSink(const ResultSink&) = delete;
  ResultSink& operator=(const ResultSink&) = delete;

  void Write(const char* bytes, size_t length) {
    if (failed_) return;
    if (std::fwrite(bytes, 1, length, toFile_ ? replacement_.stream() : stdout) != length) failed_ = rc::kFileIo;
  }
  // Gives up the result: nothing more is written and Close answers `code`.
  void Fail(ResultCode code) {
    if (!failed_) failed_ = code;
  }
  // 0, the code the file could not be made with, or 131 when a write failed (the old file then
  // stays as it was).
  ResultCode Close() {
    if (!toFile_) {
      if (std::fflush(stdout) != 0 && !failed_) failed_ = rc::kFileIo;
    } else if (replacement_.stream()) {
      if (failed_) {
        OsReplaceAbandon(replacement_);
      } else if (!OsReplaceCommit(replacement_)) {
        failed_ = rc::kFileIo;
      }
    }
    if (failed_) ErrorNote(note::kFirst, ErrorModule::Streams, failed_, 0);
    return failed_;
  }

 private:
  bool toFile_;
  OsReplacement replacement_;
  ResultCode failed_ = 0;
};

// The command line the runtime keeps: the program and its arguments, as given.
std::string JoinedCommandLine(int argc, char** argv) {
  std::string line = "kestrion-cli";
  for (int i = 0; i < argc; ++i) (line += ' ') += argv[i];
  if (line.size() > kMaxTextLength) line.resize(kMaxTextLength);
  return line;
}

}  // namespace

CliRuntime::CliRuntime(int argc, char** argv, const std::string* given) {
  const std::string commandLine = given ? *given : JoinedCommandLine(argc, argv);
  failed_ = RuntimeStart([&commandLine] { return RuntimeCommandLineInit(CliText(commandLine)); });
  if (failed_) {
    std::fprintf(stderr, "kestrion-cli: the runtime could not start (code %u)\n", static_cast<unsigned>(failed_));
    stopped_ = true;
  }
}

CliRuntime::~CliRuntime() {
  if (!stopped_) RuntimeStop();
}

int CliRuntime::Finish(int status) {
  if (stopped_) return status;
  stopped_ = true;
  if (const uint16_t leftOver = RuntimeStop()) {
    std::fprintf(stderr, "kestrion-cli: shut-down found memory still held (%u)\n", static_cast<unsigned>(leftOver));
    return kExitFailed;
  }
  return status;
}

std::string CliRuntimePath(const char* nativePath) { return RuntimePath(nativePath); }

int CliFailure(ResultCode code) {
  const TextRef message = ErrorText(code);
  std::fwrite(message.ptr, 1, message.ok() ? message.len : 0, stderr);
  std::fputc('\n', stderr);
  return kExitFailed;
}

ResultCode CliWriteResult(TextRef text, const std::string& outPath) {
  if (text.failed()) return text.code();
  ResultSink sink(outPath);
  sink.Write(text.ptr, text.len);
  return sink.Close();
}

ResultCode CliCopyResult(TextRef name, const std::string& outPath) {
  const uint16_t in = ChanOpen(name, chanmode::kNoUpdate | chanmode::kQuiet);
  if (in >= rc::kFirstError) {
    ChanNoteFailure(name, in);
    return in;
  }
  ResultSink sink(outPath);
  char buffer[4096];
  const uint64_t size = ChanSize(in);
  for (uint64_t done = 0; done < size;) {
    const uint32_t got = ChanReadBlock(in, done, static_cast<uint32_t>(std::min<uint64_t>(sizeof buffer, size - done)), buffer);
    if (got == UINT32_MAX || got == 0) {
      sink.Fail(rc::kFileIo);
      break;
    }
    sink.Write(buffer, got);
    done += got;
  }
  (void)ChanClose(in);  // read only: closing loses nothing
  return sink.Close();
}

// cli_session.cpp - the runtime of one run, error texts, and result output checked to the last byte.
#include "cli_session.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli_options.h"
#include "commands.h"
#include "data/sql/data_engine_start.h"
#include "expr/runtime_startup.h"
#include "kernel/channels.h"
#include "kernel/error_detail.h"
#include "kernel/error_text.h"
#include "kernel/last_error.h"
#include "kernel/result_codes.h"
#include "os/file_identity.h"
#include "os/file_replace.h"
#include "os/native_path.h"

namespace {

// Notes a failure of the output file: the code under Streams and the file, with the system's
// reason, as the error detail.
[[nodiscard]] ResultCode NoteOutputFailure(ResultCode code, const std::string& outPath, int error) {
  // An empty path means standard output, which has no name of its own to put in the detail.
  const std::string path = outPath.empty() ? std::string("standard output") : CliRuntimeName(outPath);
  ErrorDetail(0, CliText(path + " (" + RuntimeText(std::strerror(error)) + ")"), true);
  ErrorDetailPathNote(CliText(path));
  ErrorNote(note::kFirst, ErrorModule::Streams, code, code);
  return code;
}


// The command line the runtime keeps: the program and its arguments, as given.
std::string JoinedCommandLine(int argc, char** argv) {
  std::string line = "kestrion-cli";
  // The arguments start after the program's name, so the loop begins at 0 behind the fixed first
  // word. They are joined with single spaces and no quotes: "a b" and "c" become "kestrion-cli a b
  // c". A line that is too long is cut, not refused.
  for (int i = 0; i < argc; ++i) (line += ' ') += argv[i];
  if (line.size() > kMaxTextLength) line.resize(kMaxTextLength);
  return line;
}

}  // namespace

// Starts the runtime first and the data engine second. A failure at either stage is reported here
// and leaves `failed_` set and `stopped_` true, so neither Finish nor the destructor stops
// anything again. Callers only have to test failed() and leave.
CliRuntime::CliRuntime(int argc, char** argv, const std::string* given, CliDataEngine engine) {
  const std::string commandLine = given ? *given : JoinedCommandLine(argc, argv);
  failed_ = RuntimeStart([&commandLine] { return RuntimeCommandLineInit(CliText(commandLine)); });
  if (failed_) {
    // Only the number is printed, since the runtime behind the error texts did not start.
    std::fprintf(stderr, "kestrion-cli: the runtime could not start (code %u)\n", static_cast<unsigned>(failed_));
    stopped_ = true;
    return;
  }
  // The data-file engine the options choose (DATABASE, HOST); without them the built-in one.
  if (engine == CliDataEngine::kStart && (failed_ = DataEngineStart())) {
    (void)CliFailure(failed_);
    // The failure is printed before this stop, while the runtime can still supply its text.
    RuntimeStop();
    stopped_ = true;
  }
}

CliRuntime::~CliRuntime() {
  // Covers callers that leave without Finish. The engine stops before the runtime, the reverse of
  // the start, and what RuntimeStop answers is dropped here because a destructor has no status to
  // return.
  if (stopped_) return;
  DataEngineStop();
  RuntimeStop();
}

// Whatever holds runtime memory must be released before this call, or a successful status turns
// into a failure. That is why callers do their work in an inner block. A second call just hands
// the status back.
int CliRuntime::Finish(int status) {
  if (stopped_) return status;
  stopped_ = true;
  DataEngineStop();
  if (const uint16_t leftOver = RuntimeStop()) {
    std::fprintf(stderr, "kestrion-cli: shut-down found memory still held (%u)\n", static_cast<unsigned>(leftOver));
    return kExitFailed;
  }
  return status;
}

CliResultSink::CliResultSink(const std::string& outPath) : outPath_(outPath) {
  if (outPath.empty()) {
    stream_ = stdout;
    return;
  }
  replacement_ = OsReplaceBegin(CliRuntimeName(outPath));
  stream_ = replacement_.stream();
  if (!stream_) failed_ = NoteOutputFailure(ChanOpenFailureCode(errno), outPath_, errno);
}

void CliResultSink::Write(const char* bytes, size_t length) {
  // Also keeps a sink whose file did not open from writing to a null stream.
  if (failed_) return;
  // A short count is a failure. A length of 0 writes nothing and passes, which is how an empty
  // result makes an empty file.
  if (std::fwrite(bytes, 1, length, stream_) != length) failed_ = WriteFailed(errno);
}

void CliResultSink::Fail(ResultCode code) {
  // The first failure wins, so a later one cannot hide the cause.
  if (!failed_) failed_ = code;
}

ResultCode CliResultSink::Close() {
  // Standard output is flushed but left open, because a full disk may show only when the buffer is
  // emptied. A replacement file is committed only when no write failed; otherwise it is abandoned
  // and the old file stays.
  if (stream_ == stdout) {
    if (std::fflush(stdout) != 0 && !failed_) failed_ = WriteFailed(errno);
  } else if (replacement_.stream()) {
    if (failed_) {
      OsReplaceAbandon(replacement_);
    } else if (!OsReplaceCommit(replacement_)) {
      failed_ = WriteFailed(errno);
    }
  }
  return failed_;
}

ResultCode CliResultSink::WriteFailed(int error) { return NoteOutputFailure(rc::kDiskIo, outPath_, error); }

int CliFailure(ResultCode code) {
  const TextRef message = ErrorText(code);
  // If the error text itself cannot be made, the length is 0 and only the line end appears.
  std::fwrite(message.ptr, 1, message.ok() ? message.len : 0, stderr);
  std::fputc('\n', stderr);
  return kExitFailed;
}

int CliOutputFinish(int status) {
  // The flush reports what is still buffered; ferror catches an earlier write whose failure nobody
  // looked at.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  std::fprintf(stderr, "kestrion-cli: standard output could not be written (%s)\n", std::strerror(errno));
  return kExitFailed;
}

ResultCode CliWriteResult(TextRef text, const std::string& outPath) {
  // Tested before a sink exists, so a failed text never touches the output file.
  if (text.failed()) return text.code();
  return CliWriteBytes(text.view(), outPath);
}

ResultCode CliWriteBytes(std::string_view bytes, const std::string& outPath) {
  CliResultSink sink(outPath);
  sink.Write(bytes.data(), bytes.size());
  return sink.Close();
}

ResultCode CliCopyResult(TextRef name, const std::string& outPath) {
  // One number carries both answers: below kFirstError it is a channel, from there on an error
  // code.
  const uint16_t in = ChanOpen(name, chanmode::kNoUpdate | chanmode::kQuiet);
  if (in >= rc::kFirstError) {
    ChanNoteFailure(name, in);
    return in;
  }
  CliResultSink sink(outPath);
  char buffer[4096];
  const uint64_t size = ChanSize(in);
  for (uint64_t done = 0; done < size;) {
    // Asks for a full buffer or what is left: a file of 10000 bytes is read as 4096, 4096 and
    // 1808.
    const uint32_t got = ChanReadBlock(in, done, static_cast<uint32_t>(std::min<uint64_t>(sizeof buffer, size - done)), buffer);
    // The size was taken before the loop, so a file that has since become shorter gives 0 bytes.
    // Without this test the loop would never end.
    if (got == UINT32_MAX || got == 0) {
      // Makes Close abandon the replacement; on standard output the blocks already sent remain.
      sink.Fail(rc::kFileIo);
      break;
    }
    sink.Write(buffer, got);
    done += got;
  }
  (void)ChanClose(in);  // read only: closing loses nothing
  return sink.Close();
}

ResultCode CliOutputNotInput(const std::string& outPath, const std::vector<std::string>& runtimeInputs) {
  // Standard output has no path to compare.
  if (outPath.empty()) return 0;
  const std::string out = CliRuntimeName(outPath);
  for (const std::string& input : runtimeInputs) {
    if (input.empty() || !OsSameFile(out, input)) continue;
    // Writing the output would destroy an input before (or while) it is read.
    ErrorDetail(0, CliText(out), true);
    ErrorDetailPathNote(CliText(out));
    ErrorNote(note::kFirst, ErrorModule::Streams, rc::kFileExists, rc::kFileExists);
    return rc::kFileExists;
  }
  return 0;
}

ResultCode CliInputPresent(const std::string& runtimePath) {
  // Opening the file is the test, so it covers the right to read as well as existence. The channel
  // is closed again, and the answer holds only for this moment.
  const uint16_t in = ChanOpen(CliText(runtimePath), chanmode::kNoUpdate);
  if (in >= rc::kFirstError) return in;
  (void)ChanClose(in);  // read only: closing loses nothing
  return 0;
}

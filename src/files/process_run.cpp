// process_run.cpp - external programs for the runtime, on the os layer's posix_spawn starts.
#include "files/process_run.h"

#include <algorithm>

#include "files/paths.h"
#include "kernel/channels.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "kernel/whole_files.h"
#include "os/dialog_host.h"
#include "os/native_path.h"
#include "os/process.h"

namespace {

// Notes a failure to run `command` under ExecRunTime with the program's name as detail.
ResultCode NoteFailure(const ProcessCommand& command, ResultCode code) {
  ErrorDetailPath(0, command.ProgramText());
  return static_cast<ResultCode>(ErrorNote(note::kFirst, ErrorModule::ExecRunTime, code, code));
}

// Turns a start error into a result code and notes it on the way, so callers return the code
// without noting it again. A pipe error becomes kInternal; a spawn error leaves the switch and
// becomes kFileNotFound.
ResultCode CodeOf(const ProcessCommand& command, OsProcessError error) {
  switch (error) {
    case OsProcessError::None:
      return rc::kOk;
    case OsProcessError::Pipe:
      return NoteFailure(command, rc::kInternal);
    case OsProcessError::Spawn:
      break;
  }
  return NoteFailure(command, rc::kFileNotFound);
}

// Appends each chunk to the channel in the context; a failed write ends the run with 131.
ResultCode AppendChunk(void* context, TextRef chunk) {
  // The context is the address of the channel number held by ProcessRunToFile, which stays in
  // scope until the run is over.
  const uint16_t channel = *static_cast<const uint16_t*>(context);
  return ChanWriteText(channel, kChanHere, chunk) == 0 ? rc::kOk : rc::kFileIo;
}

}  // namespace

ProcessCommand& ProcessCommand::Word(TextRef text) {
  // The first piece appended, by Word or Path, names the program. The test has to come before the
  // push_back, since afterwards argv_ is no longer empty.
  if (argv_.empty()) program_.assign(text.view());
  argv_.push_back(NativeText(text.view()));
  return *this;
}

ProcessCommand& ProcessCommand::Path(TextRef path) {
  if (argv_.empty()) program_.assign(path.view());
  std::string native = NativePath(path.view());
  if (!native.empty() && native[0] == '-') native.insert(0, "./");
  argv_.push_back(std::move(native));
  return *this;
}

TextRef ProcessCommand::ProgramText() const {
  // The length is capped before it is narrowed to 16 bits, where a longer one would wrap.
  return TextRef(program_.data(), static_cast<uint16_t>(std::min<size_t>(program_.size(), kMaxTextLength)));
}

ResultCode ProcessStart(const ProcessCommand& command) {
  return CodeOf(command, OsProcessStart(command.argv()));
}

ResultCode ProcessStartFollowed(const ProcessCommand& command, std::function<void(int status)> failed) {
  int pid = 0;
  // A failed start returns here, so no follower is registered for a pid that was not filled in.
  if (const ResultCode code = CodeOf(command, OsProcessStartFollowed(command.argv(), pid))) return code;
  // The callback is moved into the lambda because it is called after this function has returned. A
  // status of 0 is dropped here and does not reach it.
  HostFollowProgram(pid, [failed = std::move(failed)](int status) {
    if (status != 0) failed(status);
  });
  return rc::kOk;
}

ResultCode ProcessRun(const ProcessCommand& command, void* context, ProcessOutputHandler handler) {
  OsRunOutcome outcome = OsProcessRun(command.argv(), [context, handler](std::string_view chunk) {
    return static_cast<int>(handler(context, TextRef(chunk.data(), static_cast<uint16_t>(chunk.size()))));
  });
  // A start error is looked at first; only a program that ran can have been stopped by the
  // handler.
  if (outcome.error != OsProcessError::None) return CodeOf(command, outcome.error);
  return static_cast<ResultCode>(outcome.stoppedBy);
}

TextRef ProcessRunToFile(const ProcessCommand& command) {
  const uint16_t mark = AcumMark();
  TextRef output = TempPath("txt"_t);
  if (output.failed()) return output;
  uint16_t channel = ChanOpen(output, chanmode::kCreate | chanmode::kQuiet);
  // ChanOpen answers a channel number or a code in the same 16 bits; values from kFirstError up
  // are codes.
  if (channel >= rc::kFirstError) {
    ChanNoteFailure(output, channel);
    return AcumKeep(mark, TextRef::Fail(channel));
  }
  ResultCode code = ProcessRun(command, &channel, AppendChunk);
  // A failed close also counts as a failed write, but does not replace an earlier code from the
  // run. The channel is closed before the file may be deleted below.
  if (ChanClose(channel) != 0 && code == 0) code = rc::kFileIo;
  if (code != 0) {
    (void)FileDelete(output);  // a leftover file does not change the answer
    return AcumKeep(mark, TextRef::Fail(code));
  }
  return AcumKeep(mark, output);
}

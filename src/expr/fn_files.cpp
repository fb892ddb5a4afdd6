// fn_files.cpp - the built-in functions on files, channels and procedure files: FN#FLEN, FILESEL,
// READ$, WRITE and EXEC$. File names go through PathExpand; nothing here runs a command.
#include <climits>

#include "data/data_files.h"
#include "expr/builtins.h"
#include "expr/procedure.h"
#include "files/path_expand.h"
#include "files/paths.h"
#include "kernel/channels.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/scaled.h"
#include "kernel/text.h"
#include "kernel/whole_files.h"

namespace {

// WRITE positions with a file name.
constexpr int64_t kAppendPosition = -1;
constexpr int64_t kMergePosition = -2;
constexpr int64_t kReplacePosition = -3;

// The text READ$ gives at a channel's end when asked for no bytes.
constexpr char kEndOfFile = 0x1A;

// The channel a number names; a number beyond every channel names none (rather than wrapping
// round to one that is open).
uint16_t ChannelOf(TextRef number) {
  const int64_t channel = NumScaleDown(NumFromValue(number), NumPrecision());
  return channel >= 0 && channel < kChanCount ? static_cast<uint16_t>(channel) : kChanCount;
}

// The value of a write: 0 when every byte went out, 131 otherwise.
ResultCode GiveWriteAnswer(ResultCode written) { return GiveInt(written == rc::kOk ? 0 : rc::kFileIo); }

// READ$ gives the empty text for every failure but one: a text that cannot fit the pool.
ResultCode GiveRead(TextRef text) {
  if (text.failed() && text.code() == rc::kOutOfMemory) return rc::kOutOfMemory;
  return GiveText(text.failed() ? ""_t : text);
}

ResultCode ReadFile(TextRef name, int64_t position, int64_t count) {
  const TextRef path = PathExpand(name);
  if (path.failed()) return GiveRead(path);
  if (!ProcedureFileExists(path)) return GiveText(""_t);
  const int32_t wanted = count < 0 ? kFileToEnd : static_cast<int32_t>(count < INT32_MAX ? count : INT32_MAX);
  return GiveRead(FileReadText(path, static_cast<uint64_t>(position < 0 ? 0 : position), wanted));
}

ResultCode ReadChannel(uint16_t channel, int64_t position, int64_t count) {
  if (count == 0) return GiveText(ChanAtEnd(channel) ? TextRef(&kEndOfFile, 1) : ""_t);
  const uint64_t at = position < 0 ? kChanHere : static_cast<uint64_t>(position);
  const uint32_t bytes = count < 0 ? kChanLine : static_cast<uint32_t>(count < kChanLine ? count : kChanLine - 1);
  return GiveRead(ChanReadRecord(channel, at, bytes));
}

}  // namespace

ResultCode FnFileLength(FunctionArgs& args) {
  TextRef name;
  if (ResultCode failed = ArgText(args, 1, ""_t, name)) return failed;
  DataFileEngine& layer = DataFiles();
  const uint16_t file = layer.DataFileByName(name);
  if (file != kNoDataFile) {
    uint32_t records = 0;
    const ResultCode counted = layer.DataFileCounter(file, records);
    return counted >= rc::kFirstError ? counted : GiveInt(records);
  }
  const TextRef path = PathExpand(name);
  if (path.failed()) return path.code();
  return GiveInt(ProcedureFileExists(path) ? static_cast<int64_t>(FileSize(path)) : 0);
}

ResultCode FnFileSelect(FunctionArgs& args) {
  ArgValue target;
  if (ResultCode failed = ArgAny(args, 1, ""_t, argkind::kText, target)) return failed;
  if (args.count == 2) {
    int16_t mode = 0;
    if (!target.isText()) return rc::kIncompatibleTypes;
    if (ResultCode failed = ArgInt(args, 2, 0, mode)) return failed;
    const TextRef path = PathExpand(target.value);
    if (path.failed()) return path.code();
    // Opened quietly so that the answer is the failure itself; noted as an ordinary open notes it.
    const uint16_t channel = ChanOpen(path, static_cast<uint16_t>(mode) | chanmode::kQuiet);
    if (channel >= rc::kFirstError && !(mode & chanmode::kQuiet)) ChanNoteFailure(path, channel);
    return GiveAnswer(channel, rc::kCancelled);
  }
  if (target.isText()) return GiveAnswer(DataFiles().DataFileSelect(target.value), rc::kCancelled);
  const ResultCode closed = ChanClose(ChannelOf(target.value));
  // A channel that is not open is a bad file number, not the code 0xFFFF.
  return GiveAnswer(closed == kChanFailed ? rc::kBadFileNumber : closed, rc::kCancelled);
}

ResultCode FnRead(FunctionArgs& args) {
  ArgValue source;
  int64_t position = 0, count = -1;
  if (ResultCode failed = ArgAny(args, 1, ""_t, argkind::kText, source)) return failed;
  if (ResultCode failed = ArgWide(args, 2, source.isText() ? 0 : -1, position)) return failed;
  if (ResultCode failed = ArgWide(args, 3, -1, count)) return failed;
  if (source.isText()) return ReadFile(source.value, position, count);
  return ReadChannel(ChannelOf(source.value), position, count);
}

ResultCode FnWrite(FunctionArgs& args) {
  ArgValue target;
  int64_t position = 0;
  TextRef text;
  if (ResultCode failed = ArgAny(args, 1, ""_t, argkind::kText, target)) return failed;
  if (ResultCode failed = ArgWide(args, 2, 0, position)) return failed;
  if (ResultCode failed = ArgAsText(args, 3, ""_t, text)) return failed;
  if (!target.isText()) {
    return GiveWriteAnswer(ChanWriteText(ChannelOf(target.value), position < 0 ? kChanHere : static_cast<uint64_t>(position), text));
  }
  if (position == kMergePosition) {
    const TextRef path = ProcedurePath(target.value);
    if (path.failed()) return path.code();
    if (ResultCode failed = ProcedureMerge(path, text)) return failed;
    const uint16_t ran = ProcedureRun(path);
    return ran >= rc::kCancelled ? ran : GiveInt(0);
  }
  if (position < kReplacePosition) return rc::kSyntaxError;
  const TextRef path = PathExpand(target.value);
  if (path.failed()) return path.code();
  const int64_t at = position == kReplacePosition ? kFileReplace : (position == kAppendPosition ? kFileAppend : position);
  return GiveWriteAnswer(FileWrite(path, at, text));
}

ResultCode FnExecute(FunctionArgs& args) {
  TextRef name;
  if (ResultCode failed = ArgText(args, 1, ""_t, name)) return failed;
  const TextRef extension = PathSplit(name, pathpart::kExtension);
  if (args.count == 1 && extension.ok() && extension.len) {
    const TextRef path = ProcedurePath(name);
    if (path.failed()) return path.code();
    const uint16_t result = ProcedureRun(path);
    if (result > kind::kText) return result;
    return GiveText(result == kind::kText ? AcumTop() : NumText(NumFromValue(AcumTop())));
  }
  // A program would be run by the host's program-execution hook; this system installs none.
  ErrorNote(note::kFirst, ErrorModule::ExpExec, rc::kFeatureRemoved, 0);
  return static_cast<ResultCode>(ErrorDetail(rc::kFeatureRemoved, "EXEC$()"_t, false));
}

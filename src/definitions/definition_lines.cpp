// definition_lines.cpp - definition files read line by line and replaced as a whole.
#include "definitions/definition_lines.h"

#include <cerrno>

#include "kernel/channels.h"
#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/file_lines.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/text.h"

namespace {

constexpr uint16_t kQuietRead = chanmode::kNoUpdate | chanmode::kQuiet;

bool IsChannel(uint16_t answer) { return answer >= kChanFirstFile && answer < kChanCount; }

bool HasFolderPart(TextRef name) { return StrFindAny(name, 0, "\\/:"_t, true) != kNone; }

uint16_t OpenForReading(TextRef name, bool searchAppFolder) {
  PoolScope scope;
  const uint16_t channel = ChanOpen(name, kQuietRead);
  if (IsChannel(channel) || !searchAppFolder || HasFolderPart(name)) return channel;
  const TextRef folder = EnvGet(env::kAppGroup, env::kDocPath);
  return folder.len ? ChanOpen(FileInFolder(folder, name), kQuietRead) : channel;
}

DefinitionLinePlace gLastLineError;

ResultCode NoteStreamFailure(ResultCode code, TextRef name) {
  ErrorNote(note::kFirst, ErrorModule::Streams, code, code);
  return static_cast<ResultCode>(ErrorDetailPath(code, name));
}

}  // namespace

ResultCode DefinitionLinesRead(TextRef name, bool searchAppFolder, const DefinitionLineVisitor& each) {
  PoolScope scope;
  const uint16_t channel = OpenForReading(name, searchAppFolder);
  // A name that is there but is no file (a folder, a FIFO) is named with what it is.
  if (channel == rc::kFileOpening) (void)ChanOpen(name, chanmode::kNoUpdate);
  if (!IsChannel(channel)) return channel >= rc::kFirstError ? channel : rc::kFileNotFound;
  ResultCode result = rc::kOk;
  for (uint32_t number = 1;; ++number) {
    AcumRelease(scope.mark());
    const uint64_t at = ChanTell(channel), size = ChanSize(channel);
    TextRef line = ChanReadRecord(channel, kChanHere, kChanLine);
    if (line.failed()) {
      // Only the end, or a last byte 26 after it, reads as no line; anything else is a line the
      // pool cannot hold, named by its file and number.
      if (at == kChanHere || size == kChanHere || size - at > 1)
        result = DefinitionLineError(rc::kStrConcatErr, ErrorModule::Streams, name, number, ""_t);
      break;
    }
    if ((result = each(line, number)) != rc::kOk) break;
  }
  (void)ChanClose(channel);  // read only: closing loses nothing
  return result;
}

ResultCode DefinitionWriteBegin(DefinitionWriter& writer, TextRef target) {
  writer.code = ChanNameCheck(target);
  if (writer.code) return NoteStreamFailure(writer.code, target);
  writer.replacement = OsReplaceBegin(target.view());
  // A read-only file or folder is refused as such (a folder in its place named so), not as missing.
  if (!writer.replacement.stream()) writer.code = ChanOpenFailureNote(target, errno);
  return writer.code;
}

void DefinitionWriteRaw(DefinitionWriter& writer, TextRef bytes) {
  if (writer.code) return;
  if (bytes.failed()) {
    writer.code = bytes.code();
  } else if (ChanWritePieces(writer.replacement.stream(), bytes.ptr, bytes.len) != bytes.len) {
    writer.code = rc::kFileIo;
  }
}

void DefinitionWriteLine(DefinitionWriter& writer, TextRef line) {
  DefinitionWriteRaw(writer, line);
  DefinitionWriteRaw(writer, "\r\n"_t);
}

ResultCode DefinitionWriteEnd(DefinitionWriter& writer, TextRef target) {
  if (!writer.replacement.stream()) return writer.code;
  if (writer.code) {
    OsReplaceAbandon(writer.replacement);
  } else if (!OsReplaceCommit(writer.replacement)) {
    writer.code = rc::kFileIo;
  }
  return writer.code >= rc::kFirstError ? NoteStreamFailure(writer.code, target) : writer.code;
}

ResultCode DefinitionLineError(ResultCode code, ErrorModule module, TextRef file, uint32_t number, TextRef line) {
  PoolScope scope;
  gLastLineError = {std::string(file.ok() ? file.view() : std::string_view()), number, code};
  return DefinitionPlaceError(code, module, file, StrFormat(16, "%u", static_cast<unsigned>(number)), line);
}

ResultCode DefinitionPlaceError(ResultCode code, ErrorModule module, TextRef file, TextRef place, TextRef line) {
  PoolScope scope;
  ErrorNote(note::kFirst, module, code, code);
  ErrorDetailPathNote(file);
  TextRef where = StrConcat(StrConcat(StrConcat(file, "("_t), place), "): "_t);
  return static_cast<ResultCode>(ErrorDetail(code, StrConcat(where, line), true));
}

DefinitionLinePlace DefinitionLastLineError() { return gLastLineError; }

void DefinitionLastLineErrorClear() { gLastLineError = {}; }

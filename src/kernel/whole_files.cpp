// whole_files.cpp - whole-file helpers over the channels, and the safe replacement of a file.
#include "kernel/whole_files.h"

#include "kernel/channels.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "platform/os/file_replace.h"
#include "platform/os/os_files.h"

namespace {

bool CarriesCode(TextRef text) { return text.ptr == nullptr && text.len != 0; }

uint16_t ReplaceFile(TextRef name, TextRef text) {
  if (ResultCode bad = ChanNameCheck(name)) return ChanNoteFailure(name, bad);
  OsReplacement replacement = OsReplaceBegin(name.view());
  if (!replacement.stream) return ChanNoteFailure(name, rc::kFileNotFound);
  if (ChanWritePieces(replacement.stream, text.ptr, text.len) != text.len) {
    OsReplaceAbandon(replacement);
    return kChanFailed;
  }
  return OsReplaceCommit(replacement) ? text.len : kChanFailed;
}

uint16_t WriteInPlace(TextRef name, int64_t position, TextRef text) {
  const uint16_t channel = ChanOpen(name, chanmode::kReadWrite);
  if (channel >= rc::kFirstError) return kChanFailed;
  const ResultCode written = ChanWriteText(channel, static_cast<uint64_t>(position), text);
  const ResultCode closed = ChanClose(channel);
  return written == rc::kOk && closed == rc::kOk ? text.len : kChanFailed;
}

}  // namespace

uint16_t FileWriteAll(TextRef name, int64_t position, TextRef text) {
  if (CarriesCode(text)) return kChanFailed;
  if (position == kFileReplace) {
    if (text.len == 0) {
      FileDelete(name);
      return kChanFailed;
    }
    return ReplaceFile(name, text);
  }
  if (position < 0) return kChanFailed;
  return WriteInPlace(name, position, text);
}

ResultCode FileWrite(TextRef name, int64_t position, TextRef text) {
  const uint16_t written = FileWriteAll(name, position, text);
  return written != kChanFailed && written == text.len && !CarriesCode(text) ? rc::kOk : rc::kFileIo;
}

uint16_t FileReadAt(TextRef name, uint64_t position, uint16_t count, char* buffer, uint16_t bufferLength) {
  const uint16_t channel = ChanOpen(name, chanmode::kNoUpdate);
  if (channel >= rc::kFirstError) return kChanFailed;
  uint64_t wanted = count;
  if (count == 0xFFFF) {
    const uint64_t size = ChanSize(channel);
    wanted = size > position ? size - position : 0;
  }
  uint16_t read = kChanFailed;
  if (wanted <= bufferLength) {
    const uint32_t got = ChanReadBlock(channel, position, static_cast<uint32_t>(wanted), buffer);
    if (got != UINT32_MAX) read = static_cast<uint16_t>(got);
  }
  ChanClose(channel);
  return read;
}

TextRef FileReadText(TextRef name, uint64_t position, int32_t count) {
  const uint16_t mark = AcumMark();
  const uint16_t channel = ChanOpen(name, chanmode::kNoUpdate);
  if (channel >= rc::kFirstError) return TextRef::Fail(kNone);
  uint64_t wanted = static_cast<uint64_t>(count);
  if (count < 0) {
    const uint64_t size = ChanSize(channel);
    wanted = size > position ? size - position : 0;
  }
  const TextRef room = AcumRoom();
  if (room.failed() || wanted > room.len) {
    ChanClose(channel);
    return TextRef::Fail(rc::kOutOfMemory);
  }
  char* buffer = AcumNew(wanted);
  const uint32_t got = buffer ? ChanReadBlock(channel, position, static_cast<uint32_t>(wanted), buffer) : 0;
  ChanClose(channel);
  if (!buffer) return TextRef::Fail(rc::kOutOfMemory);
  if (got != wanted) {
    AcumRelease(mark);
    return TextRef::Fail(kNone);
  }
  return TextRef(buffer, static_cast<uint16_t>(wanted));
}

TextRef FileReadList(TextRef name, char separator) {
  const uint16_t mark = AcumMark();
  const TextRef sep(&separator, 1);
  const TextRef whole = FileReadText(name, 0, kFileToEnd);
  const TextRef pairsReplaced = StrReplace(whole, "\r\n"_t, sep, true);
  return AcumKeep(mark, StrReplace(pairsReplaced, "\n"_t, sep, true));
}

uint64_t FileSize(TextRef name) {
  const uint16_t channel = ChanOpen(name, chanmode::kNoUpdate);
  if (channel >= rc::kFirstError) return 0;
  const uint64_t size = ChanSize(channel);
  ChanClose(channel);
  return size == kChanHere ? 0 : size;
}

ResultCode FileDelete(TextRef name) {
  if (ChanNameCheck(name) != rc::kOk) return kChanFailed;
  return OsRemoveFile(name.view()) ? rc::kOk : kChanFailed;
}

ResultCode FileRename(TextRef oldName, TextRef newName) {
  if (ChanNameCheck(oldName) != rc::kOk || ChanNameCheck(newName) != rc::kOk) return kChanFailed;
  return OsRenameFile(oldName.view(), newName.view()) ? rc::kOk : kChanFailed;
}

// whole_files.cpp - whole-file helpers over the channels, and the safe replacement of a file.
#include "kernel/whole_files.h"

#include <cerrno>

#include "kernel/channels.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "os/file_replace.h"
#include "os/os_files.h"

namespace {

// A TextRef with a null pointer and a non-zero length holds a code in its length, as (null, 145)
// does. A null pointer with length 0 is a plain empty text and passes.
bool CarriesCode(TextRef text) { return text.ptr == nullptr && text.len != 0; }

uint32_t ReplaceFile(TextRef name, TextRef text) {
  if (ResultCode bad = ChanNameCheck(name)) return ChanNoteFailure(name, bad);
  OsReplacement replacement = OsReplaceBegin(name.view());
  // errno is read at once, before a later call can overwrite the reason the temporary file could
  // not be opened.
  if (!replacement.stream()) return ChanNoteFailure(name, ChanOpenFailureCode(errno));
  // A short write leaves the replacement uncommitted: going out of scope abandons it.
  if (ChanWritePieces(replacement.stream(), text.ptr, text.len) != text.len) return kChanNoCount;
  // A failed commit answers kChanNoCount although every byte reached the temporary file: the count
  // promises that the named file holds the text.
  return OsReplaceCommit(replacement) ? text.len : kChanNoCount;
}

// FileWriteAll lets only kFileAppend or a position of 0 or more get here, so the cast to unsigned
// never sees a negative number.
uint32_t WriteInPlace(TextRef name, int64_t position, TextRef text) {
  const uint16_t channel = ChanOpen(name, chanmode::kReadWrite);
  if (channel >= rc::kFirstError) return kChanNoCount;
  const uint64_t at = position == kFileAppend ? kChanHere : static_cast<uint64_t>(position);
  const ResultCode written = ChanWriteText(channel, at, text);
  // Closes even after a failed write, so the channel is not left open; a failed close also voids
  // the count.
  const ResultCode closed = ChanClose(channel);
  return written == rc::kOk && closed == rc::kOk ? text.len : kChanNoCount;
}

}  // namespace

uint32_t FileWriteAll(TextRef name, int64_t position, TextRef text) {
  // Must come before the length is used: a code such as 145 would otherwise be taken for 145 bytes
  // at a null pointer.
  if (CarriesCode(text)) return kChanNoCount;
  if (position == kFileReplace) {
    if (text.len == 0) {
      (void)FileDelete(name);  // a leftover file does not change the answer
      return kChanNoCount;
    }
    return ReplaceFile(name, text);
  }
  // Refuses -3 and below; -1 goes on as an append and -2 was handled above.
  if (position < 0 && position != kFileAppend) return kChanNoCount;
  return WriteInPlace(name, position, text);
}

ResultCode FileWrite(TextRef name, int64_t position, TextRef text) {
  const uint32_t written = FileWriteAll(name, position, text);
  return written == text.len && !CarriesCode(text) ? rc::kOk : rc::kFileIo;
}

uint32_t FileReadAt(TextRef name, uint64_t position, int32_t count, char* buffer, uint32_t bufferLength) {
  const uint16_t channel = ChanOpen(name, chanmode::kNoUpdate);
  if (channel >= rc::kFirstError) return kChanNoCount;
  uint64_t wanted = static_cast<uint64_t>(count);
  // Any negative count reads to the end: size 100 at position 40 gives 60 bytes, while a position
  // at or past the end, or an unknown size, gives 0.
  if (count < 0) {
    const uint64_t size = ChanSize(channel);
    wanted = size != kChanNoSize && size > position ? size - position : 0;
  }
  // The fit is tested in 64 bits before the count is narrowed. ChanReadBlock's answer is returned
  // as it is, so the caller must compare it with what was asked for.
  const uint32_t read = wanted <= bufferLength ? ChanReadBlock(channel, position, static_cast<uint32_t>(wanted), buffer)
                                               : kChanNoCount;
  (void)ChanClose(channel);  // read only: closing loses nothing
  return read;
}

TextRef FileReadText(TextRef name, uint64_t position, int32_t count) {
  // Taken before anything is allocated, so that a short read can give the buffer back.
  const uint16_t mark = AcumMark();
  const uint16_t channel = ChanOpen(name, chanmode::kNoUpdate);
  if (channel >= rc::kFirstError) return TextRef::Fail(kNone);
  uint64_t wanted = static_cast<uint64_t>(count);
  if (count < 0) {
    const uint64_t size = ChanSize(channel);
    wanted = size != kChanNoSize && size > position ? size - position : 0;
  }
  const TextRef room = AcumRoom();
  if (room.failed() || wanted > room.len) {
    (void)ChanClose(channel);  // read only: closing loses nothing
    return TextRef::Fail(rc::kOutOfMemory);
  }
  char* buffer = AcumNew(wanted);
  const uint32_t got = buffer ? ChanReadBlock(channel, position, static_cast<uint32_t>(wanted), buffer) : 0;
  (void)ChanClose(channel);  // read only: closing loses nothing
  if (!buffer) return TextRef::Fail(rc::kOutOfMemory);
  // Unlike FileReadAt, a partial read is a failure here; releasing to the mark drops the
  // half-filled accumulator.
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
  // Pairs go first: replacing LF alone beforehand would leave each CR behind. With ';' the text
  // "a\r\nb\nc" becomes "a;b\nc" here and "a;b;c" in the next step. A CR without LF stays.
  const TextRef pairsReplaced = StrReplace(whole, "\r\n"_t, sep, true);
  return AcumKeep(mark, StrReplace(pairsReplaced, "\n"_t, sep, true));
}

uint64_t FileSize(TextRef name) {
  const uint16_t channel = ChanOpen(name, chanmode::kNoUpdate);
  if (channel >= rc::kFirstError) return 0;
  const uint64_t size = ChanSize(channel);
  (void)ChanClose(channel);  // read only: closing loses nothing
  // An unknown size also answers 0, so 0 does not tell an empty file from one that could not be
  // opened or measured.
  return size == kChanNoSize ? 0 : size;
}

ResultCode FileDelete(TextRef name) {
  if (ChanNameCheck(name) != rc::kOk) return kChanFailed;
  return OsRemoveFile(name.view()) ? rc::kOk : kChanFailed;
}

ResultCode FileRename(TextRef oldName, TextRef newName) {
  // Both names are checked before the disk is touched.
  if (ChanNameCheck(oldName) != rc::kOk || ChanNameCheck(newName) != rc::kOk) return kChanFailed;
  return OsRenameFile(oldName.view(), newName.view()) ? rc::kOk : kChanFailed;
}

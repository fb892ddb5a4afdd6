// channels.cpp - the channel table over C streams, record reads and piecewise writes.
//
// Lines are read a byte at a time from the stream's own buffer (getc_unlocked), so a record costs
// no system call beyond the stream's block reads and needs no seek back over bytes read ahead.
#include "kernel/channels.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "platform/os/os_files.h"

namespace {

constexpr size_t kPiece = 512;
constexpr uint16_t kMaxRecord = 0xFFFE;  // 0xFFFF is the failure answer
constexpr unsigned char kCtrlZ = 26;

struct Channel {
  FILE* stream = nullptr;
  bool writing = false;  // the last transfer was a write: a read must first settle the stream
};

Channel gChannels[kChanCount];
bool gTableReady = false;

void TableSetUp() {
  if (gTableReady) return;
  gChannels[0].stream = stdin;
  gChannels[1].stream = stdout;
  gChannels[2].stream = stderr;
  gTableReady = true;
}

Channel* OpenChannel(uint16_t channel) {
  TableSetUp();
  if (channel >= kChanCount || !gChannels[channel].stream) return nullptr;
  return &gChannels[channel];
}

bool IsFileChannel(uint16_t channel) { return channel >= kChanFirstFile; }

// Makes the stream ready for reading at `position` (kChanHere: where it stands).
bool PrepareRead(Channel& ch, uint16_t channel, uint64_t position) {
  if (!IsFileChannel(channel)) return channel == 0;
  if (position != kChanHere) {
    ch.writing = false;
    return ::fseeko(ch.stream, static_cast<off_t>(position), SEEK_SET) == 0;
  }
  if (ch.writing) {
    ch.writing = false;
    return ::fseeko(ch.stream, 0, SEEK_CUR) == 0;
  }
  return true;
}

// Puts a file channel back by `consumed` bytes after a record that did not fit (the position is
// asked only then: ftello costs a system call).
void StepBack(uint16_t channel, FILE* stream, size_t consumed) {
  if (IsFileChannel(channel)) ::fseeko(stream, -static_cast<off_t>(consumed), SEEK_CUR);
  std::clearerr(stream);
}

uint16_t ReadLine(uint16_t channel, FILE* stream, char* buffer, uint16_t bufferLength) {
  const size_t room = std::min<size_t>(bufferLength, kMaxRecord);
  size_t length = 0;
  int c;
  while ((c = getc_unlocked(stream)) != EOF) {
    if (c == '\n') return static_cast<uint16_t>(length);
    if (c == '\r') {
      const int next = getc_unlocked(stream);
      if (next != '\n' && next != EOF) std::ungetc(next, stream);
      return static_cast<uint16_t>(length);
    }
    if (length == room) {
      StepBack(channel, stream, length + 1);
      return kChanFailed;
    }
    buffer[length++] = static_cast<char>(c);
  }
  if (std::ferror(stream)) {
    std::clearerr(stream);
    return kChanFailed;
  }
  // The last record has no line end; a byte 26 standing alone there marks the end of the text.
  if (length == 0 || (length == 1 && static_cast<unsigned char>(buffer[0]) == kCtrlZ)) return kChanFailed;
  return static_cast<uint16_t>(length);
}

// Places the channel at `position` (kChanHere: the end) and writes every byte.
bool WriteAt(uint16_t channel, uint64_t position, const char* bytes, size_t length) {
  Channel* ch = OpenChannel(channel);
  if (!ch || channel == 0) return false;
  if (IsFileChannel(channel)) {
    const bool placed = position == kChanHere ? ::fseeko(ch->stream, 0, SEEK_END) == 0
                                              : ::fseeko(ch->stream, static_cast<off_t>(position), SEEK_SET) == 0;
    if (!placed) return false;
    ch->writing = true;
  }
  return length == 0 || ChanWritePieces(ch->stream, bytes, length) == length;
}

}  // namespace

void ChanStreamMode(uint16_t mode, char out[4]) {
  size_t n = 0;
  out[n++] = (mode & chanmode::kCreate) ? 'w' : (mode & chanmode::kAppend) ? 'a' : 'r';
  out[n++] = 'b';
  if (!(mode & chanmode::kNoUpdate)) out[n++] = '+';
  out[n] = '\0';
}

ResultCode ChanNameCheck(TextRef name) {
  if (name.failed() || name.len == 0 || name.len > kChanMaxName) return rc::kDataError;
  if (std::memchr(name.ptr, '\0', name.len)) return rc::kDataError;
  return rc::kOk;
}

ResultCode ChanOpenFailureCode(int error) {
  return error == EACCES || error == EPERM || error == EROFS ? rc::kPermissionDenied : rc::kFileNotFound;
}

uint16_t ChanNoteFailure(TextRef name, ResultCode code) {
  ErrorDetail(code, name.ok() ? name : ""_t, true);
  ErrorDetailPathNote(name);
  ErrorNote(1, ErrorModule::Streams, code, code);
  return kChanFailed;
}

uint16_t ChanOpen(TextRef name, uint16_t mode) {
  const bool quiet = mode & chanmode::kQuiet;
  const auto fail = [&](ResultCode code) { return quiet ? code : ChanNoteFailure(name, code); };
  if (ChanNameCheck(name) != rc::kOk) return fail(rc::kDataError);
  char streamMode[4];
  ChanStreamMode(mode, streamMode);

  TableSetUp();
  uint16_t free = kChanFirstFile;
  while (free < kChanCount && gChannels[free].stream) ++free;
  if (free == kChanCount) return fail(rc::kDataOutBound);
  if (name.view() == "CON") return (mode & 31) == chanmode::kCreate ? 1 : 0;

  FILE* stream = OsOpenStream(name.view(), streamMode);
  if (!stream && errno == ENOENT && !(mode & chanmode::kNoUpdate)) {
    // A missing file is created empty and opened again; "x" never truncates one that appeared since.
    if (FILE* created = OsOpenStream(name.view(), "wbx")) std::fclose(created);
    stream = OsOpenStream(name.view(), streamMode);
  }
  if (!stream) return fail(ChanOpenFailureCode(errno));
  gChannels[free] = Channel{stream, false};
  return free;
}

ResultCode ChanClose(uint16_t channel) {
  Channel* ch = OpenChannel(channel);
  if (!ch) return kChanFailed;
  if (!IsFileChannel(channel)) return rc::kOk;
  const bool flushed = std::fclose(ch->stream) == 0;
  *ch = Channel{};
  return flushed ? rc::kOk : rc::kFileIo;
}

uint64_t ChanSize(uint16_t channel) {
  Channel* ch = OpenChannel(channel);
  if (!ch || !IsFileChannel(channel)) return kChanHere;
  if (ch->writing) {
    std::fflush(ch->stream);
    ch->writing = false;
  }
  const int64_t length = OsStreamLength(ch->stream);
  return length < 0 ? kChanHere : static_cast<uint64_t>(length);
}

uint64_t ChanTell(uint16_t channel) {
  Channel* ch = OpenChannel(channel);
  if (!ch) return kChanHere;
  if (channel == 0) return 0;
  const off_t position = ::ftello(ch->stream);
  return position < 0 ? kChanHere : static_cast<uint64_t>(position);
}

bool ChanAtEnd(uint16_t channel) {
  Channel* ch = OpenChannel(channel);
  if (!ch) return true;
  if (!IsFileChannel(channel)) return channel != 0 || std::feof(ch->stream);
  const uint64_t size = ChanSize(channel);
  const uint64_t position = ChanTell(channel);
  return size == kChanHere || position == kChanHere || position >= size;
}

uint32_t ChanReadBlock(uint16_t channel, uint64_t position, uint32_t count, char* buffer) {
  Channel* ch = OpenChannel(channel);
  if (!ch || !PrepareRead(*ch, channel, position)) return UINT32_MAX;
  const size_t read = std::fread(buffer, 1, count, ch->stream);
  if (std::ferror(ch->stream)) {
    std::clearerr(ch->stream);
    return UINT32_MAX;
  }
  return static_cast<uint32_t>(read);
}

uint16_t ChanRead(uint16_t channel, uint64_t position, uint16_t count, char* buffer, uint16_t bufferLength) {
  Channel* ch = OpenChannel(channel);
  if (!ch || !PrepareRead(*ch, channel, position)) return kChanFailed;
  if (count == kChanLine) return ReadLine(channel, ch->stream, buffer, bufferLength);

  uint64_t wanted = count;
  if (IsFileChannel(channel)) {
    const uint64_t at = ChanTell(channel), size = ChanSize(channel);
    if (at == kChanHere || size == kChanHere) return kChanFailed;
    wanted = std::min<uint64_t>(wanted, size > at ? size - at : 0);
  }
  if (wanted > bufferLength) return kChanFailed;
  const uint32_t read = ChanReadBlock(channel, kChanHere, static_cast<uint32_t>(wanted), buffer);
  return read == 0 || read == UINT32_MAX ? kChanFailed : static_cast<uint16_t>(read);
}

TextRef ChanReadRecord(uint16_t channel, uint64_t position, uint16_t count) {
  const uint16_t mark = AcumMark();
  const TextRef room = AcumRoom();
  if (room.failed()) return room;
  // Take the whole free room as the new accumulator, read into it, then cut it to the record.
  char* buffer = AcumNew(room.len);
  if (!buffer) return TextRef::Fail(rc::kOutOfMemory);
  const uint16_t read = ChanRead(channel, position, count, buffer, room.len);
  if (read == kChanFailed) {
    AcumRelease(mark);
    return TextRef::Fail(rc::kDiskIo);
  }
  return AcumShrinkTop(read);
}

size_t ChanWritePieces(FILE* stream, const char* bytes, size_t length) {
  size_t written = 0;
  while (written < length) {
    const size_t piece = std::min(kPiece, length - written);
    const size_t done = std::fwrite(bytes + written, 1, piece, stream);
    written += done;
    if (done != piece) break;
  }
  return written;
}

uint16_t ChanWrite(uint16_t channel, uint64_t position, const char* bytes, uint16_t length) {
  return WriteAt(channel, position, bytes, length) ? length : kChanFailed;
}

ResultCode ChanWriteText(uint16_t channel, uint64_t position, TextRef text) {
  if (text.ptr == nullptr && text.len != 0) return text.len;
  return WriteAt(channel, position, text.ptr, text.len) ? rc::kOk : kChanFailed;
}

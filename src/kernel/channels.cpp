// channels.cpp - the channel table over C streams, record reads and piecewise writes.
//
// Lines are read from the stream's own buffer: the bytes it has read ahead are searched for the
// line end and copied as a whole (as getc_unlocked would hand them out one by one), so a record
// costs no system call beyond the stream's block reads and needs no seek back over bytes read
// ahead.
#include "kernel/channels.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "os/os_files.h"

namespace {

constexpr size_t kPiece = 512;
constexpr unsigned char kCtrlZ = 26;

struct Channel {
  FILE* stream = nullptr;
  bool writing = false;  // the last transfer was a write: a read must first settle the stream
};

Channel gChannels[kChanCount];
bool gTableReady = false;

// Each file channel's stream has a buffer of its own, larger than the C library's default block,
// so that reading a file line by line costs one read call per 64 KB.
constexpr size_t kStreamBuffer = 64 * 1024;
char gStreamBuffers[kChanCount][kStreamBuffer];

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

// The bytes a stream has read ahead and not handed out yet. glibc keeps them between _IO_read_ptr
// and _IO_read_end, where its getc_unlocked takes them from; with another C library none are seen
// and lines are read a byte at a time through getc_unlocked.
struct ReadAhead {
  const char* bytes = nullptr;
  size_t count = 0;
};

ReadAhead BytesReadAhead(FILE* stream) {
#ifdef __GLIBC__
  if (stream->_IO_read_ptr && stream->_IO_read_end > stream->_IO_read_ptr)
    return ReadAhead{stream->_IO_read_ptr, static_cast<size_t>(stream->_IO_read_end - stream->_IO_read_ptr)};
#else
  (void)stream;
#endif
  return ReadAhead{};
}

// Hands out `count` bytes of BytesReadAhead, as that many getc_unlocked calls would.
void ConsumeReadAhead(FILE* stream, size_t count) {
#ifdef __GLIBC__
  stream->_IO_read_ptr += count;
#else
  while (count-- > 0) getc_unlocked(stream);
#endif
}

// After a carriage return: a line feed directly after it belongs to the same line end.
void SkipLineFeed(FILE* stream) {
  const ReadAhead ahead = BytesReadAhead(stream);
  if (ahead.count > 0) {
    if (ahead.bytes[0] == '\n') ConsumeReadAhead(stream, 1);
    return;
  }
  const int next = getc_unlocked(stream);
  if (next != '\n' && next != EOF) std::ungetc(next, stream);
}

// The first carriage return or line feed among `count` bytes, or null. With SSE2 (every x86-64)
// one pass looks for both, sixteen bytes at a time; elsewhere the first line feed is found, then
// any carriage return before it (two memchr passes).
const char* FindLineEnd(const char* bytes, size_t count) {
  size_t at = 0;
#ifdef __SSE2__
  const __m128i returns = _mm_set1_epi8('\r'), feeds = _mm_set1_epi8('\n');
  for (; at + 16 <= count; at += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
    const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, returns), _mm_cmpeq_epi8(block, feeds)));
    if (hits != 0) return bytes + at + __builtin_ctz(static_cast<unsigned>(hits));
  }
#endif
  const void* feed = std::memchr(bytes + at, '\n', count - at);
  const size_t before = feed ? static_cast<size_t>(static_cast<const char*>(feed) - bytes) : count;
  const void* ret = std::memchr(bytes + at, '\r', before - at);
  return static_cast<const char*>(ret ? ret : feed);
}

uint32_t ReadLine(uint16_t channel, FILE* stream, char* buffer, uint32_t bufferLength) {
  uint32_t length = 0;
  for (;;) {
    const ReadAhead ahead = BytesReadAhead(stream);
    if (ahead.count > 0) {
      const char* end = FindLineEnd(ahead.bytes, ahead.count);
      const size_t part = end ? static_cast<size_t>(end - ahead.bytes) : ahead.count;
      if (length + part > bufferLength) {
        StepBack(channel, stream, length);
        return kChanNoCount;
      }
      std::memcpy(buffer + length, ahead.bytes, part);
      length += static_cast<uint32_t>(part);
      ConsumeReadAhead(stream, end ? part + 1 : part);
      if (!end) continue;
      if (*end == '\r') SkipLineFeed(stream);
      return length;
    }
    // Nothing read ahead: one byte through the stream, which reads its next block.
    const int c = getc_unlocked(stream);
    if (c == EOF) break;
    if (c == '\n') return length;
    if (c == '\r') {
      SkipLineFeed(stream);
      return length;
    }
    if (length == bufferLength) {
      StepBack(channel, stream, size_t{length} + 1);
      return kChanNoCount;
    }
    buffer[length++] = static_cast<char>(c);
  }
  if (std::ferror(stream)) {
    std::clearerr(stream);
    return kChanNoCount;
  }
  // The last record has no line end; a byte 26 standing alone there marks the end of the text.
  if (length == 0 || (length == 1 && static_cast<unsigned char>(buffer[0]) == kCtrlZ)) return kChanNoCount;
  return length;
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
  if (error == EISDIR || error == kOsNotRegularFile || error == ELOOP) return rc::kFileOpening;
  return error == EACCES || error == EPERM || error == EROFS ? rc::kPermissionDenied : rc::kFileNotFound;
}

TextRef ChanOpenRefusalText(int error) {
  if (error == EISDIR) return "a folder, not a file:"_t;
  if (error == ELOOP) return "a loop of symbolic links:"_t;
  return "not a regular file (a FIFO, device or socket):"_t;
}

ResultCode ChanOpenFailureNote(TextRef name, int error) {
  const ResultCode code = ChanOpenFailureCode(error);
  // A name that is there but cannot be read as a file says what it is.
  if (code == rc::kFileOpening) ErrorDetail(0, ChanOpenRefusalText(error), true);
  (void)ChanNoteFailure(name, code);
  return code;
}

uint16_t ChanNoteFailure(TextRef name, ResultCode code) {
  ErrorDetail(code, name.ok() ? name : ""_t, true);
  ErrorDetailPathNote(name);
  ErrorNote(note::kFirst, ErrorModule::Streams, code, code);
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
  if (!stream) {
    const int error = errno;
    if (quiet) return ChanOpenFailureCode(error);
    (void)ChanOpenFailureNote(name, error);
    return kChanFailed;
  }
  // Fails only on a stream already used; it would then keep the library's own buffer.
  std::setvbuf(stream, gStreamBuffers[free], _IOFBF, kStreamBuffer);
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
  if (!ch || !IsFileChannel(channel)) return kChanNoSize;
  if (ch->writing) {
    std::fflush(ch->stream);
    ch->writing = false;
  }
  const int64_t length = OsStreamLength(ch->stream);
  return length < 0 ? kChanNoSize : static_cast<uint64_t>(length);
}

uint64_t ChanTell(uint16_t channel) {
  Channel* ch = OpenChannel(channel);
  if (!ch) return kChanNoSize;
  if (channel == 0) return 0;
  const off_t position = ::ftello(ch->stream);
  return position < 0 ? kChanNoSize : static_cast<uint64_t>(position);
}

bool ChanAtEnd(uint16_t channel) {
  Channel* ch = OpenChannel(channel);
  if (!ch) return true;
  if (!IsFileChannel(channel)) return channel != 0 || std::feof(ch->stream);
  const uint64_t size = ChanSize(channel);
  const uint64_t position = ChanTell(channel);
  return size == kChanNoSize || position == kChanNoSize || position >= size;
}

uint32_t ChanReadBlock(uint16_t channel, uint64_t position, uint32_t count, char* buffer) {
  Channel* ch = OpenChannel(channel);
  if (!ch || !PrepareRead(*ch, channel, position)) return kChanNoCount;
  const size_t read = std::fread(buffer, 1, count, ch->stream);
  if (std::ferror(ch->stream)) {
    std::clearerr(ch->stream);
    return kChanNoCount;
  }
  return static_cast<uint32_t>(read);
}

uint32_t ChanRead(uint16_t channel, uint64_t position, uint32_t count, char* buffer, uint32_t bufferLength) {
  Channel* ch = OpenChannel(channel);
  if (!ch || !PrepareRead(*ch, channel, position)) return kChanNoCount;
  if (count == kChanLine) return ReadLine(channel, ch->stream, buffer, bufferLength);

  uint64_t wanted = count;
  if (IsFileChannel(channel)) {
    const uint64_t at = ChanTell(channel), size = ChanSize(channel);
    if (at == kChanNoSize || size == kChanNoSize) return kChanNoCount;
    wanted = std::min<uint64_t>(wanted, size > at ? size - at : 0);
  }
  if (wanted > bufferLength) return kChanNoCount;
  const uint32_t read = ChanReadBlock(channel, kChanHere, static_cast<uint32_t>(wanted), buffer);
  return read == 0 ? kChanNoCount : read;
}

TextRef ChanReadRecord(uint16_t channel, uint64_t position, uint32_t count) {
  const uint16_t mark = AcumMark();
  const TextRef room = AcumRoom();
  if (room.failed()) return room;
  // Take the whole free room as the new accumulator, read into it, then cut it to the record.
  char* buffer = AcumNew(room.len);
  if (!buffer) return TextRef::Fail(rc::kOutOfMemory);
  const uint32_t read = ChanRead(channel, position, count, buffer, room.len);
  if (read == kChanNoCount) {
    AcumRelease(mark);
    return TextRef::Fail(rc::kDiskIo);
  }
  return AcumShrinkTop(static_cast<uint16_t>(read));  // no more than the room, itself a text's length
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

uint32_t ChanWrite(uint16_t channel, uint64_t position, const char* bytes, uint32_t length) {
  return WriteAt(channel, position, bytes, length) ? length : kChanNoCount;
}

ResultCode ChanWriteText(uint16_t channel, uint64_t position, TextRef text) {
  if (text.ptr == nullptr && text.len != 0) return text.len;
  return WriteAt(channel, position, text.ptr, text.len) ? rc::kOk : kChanFailed;
}

// channels.h - numbered file channels: all file access of the runtime goes through them.
//
// A channel is a small number standing for an open C stream: 0, 1 and 2 are standard input,
// output and error (never closed); 3 to 39 are files opened by name. Reads are by record: one
// line (ended by CR, LF or CR LF; a lone byte 26 after the last line end is no record) or a
// number of bytes at a position. Failures to open are noted under the Streams module with the
// file name appended to the error detail, unless the quiet bit asks otherwise.
#pragma once

#include <cstdint>
#include <cstdio>

#include "kernel/text_ref.h"

inline constexpr uint16_t kChanCount = 40;
inline constexpr uint16_t kChanFirstFile = 3;
inline constexpr uint16_t kChanMaxName = 383;
// Positions and sizes are 64-bit and counts 32-bit, so that no real position, size or count (65535
// and 4 GiB included) can be taken for one of the markers below.
// Position: the current one (reads) or the end of the file (writes).
inline constexpr uint64_t kChanHere = UINT64_MAX;
// ChanSize, ChanTell: the channel has no size or position to give.
inline constexpr uint64_t kChanNoSize = UINT64_MAX;
// Count: one line.
inline constexpr uint32_t kChanLine = UINT32_MAX;
// ChanRead, ChanReadBlock, ChanWrite: nothing was transferred (end of file, failure).
inline constexpr uint32_t kChanNoCount = UINT32_MAX;
// The code-like answer of ChanOpen (a noted failure), ChanClose and ChanWriteText.
inline constexpr uint16_t kChanFailed = 0xFFFF;

// Open mode bits.
namespace chanmode {
inline constexpr uint16_t kReadWrite = 1;  // update in place; a missing file is created empty
inline constexpr uint16_t kCreate = 2;     // create or truncate
inline constexpr uint16_t kAppend = 4;
inline constexpr uint16_t kNoUpdate = 8;   // the base operation only; a missing file is not created
inline constexpr uint16_t kQuiet = 128;    // a failure is answered as its code and not noted
}  // namespace chanmode

// The C stream mode of the mode bits: "w" (bit 2), else "a" (bit 4), else "r"; then "b"; then "+"
// unless bit 8 is set. `out` needs four bytes.
void ChanStreamMode(uint16_t mode, char out[4]);

// Opens a file and answers its channel. "CON" opens nothing and answers 1 when the mode bits below
// 32 are exactly 2, else 0. Failures: 163 (name empty, 384 characters or more, or holding a NUL),
// 168 (no free channel), 164 (cannot be opened or created), 175 (access not allowed). A failure answers 0xFFFF with the code
// noted under Streams and the name appended to the error detail; with the quiet bit it answers the
// code itself and notes nothing. Callers treat any answer of 128 or more as a failure.
uint16_t ChanOpen(TextRef name, uint16_t mode);

// Closes a channel of 3 or above (0 to 2 are left open). 0, or 131 when written bytes still held
// in the stream could not be put on disk; 0xFFFF for a channel that is not open.
[[nodiscard]] ResultCode ChanClose(uint16_t channel);

// Length of the channel's file in bytes (the position stays); kChanNoSize for channels 0 to 2 and
// for a channel that is not open.
uint64_t ChanSize(uint16_t channel);
// The current position: 0 for channel 0, kChanNoSize for a channel that is not open.
uint64_t ChanTell(uint16_t channel);
// True when the position is at or beyond the length (or the channel cannot be read).
bool ChanAtEnd(uint16_t channel);

// Reads at `position` (kChanHere: the current one). Count kChanLine reads one line: the answer is
// its length, the position then stands past its end. Otherwise reads up to `count` bytes and
// answers how many. kChanNoCount at the end of the file, on a failure, or when the record does not
// fit the buffer (the position is then left at the record's start).
uint32_t ChanRead(uint16_t channel, uint64_t position, uint32_t count, char* buffer, uint32_t bufferLength);

// As ChanRead with a count, for any count: reads up to `count` bytes (fewer at the end) into a
// buffer of at least that size. The number read (0 at the end), or kChanNoCount on a failure.
uint32_t ChanReadBlock(uint16_t channel, uint64_t position, uint32_t count, char* buffer);

// As ChanRead, straight into the pool's free room; the record is kept as the newest accumulator.
// (null, 130) at the end of the file, on a failure, or when the record is larger than the free
// room; (null, 145) when the pool can take no more accumulators.
TextRef ChanReadRecord(uint16_t channel, uint64_t position, uint32_t count);

// Writes at `position` (kChanHere: the end of the file) in pieces of at most 512 bytes. The number
// of bytes written, or kChanNoCount when a piece was not written whole.
uint32_t ChanWrite(uint16_t channel, uint64_t position, const char* bytes, uint32_t length);

// A text carrying a code answers that code; otherwise 0 when every byte was written, else 0xFFFF.
[[nodiscard]] ResultCode ChanWriteText(uint16_t channel, uint64_t position, TextRef text);

// Writes to a stream in pieces of at most 512 bytes; the number written (short when a piece failed).
size_t ChanWritePieces(FILE* stream, const char* bytes, size_t length);

// Checks a file name as ChanOpen does: 0 or 163.
[[nodiscard]] ResultCode ChanNameCheck(TextRef name);
// The code of a file that cannot be opened, from the system's reason: 175 ("Permiso denegado")
// when access is not allowed, 166 ("Apertura de Ficheros") for a folder, a FIFO, a device or a
// loop of links, else 164 ("Fichero no encontrado").
[[nodiscard]] ResultCode ChanOpenFailureCode(int error);
// What a name that answers 166 is, for the error detail in front of the name.
TextRef ChanOpenRefusalText(int error);
// Notes a failed open as ChanOpen does (what the name is, for 166, then the name) and answers its
// code (ChanOpenFailureCode).
ResultCode ChanOpenFailureNote(TextRef name, int error);
// Notes an open failure as ChanOpen does: appends the name to the error detail and notes `code`
// under Streams (when nothing is noted yet). Answers 0xFFFF.
uint16_t ChanNoteFailure(TextRef name, ResultCode code);

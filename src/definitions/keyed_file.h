// keyed_file.h - line-keyed definition files: read the lines of one key, replace the lines of one key.
//
// Each line of a keyed file begins with a key whose place depends on the file type; the rest of the
// line (between the type's content start and its trailing characters) is the line's content. The
// lines read or to be written travel through environment group 37, the line queue.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "kernel/text_ref.h"

// Definition file types, numbered as in the list of extensions below.
namespace filetype {
inline constexpr uint16_t kWholeLines = 0;
inline constexpr uint16_t kScreenParams = 1;  // PPN
inline constexpr uint16_t kScreenLayout = 2;  // PAN
inline constexpr uint16_t kStp = 3;
inline constexpr uint16_t kStructure = 4;     // DAT
inline constexpr uint16_t kDocument = 6;      // PDC
inline constexpr uint16_t kProcedure = 7;     // PRX
inline constexpr uint16_t kAppSelection = 8;  // ZRA
}  // namespace filetype

// Where a type's key lies and which part of a line is its content.
struct LineKeyLayout {
  uint16_t keyStart;
  uint16_t keyLength;
  uint16_t contentStart;
  uint16_t contentTrailing;  // characters left off the end of the content
};
// The layout of a type; any type without its own counts as type 0 (whole lines, key 0).
LineKeyLayout LineKeyLayoutOf(uint16_t type);

// The value of the line's key: its text with every blank read as "0", as a number (empty: 0).
uint32_t LineKey(uint16_t type, TextRef line);

// The line's content for the type: from the content start, without the trailing characters (a view).
TextRef KeyedLineContent(uint16_t type, TextRef line);

// The prefix that starts a line of the key when writing: type 0 none, 1 "%2s ", 2 a double quote
// and "%2s", 3 "%4s ", others the bare key. A new accumulator.
TextRef KeyedLinePrefix(uint16_t type, uint32_t key);

// Queues on group 37, in file order, the content of every line of the file whose key equals `key`.
// The name is tried as given, then in the application folder when it has no folder part. Answers
// the number of lines queued, or 0xFFFF when the file cannot be read, queuing failed (nothing of
// this read stays queued) or no line matched.
uint16_t KeyedRead(TextRef file, uint16_t type, uint32_t key);

// Queues on group 37 the contents of a key's lines read before (a whole file read once, then taken
// key by key), as KeyedRead queues them: the number queued, or 0xFFFF when there are none or
// queuing failed (nothing of them stays queued).
uint16_t KeyedQueue(const std::vector<std::string_view>& contents);
// What KeyedReadLines did: the lines it queued, or why it queued none.
struct KeyedLinesRead {
  ResultCode code = 0;  // 0 when the file was read, whether or not a line matched
  uint16_t lines = 0;
};
// As KeyedRead, telling "no line matched" (code 0, no lines) from a failure: the file's (164 when
// it is not there, 175 when it may not be read) or the queue's when it cannot hold a line (nothing
// of this read stays queued). Whole-file reads (type 0) tell no failure: a file that does not
// open queues no lines.
[[nodiscard]] KeyedLinesRead KeyedReadLines(TextRef file, uint16_t type, uint32_t key);

// Replaces the key's lines of the file by the lines queued on group 37 (already formatted, prefix
// included), which it consumes. They take the place of the old lines of the key or, when there are
// none, go before the first line with a greater key, or at the end. The new file is written beside
// the old one and put in its place only when every line was written; on a failure the old file
// stays as it was. 0; 164 when the new file cannot be made; 130 when the old one cannot be read;
// 131 when writing failed.
[[nodiscard]] ResultCode KeyedWrite(TextRef file, uint16_t type, uint32_t key);

// Empties group 37 (the line queue).
void KeyedQueueClear();

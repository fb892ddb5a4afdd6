// keyed_file.cpp - reading and replacing the lines of one key of a definition file.
#include "definitions/keyed_file.h"

#include <string_view>

#include "definitions/definition_lines.h"
#include "kernel/env_table.h"
#include "kernel/file_lines.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "os/file_lock.h"

namespace {

// The row index is the file type; the columns are key start, key length, content start and the
// count of closing characters dropped. For type 2, the line `" 7abc"` skips its quote, reads " 7"
// as the key and yields abc. A key length of 0 gives each line key 0.
constexpr LineKeyLayout kLayouts[] = {
    {0, 0, 0, 0},  // 0 whole lines
    {0, 2, 3, 0},  // 1 PPN
    {1, 2, 3, 1},  // 2 PAN
    {0, 4, 5, 0},  // 3 STP
    {0, 2, 2, 0},  // 4 DAT
    {0, 0, 0, 0},  // 5
    {0, 5, 0, 0},  // 6 PDC
};

// Removes the slots of group 37 from `first` on (lines queued by a read that failed).
void QueueTrimFrom(uint16_t first) {
  while (EnvCount(env::kLineQueue) > first) (void)EnvDelete(env::kLineQueue, first);
}

// A line with nothing between prefix and closing characters gives an empty view at its end;
// without this test the 16-bit length below would wrap to a huge one.
TextRef LineContent(const LineKeyLayout& layout, TextRef line) {
  if (line.len <= layout.contentStart + layout.contentTrailing) return TextRef(line.ptr + line.len, 0);
  return StrMid(line, layout.contentStart, static_cast<uint16_t>(line.len - layout.contentStart - layout.contentTrailing));
}

void WriteQueue(DefinitionWriter& writer) {
  const uint16_t count = EnvCount(env::kLineQueue);
  for (uint16_t i = 0; i < count; ++i) DefinitionWriteLine(writer, EnvGet(env::kLineQueue, i));
}

}  // namespace

LineKeyLayout LineKeyLayoutOf(uint16_t type) {
  return type < sizeof kLayouts / sizeof kLayouts[0] ? kLayouts[type] : kLayouts[0];
}

TextRef KeyedLineContent(uint16_t type, TextRef line) { return LineContent(LineKeyLayoutOf(type), line); }

// A blank counts as the digit 0, so " 7" gives 7 but "7 " gives 70: keys must be right-aligned, as
// KeyedLinePrefix writes them. A line that ends before its key has key 0.
uint32_t LineKey(uint16_t type, TextRef line) {
  const LineKeyLayout layout = LineKeyLayoutOf(type);
  if (line.failed() || layout.keyLength == 0 || line.len <= layout.keyStart) return 0;
  char digits[8] = {};
  uint32_t value = 0;
  for (uint16_t i = 0; i < layout.keyLength && layout.keyStart + i < line.len; ++i) {
    digits[i] = static_cast<char>(line[layout.keyStart + i]);
    if (digits[i] == ' ') digits[i] = '0';
    if (digits[i] < '0' || digits[i] > '9') break;  // the number ends at the first non-digit
    value = value * 10 + static_cast<uint32_t>(digits[i] - '0');
  }
  return value;
}

TextRef KeyedLinePrefix(uint16_t type, uint32_t key) {
  switch (type) {
    case filetype::kWholeLines: return AcumPush(""_t);
    case filetype::kScreenParams: return StrFormat(16, "%2u ", static_cast<unsigned>(key));
    case filetype::kScreenLayout: return StrFormat(16, "\"%2u", static_cast<unsigned>(key));
    case filetype::kStp: return StrFormat(16, "%4u ", static_cast<unsigned>(key));
    default: return StrFormat(16, "%u", static_cast<unsigned>(key));
  }
}

uint16_t KeyedRead(TextRef file, uint16_t type, uint32_t key) {
  const KeyedLinesRead read = KeyedReadLines(file, type, key);
  // Failure and "no such key" both become kNone here; KeyedReadLines keeps them apart.
  return read.code || read.lines == 0 ? kNone : read.lines;
}

KeyedLinesRead KeyedReadLines(TextRef file, uint16_t type, uint32_t key) {
  const LineKeyLayout layout = LineKeyLayoutOf(type);
  if (layout.keyLength == 0) {
    // Whole-file reads: every line has key 0.
    if (key != 0) return {};
    return {rc::kOk, FileLinesQueue(file)};
  }
  // Marks where this read's lines begin, so that a failure halfway removes those alone and leaves
  // lines queued earlier.
  const uint16_t first = EnvCount(env::kLineQueue);
  uint16_t queued = 0;
  const ResultCode result = DefinitionLinesRead(file, true, [&](TextRef line, uint32_t) -> ResultCode {
    if (LineKey(type, line) != key) return rc::kOk;
    if (ResultCode code = EnvPush(env::kLineQueue, LineContent(layout, line))) return code;
    ++queued;
    return rc::kOk;
  });
  if (result) {
    QueueTrimFrom(first);
    return {result, 0};
  }
  return {rc::kOk, queued};
}

uint16_t KeyedQueue(const std::vector<std::string_view>& contents) {
  const uint16_t first = EnvCount(env::kLineQueue);
  for (const std::string_view content : contents) {
    // The length is tested before the cast to 16 bits, which could otherwise cut it silently.
    if (content.size() > kMaxTextLength || EnvPush(env::kLineQueue, TextRef(content.data(), static_cast<uint16_t>(content.size())))) {
      QueueTrimFrom(first);
      return kNone;
    }
  }
  return contents.empty() ? kNone : static_cast<uint16_t>(contents.size());
}

// The queued lines are written as they stand, so they must already carry prefix and closing
// characters, which KeyedRead strips. An empty queue deletes the key's lines. The queue is emptied
// on failure too.
ResultCode KeyedWrite(TextRef file, uint16_t type, uint32_t key) {
  PoolScope scope;
  TextRef target = AcumPush(file);
  // Held until the new file is in place, so that a second run reads this run's result.
  const OsFileLock lock(target.ok() ? target.view() : std::string_view());
  DefinitionWriter writer;
  if (ResultCode code = DefinitionWriteBegin(writer, target)) {
    KeyedQueueClear();
    return code;
  }
  bool placed = false;
  ResultCode read = DefinitionLinesRead(target, false, [&](TextRef line, uint32_t) -> ResultCode {
    const uint32_t lineKey = LineKey(type, line);
    // Relies on ascending keys: writing key 2 into a file with keys 1 and 3 puts the queue before
    // the first 3. Old lines of the key are dropped wherever they stand, and `placed` keeps the
    // queue from being written twice.
    if (!placed && lineKey >= key) {
      WriteQueue(writer);
      placed = true;
    }
    if (lineKey != key) DefinitionWriteLine(writer, line);
    return writer.code;
  });
  if (read == rc::kFileNotFound) read = rc::kOk;  // a new file
  // Reached when no line had an equal or higher key, which includes a new or empty file: the queue
  // goes last.
  if (!placed) WriteQueue(writer);
  // A read failure is handed to the writer before DefinitionWriteEnd, unless the writer already
  // holds an earlier code of its own.
  if (read && !writer.code) writer.code = read;
  KeyedQueueClear();
  return DefinitionWriteEnd(writer, target);
}

void KeyedQueueClear() { QueueTrimFrom(0); }

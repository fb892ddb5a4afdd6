// mem_report.cpp - the memory usage report text.
#include "diagnostics/mem_report.h"

#include <cinttypes>
#include <cstring>

#include "kernel/memory.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"

namespace {

// "Unknown" in the report: the process stack and the strings room are not measured.
constexpr long long kUnknown = -1;
constexpr uint16_t kReportedArrays = 12;
// Elements whose addresses the check text shows.
constexpr uint16_t kCheckedElements = 5;
constexpr TextRef kArrayNames =
    "_FILESTRUC,_FIELDENTRY,_INDEXENTRY,_INDEXSEGS,_SCREENS ,_SCRWIND,_VARSTRUCTS,_INTVALUES,_NUMVALUES,"
    "_MEMTREES,_EXECPROCS,_MAXSTRUCT"_t;

ScreenCountsReader gScreenReader = nullptr;

struct UsageLine {
  long long total;
  long long usage;
  // usage x 100 / total, rounded half up; unknown when either is unknown or nothing is there to use.
  long long relative() const { return total > 0 && usage >= 0 ? (usage * 200 + total) / (2 * total) : kUnknown; }
};

TextRef UsageTable() {
  const MemoryControl& mem = MemControl();
  const UsageLine stacks{kUnknown, kUnknown};
  const UsageLine blocks{mem.tableSize, mem.blocksInUse};
  const UsageLine acums{mem.pool.maxAcums, mem.pool.highestTop};
  const UsageLine room{mem.pool.memRoom, mem.pool.highestUse};
  const UsageLine strings{kUnknown, kUnknown};
  return StrFormat(1024,
                   "\t\t M E M O R Y   U S A G E\t(-1: Unknown)\r\n"
                   "\t\t\t\tTotal\tUsage\tRelative\t\t\t\r\n"
                   "\tStacks (Allocate)\t:\t%6lld\t%6lld\t%02lld %%\r\n"
                   "\tBlocks (MemAlloc)\t:\t%6lld\t%6lld\t%02lld %%\r\n"
                   "\tAcums.(maxAcums)\t:\t%6lld\t%6lld\t%02lld %%\r\n"
                   "\tAcums.(MemRoom) \t:\t%6lld\t%6lld\t%02lld %%\r\n"
                   "\tStrings room     \t:\t%6lld\t%6lld\t%02lld %%\r\n"
                   "\r\n\t\t\t    S T R U C T U R E S\r\n"
                   "\t\t\t  members\tsize\r\n",
                   stacks.total, stacks.usage, stacks.relative(), blocks.total, blocks.usage, blocks.relative(),
                   acums.total, acums.usage, acums.relative(), room.total, room.usage, room.relative(),
                   strings.total, strings.usage, strings.relative());
}

// The four bytes after the array's last element, read only when they lie inside the array's block
// or its guard; false when the array's count does not fit its block.
bool BytesAfterLast(const char* first, uint32_t arrayBytes, uint32_t& value) {
  if (!first || MemBlockSize(first) < arrayBytes) return false;
  std::memcpy(&value, first + arrayBytes, sizeof value);
  return true;
}

// The addresses of the first elements, the bytes after the last one, and " OK." when every element
// was reached and those bytes are the block guard, else " Fail.".
TextRef ArrayCheck(uint16_t array, uint16_t count, uint16_t elemSize) {
  const uint16_t mark = AcumMark();
  TextRef check = ""_t;
  bool sound = true;
  for (uint16_t i = 0; i < count && i < kCheckedElements; ++i) {
    const void* element = ArrayGet(array, i);
    sound = sound && element;
    check = AcumKeep(mark, StrConcat(check, StrFormat(40, "0x%" PRIxPTR ", ", reinterpret_cast<uintptr_t>(element))));
  }
  if (count) {
    uint32_t after = 0;
    const char* first = static_cast<const char*>(ArrayGet(array, 0));
    sound = BytesAfterLast(first, uint32_t{count} * elemSize, after) && sound && after == kBlockGuard;
    check = AcumKeep(mark, StrConcat(check, StrFormat(16, "%" PRIx32, after)));
  }
  return AcumKeep(mark, StrConcat(check, sound ? " OK."_t : " Fail."_t));
}

TextRef ArrayLine(uint16_t array) {
  const uint16_t mark = AcumMark();
  const uint16_t count = ArrayInfo(array, 0);
  const uint16_t elemSize = ArrayInfo(array, 1);
  const TextRef name = StrItem(kArrayNames, ',', static_cast<uint16_t>(array + 1));
  const TextRef check = ArrayCheck(array, count, elemSize);
  if (check.failed()) return AcumKeep(mark, check);
  return AcumKeep(mark, StrFormat(1024, "\t%.*s\t:  %02u\t\t %02u. %.*s\r\n", int{name.len}, name.ptr, unsigned{count},
                                  unsigned{elemSize}, int{check.len}, check.ptr));
}

TextRef ScreenLines() {
  const ScreenTableCounts counts = gScreenReader ? gScreenReader() : ScreenTableCounts{};
  return StrFormat(256, "\r\n\tScreens (current / total):\t%02u\t%02u\r\n\tWindows (current / total):\t%02u\t%02u",
                   unsigned{counts.currentScreen}, unsigned{counts.screens}, unsigned{counts.currentWindow},
                   unsigned{counts.windows});
}

}  // namespace

void MemReportScreenReader(ScreenCountsReader reader) { gScreenReader = reader; }

TextRef MemReport(TextRef leading) {
  if (leading.failed() && leading.len) return leading;
  if (leading.failed()) leading = ""_t;  // no text leads like the empty text
  const uint16_t mark = AcumMark();
  TextRef body = UsageTable();
  for (uint16_t array = 0; array < kReportedArrays; ++array) body = AcumKeep(mark, StrConcat(body, ArrayLine(array)));
  body = AcumKeep(mark, StrConcat(body, ScreenLines()));
  return AcumKeep(mark, StrJoin(leading, "\r\n"_t, body));
}

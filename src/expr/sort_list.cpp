// sort_list.cpp - sorted lists of fixed-width records in a growable block buffer.
#include "expr/sort_list.h"

#include <cstring>

#include "data/data_files.h"
#include "kernel/memory.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"

namespace {

// Byte offsets of the fields inside a handle. The buffer record takes the first 14 bytes (an 8-byte
// pointer on this system), the rest are 16-bit fields and the flags; the remainder is zero.
constexpr size_t kData = 0, kUsed = 8, kCapacity = 10, kCode = 12, kKeyWidth = 14, kRecordWidth = 16, kCount = 18,
                 kPosition = 20, kFlags = 22;
// A wider pointer would run into the `used` field at offset 8, and writing that field would
// destroy part of the address.
static_assert(sizeof(char*) <= kUsed, "a block pointer must fit its place in the handle");

// The largest room, a whole number of records, that a 16-bit buffer can hold.
uint16_t LargestRoom(uint16_t recordWidth) {
  // The integer division drops a partial record at the end; width 0 is answered with 1 to avoid
  // dividing by zero.
  return recordWidth ? static_cast<uint16_t>(kMaxTextLength / recordWidth * recordWidth) : 1;
}

// Makes room for one more record. 0 or 145.
ResultCode RoomForOne(SortList& list) {
  BlockBuffer& storage = list.storage;
  // The count is 16 bits and would wrap to 0; zero-width records use no room, so the capacity test
  // alone would not stop them.
  if (list.count == UINT16_MAX) return rc::kOutOfMemory;
  if (uint32_t{storage.used} + list.recordWidth <= storage.capacity) return rc::kOk;
  // Doubling keeps reallocations rare: with width 10, a full buffer of 80 bytes grows to 160. The
  // 32-bit product cannot wrap before it is cut to the largest room.
  const uint32_t doubled = uint32_t{storage.capacity} * 2;
  const uint16_t largest = LargestRoom(list.recordWidth);
  const uint16_t room = doubled < largest ? static_cast<uint16_t>(doubled) : largest;
  // True once the buffer already has its largest room, where growing would gain nothing.
  if (uint32_t{storage.used} + list.recordWidth > room) return rc::kOutOfMemory;
  return BlockBufferGrow(storage, owner::kListBuffers, room);
}

// Where an item with this key goes: before the first record that does not sort before it.
// `equal` tells whether that record's key equals the item's.
uint16_t InsertPosition(const SortList& list, const char* key, bool& equal) {
  const bool descending = (list.flags & sortflag::kDescending) != 0;
  uint16_t low = 0, high = list.count;
  while (low < high) {
    const uint16_t middle = static_cast<uint16_t>(low + (high - low) / 2);
    const int order = std::memcmp(list.storage.data + size_t{middle} * list.recordWidth, key, list.keyWidth);
    // An equal key moves `high`, not `low`, so the search ends at the first of several equals and
    // a new item goes before them. For keys A C C E and a new C, `high` goes 4, 2, 1, then A moves
    // `low` to 1.
    if (descending ? order > 0 : order < 0) {
      low = static_cast<uint16_t>(middle + 1);
    } else {
      high = middle;
    }
  }
  // When every record sorts before the key, `low` equals the count and there is no record to
  // compare.
  equal = low < list.count &&
          std::memcmp(list.storage.data + size_t{low} * list.recordWidth, key, list.keyWidth) == 0;
  return low;
}

// Copies bytes rather than casting, since a handle is plain text with no promised alignment. Take
// must read each field with the type Put wrote.
template <typename T>
void Put(char* handle, size_t offset, T value) {
  std::memcpy(handle + offset, &value, sizeof value);
}

template <typename T>
T Take(TextRef handle, size_t offset) {
  T value;
  std::memcpy(&value, handle.ptr + offset, sizeof value);
  return value;
}

}  // namespace

ResultCode SortListNew(SortList& list, uint16_t recordWidth, uint16_t keyWidth, uint8_t flags) {
  // Overwrites the list without freeing its buffer, so a list in use must go through SortListFree
  // first.
  list = SortList{};
  list.recordWidth = recordWidth;
  // A key wider than the record would make comparisons read into the next record.
  list.keyWidth = keyWidth < recordWidth ? keyWidth : recordWidth;
  list.flags = flags;
  const uint32_t wanted = uint32_t{kSortFirstRecords} * recordWidth;
  const uint16_t largest = LargestRoom(recordWidth);
  return BlockBufferInit(list.storage, owner::kListBuffers, wanted < largest ? static_cast<uint16_t>(wanted) : largest);
}

ResultCode SortListAdd(SortList& list, TextRef item) {
  if (item.failed()) return item.code();
  // An item that is too long is refused rather than cut; a shorter one is padded with blanks, so
  // "AB" at width 4 is stored and compared as "AB" and two blanks.
  if (item.len > list.recordWidth) return rc::kDataError;
  PoolScope scope;
  char* record = AcumNew(list.recordWidth);
  if (!record) return rc::kOutOfMemory;
  std::memcpy(record, item.ptr, item.len);
  std::memset(record + item.len, ' ', list.recordWidth - item.len);
  bool equal = false;
  const uint16_t at = InsertPosition(list, record, equal);
  // Tested before room is made, so a refused duplicate leaves the list unchanged.
  if (equal && (list.flags & sortflag::kUnique)) return kSortDuplicate;
  if (ResultCode failed = RoomForOne(list)) return failed;
  // Computed only after RoomForOne, which may move the block; `at` is a record number and stays
  // valid.
  char* place = list.storage.data + size_t{at} * list.recordWidth;
  // The ranges overlap, hence memmove. Inserting at 2 in a list of 5 shifts three records up by
  // one.
  std::memmove(place + list.recordWidth, place, static_cast<size_t>(list.count - at) * list.recordWidth);
  std::memcpy(place, record, list.recordWidth);
  list.storage.used = static_cast<uint16_t>(list.storage.used + list.recordWidth);
  ++list.count;
  return rc::kOk;
}

ResultCode SortListMove(SortList& list, uint16_t movement) {
  const bool known = movement == movement::kTop || movement == movement::kNext || movement == movement::kPrevious ||
                     movement == movement::kBottom;
  if (!known) return rc::kSyntaxError;
  if (list.count == 0) return kSortAtEnd;
  const uint16_t last = static_cast<uint16_t>(list.count - 1);
  if (movement == movement::kTop) {
    list.position = 0;
  } else if (movement == movement::kBottom) {
    // Stepping past either end puts the position on the last record and answers kSortAtEnd: with 3
    // records, both next from 2 and previous from 0 land on 2.
    list.position = last;
  } else if (movement == movement::kNext ? list.position >= last : list.position == 0) {
    list.position = last;
    return kSortAtEnd;
  } else {
    list.position = static_cast<uint16_t>(movement == movement::kNext ? list.position + 1 : list.position - 1);
  }
  return rc::kOk;
}

// Records count from 0. The result is a view into the list's buffer, so it must be used before the
// next add or free.
TextRef SortListRecord(const SortList& list, uint16_t n) {
  if (n >= list.count) return ""_t;
  return TextRef(list.storage.data + size_t{n} * list.recordWidth, list.recordWidth);
}

ResultCode SortListFree(SortList& list) {
  const ResultCode code = BlockBufferFree(list.storage, owner::kListBuffers);
  // Clears the pointer and counts whatever the release answered, so the list no longer refers to
  // the block.
  list = SortList{};
  return code;
}

// The handle carries the buffer's address, not the records, so its copies share one buffer. Adding
// or moving changes only the SortList, and a new handle must be made afterwards.
TextRef SortHandleText(const SortList& list) {
  char* handle = AcumNew(kSortHandleSize);
  if (!handle) return TextRef::Fail(rc::kOutOfMemory);
  std::memset(handle, 0, kSortHandleSize);
  Put(handle, kData, list.storage.data);
  Put(handle, kUsed, list.storage.used);
  Put(handle, kCapacity, list.storage.capacity);
  Put(handle, kCode, list.storage.code);
  Put(handle, kKeyWidth, list.keyWidth);
  Put(handle, kRecordWidth, list.recordWidth);
  Put(handle, kCount, list.count);
  Put(handle, kPosition, list.position);
  Put(handle, kFlags, list.flags);
  return TextRef(handle, kSortHandleSize);
}

ResultCode SortHandleRead(TextRef handle, SortList& list) {
  if (handle.failed()) return handle.code();
  if (handle.len != kSortHandleSize) return rc::kSyntaxError;
  // Filled apart from `list`, which stays as it was when the handle is refused.
  SortList read;
  read.storage.data = Take<char*>(handle, kData);
  read.storage.used = Take<uint16_t>(handle, kUsed);
  read.storage.capacity = Take<uint16_t>(handle, kCapacity);
  read.storage.code = Take<ResultCode>(handle, kCode);
  read.keyWidth = Take<uint16_t>(handle, kKeyWidth);
  read.recordWidth = Take<uint16_t>(handle, kRecordWidth);
  read.count = Take<uint16_t>(handle, kCount);
  read.position = Take<uint16_t>(handle, kPosition);
  read.flags = Take<uint8_t>(handle, kFlags);
  // The fields must agree with each other: 3 records of width 10 need `used` to be exactly 30. The
  // 32-bit product keeps a large count from wrapping into a match.
  const bool consistent = read.keyWidth <= read.recordWidth && read.storage.used <= read.storage.capacity &&
                          uint32_t{read.count} * read.recordWidth == read.storage.used &&
                          (read.count == 0 || read.position < read.count);
  // Agreeing fields do not prove that the address is still valid, so the block must also be live
  // under this owner with the same capacity before the list is used.
  if (!consistent || !BlockBufferIsLive(read.storage.data, owner::kListBuffers, read.storage.capacity))
    return rc::kSyntaxError;
  list = read;
  return rc::kOk;
}

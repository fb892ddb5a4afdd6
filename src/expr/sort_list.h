// sort_list.h - sorted lists of fixed-width records, kept in a block and passed around as handles.
//
// A list lives in a growable block buffer (owner 12) and is described by a handle: a text value of
// exactly 24 bytes holding the buffer record, the key and record widths, the record count, the
// current position and the flags. Every operation that changes the list gives a new handle; a
// handle is checked against the block table before use, so a stale or made-up one is refused.
#pragma once

#include "kernel/block_buffer.h"
#include "kernel/text_ref.h"

inline constexpr uint16_t kSortHandleSize = 24;
// Records the storage has room for at first; the room doubles when it is full.
inline constexpr uint16_t kSortFirstRecords = 256;

namespace sortflag {
inline constexpr uint8_t kUnique = 1;      // an equal key is refused (answer 5)
inline constexpr uint8_t kDescending = 2;
}  // namespace sortflag

// Answers of the list operations below 122.
inline constexpr ResultCode kSortAtEnd = 2;      // a move left the list, or the list is empty
inline constexpr ResultCode kSortDuplicate = 5;  // an equal key with the unique flag

struct SortList {
  BlockBuffer storage;
  uint16_t keyWidth = 0;     // bytes compared, from the start of each record
  uint16_t recordWidth = 0;
  uint16_t count = 0;
  uint16_t position = 0;     // the current record, 0-based
  uint8_t flags = 0;
};

// An empty list of that record and key width (the key no wider than the record). 0 or 145.
[[nodiscard]] ResultCode SortListNew(SortList& list, uint16_t recordWidth, uint16_t keyWidth, uint8_t flags);

// Inserts the item, padded with blanks to the record width, at its place in key order (before
// records with an equal key). 0, 5 (duplicate, nothing added), 163 (longer than the record width)
// or 145 (the storage cannot grow: it holds at most 65535 bytes).
[[nodiscard]] ResultCode SortListAdd(SortList& list, TextRef item);

// Moves the position by a movement code (.top 36, .next 16, .previous 20, .bottom 32). 0, or 2 when
// the list is empty or the move leaves it (the position then stands on the last record); 147 for
// another code.
[[nodiscard]] ResultCode SortListMove(SortList& list, uint16_t movement);

// View of record n (0-based); the empty text beyond the last one.
TextRef SortListRecord(const SortList& list, uint16_t n);

// Frees the storage. 0 or MemFree's code.
[[nodiscard]] ResultCode SortListFree(SortList& list);

// The handle of the list as a new accumulator of 24 bytes.
TextRef SortHandleText(const SortList& list);

// The list a handle describes. 0, or 147 when the handle is not 24 bytes long or does not describe
// a live list.
[[nodiscard]] ResultCode SortHandleRead(TextRef handle, SortList& list);

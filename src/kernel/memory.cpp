// memory.cpp - the block table and its guarded blocks.
#include "kernel/memory.h"

#include <cstdlib>
#include <cstring>

#include "kernel/pool.h"
#include "kernel/result_codes.h"

MemoryControl memory_detail::gMemory;

namespace {

MemoryControl& gMem = memory_detail::gMemory;

bool GuardIntact(const BlockEntry& e) {
  // Copied out with memcpy because the guard follows the block's last byte directly and may be
  // unaligned.
  uint32_t guard;
  std::memcpy(&guard, e.data + e.size, sizeof guard);
  return guard == kBlockGuard;
}

// Index of the entry that holds `data`, or 0xFFFF.
uint16_t FindEntry(const void* data) {
  // Free entries hold a null pointer, so searching for null would match one of them.
  if (!data) return kNone;
  for (uint16_t i = 0; i < gMem.tableSize; ++i)
    if (gMem.table[i].data == data) return i;
  return kNone;
}

}  // namespace

// The capacity is only a wish for the next MemInit; loops over the table use tableSize, which this
// leaves alone.
void MemSizes(uint16_t maxAcums, uint16_t tableCapacity) {
  if (maxAcums != kNone) gMem.maxAcums = maxAcums;
  if (tableCapacity != kNone) gMem.tableCapacity = tableCapacity;
}

ResultCode MemInit() {
  if (gMem.tableSize) return rc::kUndefinedWarning;
  // Zeroed memory makes each entry read as free.
  gMem.table = static_cast<BlockEntry*>(std::calloc(gMem.tableCapacity, sizeof(BlockEntry)));
  if (!gMem.table) return rc::kOutOfMemory;
  // Must be set before AcumInit, which gets its two blocks through MemAllocRaw, and that searches
  // only tableSize entries.
  gMem.tableSize = gMem.tableCapacity;
  gMem.blocksInUse = 0;
  return AcumInit(gMem.maxAcums);
}

uint16_t MemAllocRaw(uint16_t ownerTag, uint32_t size, uint8_t fill) {
  ++gMem.blocksInUse;
  uint16_t slot = kNone;
  for (uint16_t i = 0; i < gMem.tableSize; ++i) {
    if (!gMem.table[i].data) {
      slot = i;
      break;
    }
  }
  if (slot == kNone) return kNone;
  // The guard is extra to the recorded size: a request for 10 bytes takes 14, with the guard in
  // bytes 10 to 13.
  char* data = static_cast<char*>(std::malloc(size_t{size} + sizeof kBlockGuard));
  if (!data) return kNone;
  if (fill != 255) std::memset(data, fill, size);
  std::memcpy(data + size, &kBlockGuard, sizeof kBlockGuard);
  gMem.table[slot] = BlockEntry{ownerTag, size, data};
  return slot;
}

char* MemAlloc(uint16_t ownerTag, uint32_t size) {
  uint16_t slot = MemAllocRaw(ownerTag, size, 0);
  return slot == kNone ? nullptr : gMem.table[slot].data;
}

uint32_t MemBlockSize(const void* data) {
  uint16_t i = FindEntry(data);
  return i == kNone ? 0 : gMem.table[i].size;
}

ResultCode MemFree(uint16_t ownerTag, const void* data) {
  --gMem.blocksInUse;
  uint16_t i = FindEntry(data);
  if (i == kNone) return rc::kMemoryAllocErr;
  BlockEntry& e = gMem.table[i];
  // On a damaged guard or a wrong owner the entry stays in the table, so MemLeakCheck still sees
  // the block.
  if (!GuardIntact(e)) return rc::kMemoryOverflow;
  if (e.owner != ownerTag) return rc::kInternal;
  std::free(e.data);
  // The entry is emptied in place and the others do not move, so indexes kept elsewhere, such as
  // the pool's dataBlock, stay valid.
  e = BlockEntry{};
  return rc::kOk;
}

ResultCode MemWrite(uint16_t ownerTag, void* data, uint32_t position, TextRef text) {
  (void)ownerTag;
  if (text.failed()) return text.code();
  uint16_t i = FindEntry(data);
  // Added in 64 bits: position 0xFFFFFFFF plus a length of 2 would wrap to 1 in 32 bits and pass.
  // `data` must be the start of a block, not a place inside it.
  if (i == kNone || uint64_t{position} + text.len > gMem.table[i].size) return rc::kDataOutBound;
  std::memmove(static_cast<char*>(data) + position, text.ptr, text.len);
  return rc::kOk;
}

char* MemRealloc(uint16_t ownerTag, void* oldData, uint32_t oldLength, uint32_t newSize) {
  // The new block comes before the old one is freed, so a free entry is needed and a refusal
  // leaves the old content untouched. Bytes past oldLength stay zero.
  char* fresh = MemAlloc(ownerTag, newSize);
  if (!fresh) return nullptr;
  if (oldLength > newSize) {
    (void)MemFree(ownerTag, fresh);  // a block not freed shows in the leak check
    return nullptr;
  }
  if (oldData) {
    std::memcpy(fresh, oldData, oldLength);
    (void)MemFree(ownerTag, oldData);  // a block not freed shows in the leak check
  }
  return fresh;
}

ResultCode MemUsageCheck(uint16_t percent) {
  if (!gMem.tableSize) return rc::kOk;
  // Adding half the divisor rounds to the nearest percent: 1 block of 64 gives (200 + 64) / 128 =
  // 2, for 1.56 percent.
  uint32_t used = (uint32_t{gMem.blocksInUse} * 100 * 2 + gMem.tableSize) / (2u * gMem.tableSize);
  return used > percent ? rc::kOutOfMemory : rc::kOk;
}

uint16_t MemLeakCheck(bool force) {
  uint16_t live = 0;
  uint16_t highestOwner = 0;
  for (uint16_t i = 0; i < gMem.tableSize; ++i) {
    if (gMem.table[i].data) {
      ++live;
      // Overwritten at each live entry, so the one with the highest index wins, not the highest
      // tag.
      highestOwner = gMem.table[i].owner;
    }
  }
  if (live && !force) return highestOwner;
  for (uint16_t i = 0; i < gMem.tableSize; ++i) std::free(gMem.table[i].data);
  std::free(gMem.table);
  gMem.table = nullptr;
  gMem.tableSize = 0;
  gMem.blocksInUse = 0;
  // The pool's two blocks went with the table, so its record must not keep pointing into them.
  gMem.pool = AcumPool{};
  return highestOwner;
}

uint16_t MemCount(uint16_t from, uint16_t to, int kind, uint16_t* ownerOut) {
  if (kind == 3) return static_cast<uint16_t>(to - from);
  uint16_t count = 0;
  // `to` may lie beyond the table; the count stops at its end.
  for (uint16_t i = from; i < to && i < gMem.tableSize; ++i) {
    bool live = gMem.table[i].data != nullptr;
    if (kind == 1 && live) {
      ++count;
      if (ownerOut) *ownerOut = gMem.table[i].owner;
    } else if (kind == 2 && !live) {
      ++count;
    }
  }
  return count;
}

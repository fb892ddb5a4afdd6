// memory.h - the block table: owned, guarded, long-lived heap blocks.
//
// Every long-lived structure of the runtime (environment table, value arrays, text buffers,
// variable storage, the pool itself) is a block here, tagged with the subsystem that owns it.
// Each block is followed by a four-byte guard pattern that MemFree checks.
#pragma once

#include "kernel/text_ref.h"

// Owner tags of the blocks.
namespace owner {
inline constexpr uint16_t kTextBuffer = 0;
inline constexpr uint16_t kEnvironment = 1;
inline constexpr uint16_t kPool = 9;
inline constexpr uint16_t kVariables = 10;
inline constexpr uint16_t kListBuffers = 12;
inline constexpr uint16_t kValueArrays = 15;
inline constexpr uint16_t kScreens = 20;
}  // namespace owner

struct BlockEntry {
  uint16_t owner = 0;
  uint32_t size = 0;
  char* data = nullptr;  // null: free entry
};

struct AcumPool {
  uint16_t dataBlock = 0;
  uint16_t indexBlock = 0;
  uint16_t maxAcums = 0;
  uint16_t top = 0;
  uint16_t highestTop = 0;
  char* freePtr = nullptr;
  uint32_t memRoom = 0;
  uint32_t highestUse = 0;
};

// The one memory control record of the process.
struct MemoryControl {
  uint16_t tableCapacity = 64;
  uint16_t maxAcums = 128;
  BlockEntry* table = nullptr;
  uint16_t tableSize = 0;  // 0: not created
  uint16_t blocksInUse = 0;
  AcumPool pool;
};

inline constexpr uint32_t kBlockGuard = 0x4B455354;  // "KEST"

// The record itself is reached through the accessors below; it is visible here only so that the
// accessors of the block table and the pool, called for every text, are inlined.
namespace memory_detail {
extern MemoryControl gMemory;
}  // namespace memory_detail

inline const MemoryControl& MemControl() { return memory_detail::gMemory; }
// Writable access, for the pool, which keeps its record inside the control record.
inline MemoryControl& MemControlMutable() { return memory_detail::gMemory; }

// Sets the pool's accumulator count and the table capacity before MemInit; 0xFFFF keeps a value.
void MemSizes(uint16_t maxAcums, uint16_t tableCapacity);
// Creates the block table and the pool. 124 when it exists, 145 when memory is refused.
[[nodiscard]] ResultCode MemInit();
// A zero-filled block; null when no entry is free or the heap refuses.
char* MemAlloc(uint16_t ownerTag, uint32_t size);
// Table index of a new block filled with `fill` (255: unfilled); 0xFFFF when none could be had.
uint16_t MemAllocRaw(uint16_t ownerTag, uint32_t size, uint8_t fill);
// 0, 154 (no such block), 180 (guard overwritten; not freed) or 141 (other owner; not freed).
[[nodiscard]] ResultCode MemFree(uint16_t ownerTag, const void* data);
// Writes `text` into the block at `position`; 168 when it would not fit or no block holds `data`.
[[nodiscard]] ResultCode MemWrite(uint16_t ownerTag, void* data, uint32_t position, TextRef text);
// A block of `newSize` holding the old content; the old block is freed. When the old content does
// not fit, nothing changes and the result is null.
char* MemRealloc(uint16_t ownerTag, void* oldData, uint32_t oldLength, uint32_t newSize);
// 145 when blocks in use exceed `percent` of the table (rounded half up), else 0.
[[nodiscard]] ResultCode MemUsageCheck(uint16_t percent);
// Owner of the highest live entry (0: none). Without `force`, frees nothing while blocks live;
// with it, frees every block and the table.
uint16_t MemLeakCheck(bool force);
// kind 1: live entries in [from, to) (owner of the highest in *ownerOut); 2: free entries; 3: to - from.
uint16_t MemCount(uint16_t from, uint16_t to, int kind, uint16_t* ownerOut);
// The block at table index `index`, or null.
inline char* MemBlock(uint16_t index) {
  const MemoryControl& control = MemControl();
  return index < control.tableSize ? control.table[index].data : nullptr;
}
// Size in bytes of the block holding `data`, or 0.
uint32_t MemBlockSize(const void* data);

// block_buffer.cpp - growable block buffers on the block table.
#include "kernel/block_buffer.h"

#include "kernel/memory.h"
#include "kernel/result_codes.h"

ResultCode BlockBufferInit(BlockBuffer& buffer, uint16_t ownerTag, uint16_t capacity) {
  if (capacity == 0) capacity = 1;
  buffer.data = MemAlloc(ownerTag, capacity);
  buffer.used = 0;
  // A failed allocation leaves capacity 0, so a record without a block never claims room.
  buffer.capacity = buffer.data ? capacity : 0;
  buffer.code = buffer.data ? rc::kOk : rc::kOutOfMemory;
  return buffer.code;
}

ResultCode BlockBufferGrow(BlockBuffer& buffer, uint16_t ownerTag, uint16_t newCapacity) {
  // Also catches a doubling that wrapped in 16 bits: a full 40000-byte buffer would ask for 14464,
  // less than its content, and is refused with its block untouched.
  if (newCapacity < buffer.used) return buffer.code = rc::kOutOfMemory;
  char* moved = MemRealloc(ownerTag, buffer.data, buffer.used, newCapacity);
  if (!moved) return buffer.code = rc::kOutOfMemory;
  buffer.data = moved;
  buffer.capacity = newCapacity;
  return rc::kOk;
}

ResultCode BlockBufferFree(BlockBuffer& buffer, uint16_t ownerTag) {
  // A record without a block answers 0, so freeing twice through the same record is harmless.
  const ResultCode code = buffer.data ? MemFree(ownerTag, buffer.data) : rc::kOk;
  buffer = BlockBuffer{};
  return code;
}

bool BlockBufferIsLive(const char* data, uint16_t ownerTag, uint16_t capacity) {
  if (!data) return false;
  const MemoryControl& control = MemControl();
  for (uint16_t i = 0; i < control.tableSize; ++i) {
    const BlockEntry& entry = control.table[i];
    // The pointer is only compared, never read through, so a stale address can be tested.
    if (entry.data == data) return entry.owner == ownerTag && entry.size >= capacity;
  }
  return false;
}

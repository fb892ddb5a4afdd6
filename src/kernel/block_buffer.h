// block_buffer.h - growable block buffers: one owned block of the block table with a fill level.
//
// The list functions of the expression language keep their records in such a buffer and double
// its capacity when it is full. Sizes are 16-bit, so a buffer never holds more than 65535 bytes.
#pragma once

#include "kernel/text_ref.h"

struct BlockBuffer {
  char* data = nullptr;
  uint16_t used = 0;
  uint16_t capacity = 0;
  ResultCode code = 0;  // 145 when no block was had
};

// Gets a zero-filled block of `capacity` bytes (at least one) owned by `ownerTag`; used 0.
// The record's code: 0, or 145 with no block.
[[nodiscard]] ResultCode BlockBufferInit(BlockBuffer& buffer, uint16_t ownerTag, uint16_t capacity);

// Moves the content to a block of `newCapacity` bytes (not less than `used`); the old block is
// freed. 145 (also kept as the record's code) when no block was had; the old block then stays.
[[nodiscard]] ResultCode BlockBufferGrow(BlockBuffer& buffer, uint16_t ownerTag, uint16_t newCapacity);

// Frees the block and clears the record. 0, or MemFree's code.
[[nodiscard]] ResultCode BlockBufferFree(BlockBuffer& buffer, uint16_t ownerTag);

// True when `data` is the start of a live block of `ownerTag` holding at least `capacity` bytes:
// how a buffer record that came back from outside (inside a text) is checked before use.
bool BlockBufferIsLive(const char* data, uint16_t ownerTag, uint16_t capacity);

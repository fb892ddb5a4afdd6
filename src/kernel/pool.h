// pool.h - the accumulator pool: a stack of temporary texts released by marks.
//
// Calling convention for every operation that produces a text: take m = AcumMark() on entry, build
// freely, and end with AcumKeep(m, result) so the caller sees exactly one new accumulator, or with
// AcumRelease(m) when the result is a code or a number. PoolScope does the release for the second case.
#pragma once

#include <initializer_list>

#include "kernel/memory.h"

// Creates the text room (maxAcums x 1024 bytes) and the index. 145 when either cannot be had.
[[nodiscard]] ResultCode AcumInit(uint16_t maxAcums);
// The current top (0 before the pool exists).
uint16_t AcumMark();
// Releases to `mark`; a mark of maxAcums or more (0xFFFF) or above the top changes nothing.
// Returns the new top.
uint16_t AcumRelease(uint16_t mark);
// Pushes an accumulator of `size` bytes, filled with `fill` unless it is 255. 0 or 145.
[[nodiscard]] ResultCode AcumAlloc(uint16_t size, uint8_t fill);
// As AcumAlloc, answering the writable bytes of the new accumulator (null on 145).
char* AcumNew(size_t size);
// The newest accumulator.
TextRef AcumTop();
// Cuts the newest accumulator to `length` bytes (no longer than it is) and answers it.
TextRef AcumShrinkTop(uint16_t length);
// A copy of `text` as a new accumulator; the text's code when it carries one.
TextRef AcumPush(TextRef text);
// `a` then `b` in one new accumulator.
TextRef AcumConcat(TextRef a, TextRef b);
// Releases to `mark`, then pushes a copy of `text` (which may lie in the released part).
TextRef AcumKeep(uint16_t mark, TextRef text);
// Keeps several texts: afterwards they are the accumulators just above `mark`, in list order,
// and each variable points at its copy. 0 or the first failure.
[[nodiscard]] ResultCode AcumKeepMany(uint16_t mark, std::initializer_list<TextRef*> texts);
// The free pointer and the free room (capped at 65535).
TextRef AcumRoom();
// Frees the room and the index (shut-down).
void AcumFree();

// Releases the pool to the mark taken at construction when it goes out of scope.
class PoolScope {
 public:
  PoolScope() : mark_(AcumMark()) {}
  ~PoolScope() { AcumRelease(mark_); }
  PoolScope(const PoolScope&) = delete;
  PoolScope& operator=(const PoolScope&) = delete;
  uint16_t mark() const { return mark_; }

 private:
  uint16_t mark_;
};

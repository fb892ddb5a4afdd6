// pool.h - the accumulator pool: a stack of temporary texts released by marks.
//
// Calling convention for every operation that produces a text: take m = AcumMark() on entry, build
// freely, and end with AcumKeep(m, result) so the caller sees exactly one new accumulator, or with
// AcumRelease(m) when the result is a code or a number. PoolScope does the release for the second case.
#pragma once

#include <initializer_list>

#include "kernel/memory.h"
#include "kernel/result_codes.h"

// The accessors every text operation calls (mark, release, new, top) are defined inline at the end
// of this header.

// Creates the text room (maxAcums x 1024 bytes) and the index. 145 when either cannot be had.
[[nodiscard]] ResultCode AcumInit(uint16_t maxAcums);
// The current top (0 before the pool exists).
inline uint16_t AcumMark();
// Releases to `mark`; a mark of maxAcums or more (0xFFFF) or above the top changes nothing.
// Returns the new top.
inline uint16_t AcumRelease(uint16_t mark);
// Pushes an accumulator of `size` bytes, filled with `fill` unless it is 255. 0 or 145.
[[nodiscard]] ResultCode AcumAlloc(uint16_t size, uint8_t fill);
// As AcumAlloc, answering the writable bytes of the new accumulator (null on 145).
inline char* AcumNew(size_t size);
// The newest accumulator.
inline TextRef AcumTop();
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

// ---- The inline accessors ----

namespace pool_detail {

inline AcumPool& Pool() { return MemControlMutable().pool; }
inline bool Ready() { return MemControl().tableSize != 0 && Pool().maxAcums != 0; }
inline TextRef* Index() { return reinterpret_cast<TextRef*>(MemBlock(Pool().indexBlock)); }
inline char* Room() { return MemBlock(Pool().dataBlock); }
constexpr size_t RoundUp4(size_t n) { return (n + 3) & ~size_t{3}; }

}  // namespace pool_detail

inline uint16_t AcumRelease(uint16_t mark) {
  using namespace pool_detail;
  if (!Ready()) return 0;
  AcumPool& p = Pool();
  if (mark >= p.maxAcums || mark > p.top) return p.top;
  const TextRef& e = Index()[mark];
  p.freePtr = const_cast<char*>(e.ptr) + RoundUp4(e.len);
  p.top = mark;
  return p.top;
}

inline uint16_t AcumMark() { return pool_detail::Ready() ? pool_detail::Pool().top : 0; }

inline char* AcumNew(size_t size) {
  using namespace pool_detail;
  if (!Ready()) return nullptr;
  AcumPool& p = Pool();
  if (p.top >= p.maxAcums - 1 || size > kMaxTextLength) return nullptr;
  char* room = Room();
  char* start = p.freePtr;
  char* end = room + p.memRoom;
  if (RoundUp4(size) >= static_cast<size_t>(end - start)) return nullptr;
  char* next = start + RoundUp4(size);
  if (p.top > p.highestTop) p.highestTop = p.top;
  const uint32_t use = static_cast<uint32_t>(next - room);
  if (use > p.highestUse) p.highestUse = use;
  p.freePtr = next;
  ++p.top;
  Index()[p.top] = TextRef(start, static_cast<uint16_t>(size));
  return start;
}

inline TextRef AcumTop() {
  if (!pool_detail::Ready()) return TextRef::Fail(rc::kOutOfMemory);
  return pool_detail::Index()[pool_detail::Pool().top];
}

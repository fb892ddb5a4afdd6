// pool.cpp - the accumulator pool inside one large block.
//
// Accumulators lie in the room in index order, each starting 4-aligned after the previous one;
// entry 0 of the index is the base (start of the room, length 0). A push costs a pointer bump.
#include "kernel/pool.h"

#include <cstring>


using pool_detail::Index;
using pool_detail::Pool;
using pool_detail::Ready;
using pool_detail::Room;
using pool_detail::RoundUp4;

ResultCode AcumInit(uint16_t maxAcums) {
  AcumPool& p = Pool();
  p = AcumPool{};
  uint32_t room = uint32_t{maxAcums} * 1024;
  p.dataBlock = MemAllocRaw(owner::kPool, room, 255);
  p.indexBlock = MemAllocRaw(owner::kPool, uint32_t{maxAcums} * sizeof(TextRef), 255);
  if (p.dataBlock == kNone || p.indexBlock == kNone || maxAcums == 0) return rc::kOutOfMemory;
  p.maxAcums = maxAcums;
  p.memRoom = room;
  p.freePtr = Room();
  Index()[0] = TextRef(Room(), 0);
  return rc::kOk;
}

ResultCode AcumAlloc(uint16_t size, uint8_t fill) {
  char* data = AcumNew(size);
  if (!data) return rc::kOutOfMemory;
  if (fill != 255) std::memset(data, fill, size);
  return rc::kOk;
}

TextRef AcumShrinkTop(uint16_t length) {
  if (!Ready()) return TextRef::Fail(rc::kOutOfMemory);
  AcumPool& p = Pool();
  TextRef& e = Index()[p.top];
  if (p.top == 0 || length > e.len) return e;
  e.len = length;
  p.freePtr = const_cast<char*>(e.ptr) + RoundUp4(length);
  return e;
}

TextRef AcumPush(TextRef text) {
  if (text.failed()) return TextRef::Fail(text.code());
  char* data = AcumNew(text.len);
  if (!data) return TextRef::Fail(rc::kOutOfMemory);
  std::memmove(data, text.ptr, text.len);
  return TextRef(data, text.len);
}

TextRef AcumConcat(TextRef a, TextRef b) {
  if (a.failed()) return TextRef::Fail(a.code());
  if (b.failed()) return TextRef::Fail(b.code());
  size_t n = size_t{a.len} + b.len;
  if (n > kMaxTextLength) return TextRef::Fail(rc::kStringTooLong);
  char* data = AcumNew(n);
  if (!data) return TextRef::Fail(rc::kOutOfMemory);
  std::memmove(data, a.ptr, a.len);
  std::memmove(data + a.len, b.ptr, b.len);
  return TextRef(data, static_cast<uint16_t>(n));
}

TextRef AcumKeep(uint16_t mark, TextRef text) {
  AcumRelease(mark);
  return AcumPush(text);
}

ResultCode AcumKeepMany(uint16_t mark, std::initializer_list<TextRef*> texts) {
  ResultCode first = rc::kOk;
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) AcumRelease(mark);
    for (TextRef* t : texts) {
      TextRef copy = AcumPush(*t);
      if (copy.failed() && first == rc::kOk) first = copy.code();
      *t = copy;
    }
  }
  return first;
}

TextRef AcumRoom() {
  if (!Ready()) return TextRef::Fail(rc::kOutOfMemory);
  const AcumPool& p = Pool();
  int64_t used = p.freePtr - Room();
  int64_t room = int64_t{p.memRoom} - used - 4;
  if (room < 0) room = 0;
  if (room > 0xFFFF) room = 0xFFFF;
  return TextRef(p.freePtr, static_cast<uint16_t>(room));
}

void AcumFree() {
  AcumPool& p = Pool();
  if (char* room = MemBlock(p.dataBlock)) (void)MemFree(owner::kPool, room);  // a block not freed shows in the leak check
  if (char* index = MemBlock(p.indexBlock)) (void)MemFree(owner::kPool, index);  // a block not freed shows in the leak check
  p = AcumPool{};
}

// value_arrays.cpp - the arrays' table and its growable arrays of fixed-size elements.
#include "kernel/value_arrays.h"

#include <algorithm>
#include <cstring>

#include "kernel/memory.h"
#include "kernel/result_codes.h"

// Keeps a table of arrays whose elements have a fixed size, and builds the integer variables on
// top of it. The table is itself described by an ArrayRecord, whose block holds one record per
// array. ArraysInit must run before the arrays are used, and ArraysFree releases their blocks and
// then the table. Writing through ArraySet creates and grows an array on demand, which moves its
// block, so element pointers obtained earlier become stale.
ArrayRecord value_arrays_detail::gTable;

namespace {

ArrayRecord& gTable = value_arrays_detail::gTable;

}  // namespace

void* ArrayGet(uint16_t k, uint16_t i) {
  const ArrayRecord* array = ArrayEntry(k);
  if (!array || !array->data || i >= array->count) return nullptr;
  return array->data + size_t{i} * array->elemSize;
}

ResultCode ArraysInit() {
  gTable = ArrayRecord{};
  char* block = MemAlloc(owner::kValueArrays, kValueArrays * sizeof(ArrayRecord));
  if (!block) return rc::kStructMemError;
  // The block comes zero-filled: every record reads as an absent array.
  gTable = ArrayRecord{block, static_cast<uint16_t>(sizeof(ArrayRecord)), kValueArrays};
  return rc::kOk;
}

void* ArraySet(uint16_t k, uint16_t i, const void* bytes, uint16_t size) {
  ArrayRecord* array = ArrayEntry(k);
  // Index 0xFFFF is refused because i + 1 would wrap to 0, and a resize to 0 frees the array.
  if (!array || size == 0 || i == kNone) return nullptr;
  if (!array->data) {
    // The first write fixes the element size, and later writes must match it. A first write of 2
    // bytes at index 4 makes one element, then grows the array to 5, or 10 bytes.
    array->elemSize = size;
    if (ArrayResize(*array, 1) != rc::kOk) return nullptr;
  }
  if (array->elemSize != size) return nullptr;
  if (i >= array->count && ArrayResize(*array, static_cast<uint16_t>(i + 1)) != rc::kOk) return nullptr;
  char* element = array->data + size_t{i} * size;
  // With null bytes the element keeps its contents and the caller fills it through the returned
  // pointer.
  if (bytes) std::memcpy(element, bytes, size);
  return element;
}

ResultCode ArrayResize(ArrayRecord& array, uint16_t n) {
  if (n == 0) {
    if (array.data) (void)MemFree(owner::kValueArrays, array.data);  // a block not freed shows in the leak check
    array = ArrayRecord{};
    return rc::kOk;
  }
  // The product fits 32 bits even at its largest, 65535 * 65535 = 4294836225. The old block is
  // released only after the copy, so a failed allocation leaves the array as it was.
  char* fresh = MemAlloc(owner::kValueArrays, uint32_t{n} * array.elemSize);
  if (!fresh) return rc::kOutOfMemory;
  if (array.data) {
    std::memcpy(fresh, array.data, size_t{std::min(array.count, n)} * array.elemSize);
    (void)MemFree(owner::kValueArrays, array.data);  // a block not freed shows in the leak check
  }
  array.data = fresh;
  array.count = n;
  return rc::kOk;
}

ResultCode ArrayRemove(uint16_t k, uint16_t i) {
  ArrayRecord* array = ArrayEntry(k);
  if (!array || !array->data || i >= array->count) return rc::kStructMemError;
  // Removing the last remaining element resets the whole record, so the next write may choose
  // another element size.
  if (array->count == 1) return ArrayResize(*array, 0);
  char* element = array->data + size_t{i} * array->elemSize;
  // Closes the gap without shrinking the block: removing index 1 of 4 moves two elements down, and
  // only the count falls.
  std::memmove(element, element + array->elemSize, size_t{array->count - i - 1u} * array->elemSize);
  --array->count;
  return rc::kOk;
}

uint16_t ArrayInfo(uint16_t k, int what) {
  const ArrayRecord* array = ArrayEntry(k);
  if (!array || !array->data) return 0;
  return what == 0 ? array->count : what == 1 ? array->elemSize : 0;
}

void ArrayFree(uint16_t k) {
  if (ArrayRecord* array = ArrayEntry(k)) (void)ArrayResize(*array, 0);  // shrinking to nothing always succeeds
}

void ArraysFree() {
  if (!ArrayEntry(0)) return;  // no table
  // The records live inside the table's block, so the arrays have to go before it.
  for (uint16_t k = 0; k < kValueArrays; ++k) ArrayFree(k);
  (void)MemFree(owner::kValueArrays, gTable.data);  // a block not freed shows in the leak check
  gTable = ArrayRecord{};
}

ResultCode IntVarSet(uint16_t n, int16_t value) {
  return ArraySet(varray::kIntVars, n, &value, sizeof value) ? rc::kOk : rc::kStructMemError;
}

bool IntVarTest(uint16_t n, uint16_t bits) { return (static_cast<uint16_t>(IntVarGet(n)) & bits) != 0; }

bool IntVarFlag(uint16_t n, uint16_t bits, bool on) {
  const uint16_t old = static_cast<uint16_t>(IntVarGet(n));
  (void)IntVarSet(n, static_cast<int16_t>(on ? old | bits : old & ~bits));  // the answer reads back what was stored
  // The answer is true if at least one of the bits is set. Clearing 4 in a variable holding 5
  // stores 1 and gives false.
  return IntVarTest(n, bits);
}

ResultCode LongVarSet(uint16_t n, int64_t value) {
  return ArraySet(varray::kLongVars, n, &value, sizeof value) ? rc::kOk : rc::kStructMemError;
}

// value_arrays.h - the 24 numbered arrays of fixed-size elements, and the integer variables.
//
// Each array is one memory block (owner 15) described by a record in the arrays' table; the table
// is a block of its own. Arrays grow on demand and exist from their first ArraySet until they are
// emptied or freed. Array 7 holds the 16-bit integer system variables, array 8 the 64-bit ones.
#pragma once

#include <cstring>

#include "kernel/memory.h"
#include "kernel/text_ref.h"

inline constexpr uint16_t kValueArrays = 24;

// Numbers of the arrays with a fixed use.
namespace varray {
inline constexpr uint16_t kDictFiles = 0;
inline constexpr uint16_t kDictFields = 1;
inline constexpr uint16_t kDictKeyCounts = 2;
inline constexpr uint16_t kDictKeySegments = 3;
inline constexpr uint16_t kScreens = 4;
inline constexpr uint16_t kWindows = 5;
inline constexpr uint16_t kExprArrays = 6;
inline constexpr uint16_t kIntVars = 7;
inline constexpr uint16_t kLongVars = 8;
}  // namespace varray

struct ArrayRecord {
  char* data = nullptr;  // null: the array does not exist
  uint16_t elemSize = 0;
  uint16_t count = 0;
};

// Creates the table with 24 absent arrays. 0, or 176 when no block is had.
[[nodiscard]] ResultCode ArraysInit();

// The record of array k; null when the table is absent or k is 24 or more.
inline ArrayRecord* ArrayEntry(uint16_t k);

// Address of element i; null when the array is absent or i is not below its count.
void* ArrayGet(uint16_t k, uint16_t i);

// Copies `size` bytes into element i and answers its address. An absent array is created with this
// element size; an index at or beyond the count grows the array to i + 1 zeroed elements. Null when
// the table is absent, k is out of range, the size differs from the array's or memory is refused.
void* ArraySet(uint16_t k, uint16_t i, const void* bytes, uint16_t size);

// n = 0 frees the data; otherwise a zeroed block of n elements takes the first min(count, n)
// elements and replaces the old one. 0, or 145 when memory is refused (the array is unchanged).
[[nodiscard]] ResultCode ArrayResize(ArrayRecord& array, uint16_t n);

// Removes element i (later ones move down); an array left empty is freed.
// 176 when the table or the array is absent or i is not below the count.
[[nodiscard]] ResultCode ArrayRemove(uint16_t k, uint16_t i);

// what 0: the count; what 1: the element size; 0 for an absent array.
uint16_t ArrayInfo(uint16_t k, int what);

// Frees array k and clears its entry.
void ArrayFree(uint16_t k);

// Frees every array, then the table.
void ArraysFree();

// ---- Integer system variables (array 7, 16-bit) and 64-bit variables (array 8) ---------------
// Variable n's value; 0 when it does not exist yet.
inline int16_t IntVarGet(uint16_t n);
// 0, or 176 when the value could not be stored.
[[nodiscard]] ResultCode IntVarSet(uint16_t n, int16_t value);
// True when any of `bits` is set in variable n.
bool IntVarTest(uint16_t n, uint16_t bits);
// Sets (on) or clears the bits and answers whether any of them is set afterwards.
bool IntVarFlag(uint16_t n, uint16_t bits, bool on);
inline int64_t LongVarGet(uint16_t n);
[[nodiscard]] ResultCode LongVarSet(uint16_t n, int64_t value);

// ---- The variable readers, inline: every variable read of the expression language goes through them ----

namespace value_arrays_detail {

// The table's own record: a block of 24 records, mirroring an array of 24 elements.
extern ArrayRecord gTable;

// Element n of array k as a T, or 0 when the array is absent, too short or of another size.
template <typename T>
T ElementValue(uint16_t k, uint16_t n) {
  T value = 0;
  const ArrayRecord* array = ArrayEntry(k);
  if (array && array->data && array->elemSize == sizeof value && n < array->count)
    std::memcpy(&value, array->data + size_t{n} * sizeof value, sizeof value);
  return value;
}

}  // namespace value_arrays_detail

inline ArrayRecord* ArrayEntry(uint16_t k) {
  const ArrayRecord& table = value_arrays_detail::gTable;
  if (!table.data || MemControl().tableSize == 0 || k >= kValueArrays) return nullptr;
  return reinterpret_cast<ArrayRecord*>(table.data) + k;
}

inline int16_t IntVarGet(uint16_t n) { return value_arrays_detail::ElementValue<int16_t>(varray::kIntVars, n); }

inline int64_t LongVarGet(uint16_t n) { return value_arrays_detail::ElementValue<int64_t>(varray::kLongVars, n); }

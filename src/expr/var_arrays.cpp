// var_arrays.cpp - array variables: descriptors in value array 6, elements in one block each.
#include <cstring>

#include "expr/variables.h"
#include "kernel/memory.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/scaled.h"
#include "kernel/value_arrays.h"

namespace {

// The descriptor kept at the array's index in value array 6.
struct ArrayDescriptor {
  char* data = nullptr;  // null: no array at this index
  uint16_t elementType = 0;
  // Bytes per element: 2 for an integer, 8 for a long, the template's length for text.
  uint16_t elementSize = 0;
  uint16_t count = 0;
  uint16_t dimensionCount = 0;
  uint16_t dimensions[kMaxDimensions] = {};
};

// The element type of an array name: what its name would be without the "(".
uint16_t ElementType(TextRef name) {
  // The mark may stand anywhere in the name, and "$" is tested first, so a name holding both marks
  // is text.
  if (std::memchr(name.ptr, '$', name.len)) return vartype::kText;
  if (std::memchr(name.ptr, '#', name.len)) return vartype::kLong;
  return vartype::kInt;
}

// Null covers an unknown name, a name of another type and an index whose block is gone. Otherwise
// the pointer leads to the stored descriptor itself, not to a copy.
ArrayDescriptor* FindArray(TextRef name) {
  const VarRef ref = VarLookup(name);
  if (ref.type != vartype::kArray || ref.index == kNone) return nullptr;
  auto* descriptor = static_cast<ArrayDescriptor*>(ArrayGet(varray::kExprArrays, ref.index));
  return descriptor && descriptor->data ? descriptor : nullptr;
}

// The element number of the indices (missing trailing indices count as 0, extra ones are ignored);
// -1 when it is not inside the array.
int64_t ElementNumber(const ArrayDescriptor& array, const ArrayIndices& indices) {
  int64_t element = 0;
  for (uint16_t k = 0; k < array.dimensionCount; ++k) {
    const int64_t index = k < indices.count ? indices.value[k] : 0;
    // The last index runs fastest: in a 3 by 4 array (2,1) gives 2, then 2 * 4 + 1 = 9, and (2)
    // alone gives 8.
    element = element * array.dimensions[k] + index;
  }
  return element >= 0 && element < array.count ? element : -1;
}

}  // namespace

// The arguments are checked before the name is created or an old array is freed, so a refused
// shape leaves an existing array as it was. The element type comes from the caller, not from the
// name.
ResultCode VarArrayCreate(TextRef name, uint16_t elementType, uint16_t dimensionCount, const uint16_t* dimensions,
                          TextRef textTemplate) {
  // A name of type 0 (holding "@") is found by no lookup: no array can be made under it.
  if (VarType(name) != vartype::kArray) return rc::kSyntaxError;
  if (dimensionCount > kMaxDimensions) return rc::kDimStructError;
  ArrayDescriptor array;
  array.elementType = elementType;
  array.elementSize = elementType == vartype::kInt ? 2 : (elementType == vartype::kLong ? 8 : textTemplate.len);
  array.dimensionCount = dimensionCount;
  uint32_t count = dimensionCount ? 1 : 0;
  for (uint16_t k = 0; k < dimensionCount; ++k) {
    array.dimensions[k] = dimensions[k];
    count *= dimensions[k];
    // Testing after each factor also keeps the product within 32 bits: at most 65535 * 65535 is
    // formed before the test.
    if (count > 0xFFFF) return rc::kDataOutBound;
  }
  // A count of 0 comes from no dimensions or from a zero dimension; an array of a single element
  // is refused too.
  if (count <= 1 || array.elementSize == 0 || (elementType == vartype::kText && textTemplate.failed())) return rc::kSyntaxError;
  array.count = static_cast<uint16_t>(count);
  // An array dimensioned again keeps its index; only its block and descriptor are replaced.
  uint16_t index = VarLookup(name).index;
  if (index == kNone) index = VarCreate(name, vartype::kArray);
  if (index == kNone) return rc::kVarNameError;
  if (const ArrayDescriptor* old = FindArray(name)) (void)MemFree(owner::kVariables, old->data);  // a block not freed shows in the leak check
  array.data = MemAlloc(owner::kVariables, count * array.elementSize);
  if (!array.data) return rc::kOutOfMemory;
  if (elementType == vartype::kText)
    for (uint32_t i = 0; i < count; ++i) std::memcpy(array.data + i * array.elementSize, textTemplate.ptr, array.elementSize);
  if (!ArraySet(varray::kExprArrays, index, &array, sizeof array)) {
    (void)MemFree(owner::kVariables, array.data);  // a block not freed shows in the leak check
    return rc::kStructMemError;
  }
  return rc::kOk;
}

// Reading an unknown array creates it just large enough for the indices asked for: (3,2) makes 4
// by 3, and the element read is number 11, the last of 12. The value is left on the accumulator
// stack.
ResultCode VarArrayRead(TextRef name, const ArrayIndices& indices) {
  if (name.failed()) return name.code();
  const ArrayDescriptor* array = FindArray(name);
  if (!array) {
    uint16_t dimensions[kMaxDimensions];
    const uint16_t n = indices.count < kMaxDimensions ? indices.count : kMaxDimensions;
    for (uint16_t k = 0; k < n; ++k) {
      // 65535 is refused because adding 1 would wrap the 16-bit dimension to 0.
      if (indices.value[k] < 0 || indices.value[k] >= 0xFFFF) return rc::kDataOutBound;
      dimensions[k] = static_cast<uint16_t>(indices.value[k] + 1);
    }
    // The empty template gives text elements a size of 0, so an unknown text array ends here with
    // a syntax error, as do indices that are all 0.
    if (ResultCode failed = VarArrayCreate(name, ElementType(name), n, dimensions, ""_t)) return failed;
    array = FindArray(name);
  }
  const int64_t element = ElementNumber(*array, indices);
  if (element < 0) return rc::kDataOutBound;
  const char* bytes = array->data + element * array->elementSize;
  switch (array->elementType) {
    case vartype::kInt: {
      int16_t value;
      std::memcpy(&value, bytes, sizeof value);
      return NumAsText(NumFromInt(value)).code();
    }
    default:
      // A long goes out as its 8 stored bytes, a text at full width with its padding blanks.
      return AcumPush(TextRef(bytes, array->elementSize)).code();
  }
}

// Unlike a read, a write never creates the array.
ResultCode VarArrayWrite(TextRef name, TextRef value, bool valueIsText, const ArrayIndices& indices) {
  if (value.failed()) return value.code();
  ArrayDescriptor* array = FindArray(name);
  if (!array) return rc::kDimStructError;
  const int64_t element = ElementNumber(*array, indices);
  if (element < 0) return rc::kDataOutBound;
  if (valueIsText != (array->elementType == vartype::kText)) return rc::kIncompatibleTypes;
  char* bytes = array->data + element * array->elementSize;
  if (array->elementType == vartype::kInt) {
    // An integer element drops the decimal places of the current precision; a long keeps the
    // scaled number unchanged.
    const auto rounded = static_cast<int16_t>(NumScaleDown(NumFromValue(value), NumPrecision()));
    std::memcpy(bytes, &rounded, sizeof rounded);
  } else if (array->elementType == vartype::kLong) {
    const ScaledNumber number = NumFromValue(value);
    std::memcpy(bytes, &number, sizeof number);
  } else {
    // With width 5, "abc" is stored with two blanks after it and "abcdefg" as "abcde".
    const uint16_t n = value.len < array->elementSize ? value.len : array->elementSize;
    std::memcpy(bytes, value.ptr, n);
    std::memset(bytes + n, ' ', array->elementSize - n);
  }
  // The result is the value as given, not as rounded or cut for the element.
  return AcumPush(value).code();
}

// Needs the value arrays still in place, as the blocks are found through their descriptors. The
// first failure ends the walk and leaves later arrays allocated.
ResultCode VarArraysFree() {
  const uint16_t arrays = ArrayInfo(varray::kExprArrays, 0);
  for (uint16_t i = 0; i < arrays; ++i) {
    auto* array = static_cast<ArrayDescriptor*>(ArrayGet(varray::kExprArrays, i));
    if (!array || !array->data) continue;
    if (ResultCode failed = MemFree(owner::kVariables, array->data)) return failed;
    // Cleared so that look-ups see no array here and a repeated call does not free the block
    // twice.
    array->data = nullptr;
  }
  return rc::kOk;
}

// variables.h - the variable store of the expression language.
//
// A variable's kind follows from its name, looked for in the order @, (, $, #: "@" is no variable,
// "(" an array (kept with its "(", so the text array A$ is "A$("), "$" a text, "#" a 64-bit number,
// anything else a 16-bit integer. Names are kept in order of creation as comma lists in
// environment group 12 (slot 0 integers, 1 numbers, 2 texts, 3 arrays); a variable's index is its
// position in its list and its slot in the value store: value array 7 for integers, 8 for numbers,
// environment group 13 for texts, value array 6 for array descriptors. Reading a variable that
// does not exist gives 0 or the empty text and creates nothing; assigning creates it.
#pragma once

#include "kernel/text_ref.h"

namespace vartype {
inline constexpr uint16_t kNone = 0;  // a name holding "@": not a variable
inline constexpr uint16_t kInt = 2;
inline constexpr uint16_t kText = 3;
inline constexpr uint16_t kLong = 6;
inline constexpr uint16_t kArray = 16;
}  // namespace vartype

// Environment groups of the store.
inline constexpr uint16_t kVarNamesGroup = 12;
inline constexpr uint16_t kTextVarsGroup = 13;

struct VarRef {
  uint16_t type = vartype::kNone;
  uint16_t index = kNone;  // 0xFFFF when the variable does not exist
};

// The type number of a name.
uint16_t VarType(TextRef name);
// Type and index of a name (compared exactly).
VarRef VarLookup(TextRef name);
// Appends the name to its list: its index, or 0xFFFF when the list cannot be stored.
uint16_t VarCreate(TextRef name, uint16_t type);

// Pushes the variable's value as the newest accumulator: a number (integers as value x 10^P) or a
// text, by the name's kind. 147 for a name that is no scalar variable.
[[nodiscard]] ResultCode VarRead(TextRef name);
// Assigns `value` (an accumulator: 8 bytes for a number, the text itself for a text variable),
// creating the variable when absent; an integer receives the number rounded to a whole value.
// The value stays as it is in the pool. 147 for a name that is no scalar variable, 157 when the
// variable cannot be created; failures are noted under VARNMASSIGN.
[[nodiscard]] ResultCode VarAssign(TextRef name, TextRef value);

// Text variable `index` (environment group 13); the empty text beyond the group.
TextRef TextVarGet(uint16_t index);
[[nodiscard]] ResultCode TextVarSet(uint16_t index, TextRef text);

// The value of the text constant ".lf$", ".tab$", ".pchr$" or ".null$"; (null, 0xFFFF) when the
// name is none of them.
TextRef TextConstant(TextRef name);

// The value of the named constant "." + `name` (such as "envron" or "datey"); false when there is
// no constant of that name.
bool NamedConstant(TextRef name, int64_t& value);

// Pushes `text` converted to the type: 2 the integer read from it, scaled; 6 its number; 3 the
// text itself. 147 for any other type.
[[nodiscard]] ResultCode TypedPush(uint16_t type, TextRef text);

// The field code held by the text variable "_V<n>$": its first character and the integer written
// after it; code 181 when that variable does not exist.
struct FieldCode {
  char letter = 0;
  int16_t number = 0;
  ResultCode code = 0;
};
FieldCode FieldCodeVar(uint16_t n);

// ---- Arrays (up to four dimensions, elements back to back, the last index varying fastest) ----
inline constexpr uint16_t kMaxDimensions = 4;

struct ArrayIndices {
  uint16_t count = 0;
  int32_t value[kMaxDimensions] = {};
};

// Pushes element `indices` of the array `name` (ending in "("): integer elements as numbers,
// numeric ones as their 8 bytes, text ones as their bytes. An array that does not exist is created
// first with each dimension one more than its index. 168 for an index outside the array, 147 for
// an array that would have one element or elements of no size.
[[nodiscard]] ResultCode VarArrayRead(TextRef name, const ArrayIndices& indices);

// Stores `value` into an element and pushes it again as the newest accumulator: an integer element
// receives the number rounded, a numeric one its 8 bytes, a text one its bytes (cut or padded with
// blanks to the element's size). 149 when the array does not exist, 168 for an index outside it,
// 128 when the value's type is not the element's.
[[nodiscard]] ResultCode VarArrayWrite(TextRef name, TextRef value, bool valueIsText, const ArrayIndices& indices);

// Creates the array `name` with element type 2, 3 or 6 and the given dimension sizes, every
// element set to the template (0 for numbers; for texts `textTemplate`, whose length is the
// element size). 149 for more than four dimensions, 147 for a name of type 0 ("@"), one element
// or an empty template, 168 for more elements than an array holds.
[[nodiscard]] ResultCode VarArrayCreate(TextRef name, uint16_t elementType, uint16_t dimensionCount, const uint16_t* dimensions,
                          TextRef textTemplate);

// Frees the storage of every array (shut-down). 0 or the first failure of MemFree.
[[nodiscard]] ResultCode VarArraysFree();

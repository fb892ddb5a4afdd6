// accumulator_array.h - the numeric array "_#(" that the built-in _# offers as a set of accumulators.
//
// _#(i; offset) names element i + offset; _#('NAME'; offset) names the element at NAME's position
// (from 1) in the comma list held by the text variable _ACUMX$, less one, plus the offset.
#pragma once

#include "expr/expr_cursor.h"

// Number of the built-in function _# in the function list.
inline constexpr uint16_t kAccumulatorFunction = 1;
// The array's name in the variable store.
inline constexpr TextRef kAccumulatorArray = "_#("_t;

// The 1-based position of `name` in the comma list of _ACUMX$; 0 when it is not there.
uint16_t AccumulatorNamePosition(TextRef name);

// The element index named by the arguments of a _# call; -1 for a name not in _ACUMX$.
// 0 or the failure of evaluating the arguments.
[[nodiscard]] ResultCode AccumulatorIndex(const ExprCursor& call, int32_t& index);

// Stores a number into the element named by a _# call (the target of an assignment), creating the
// array with index + 1 elements when it does not exist yet. The value is pushed again as the
// newest accumulator. 128 for a text value, 168 for a name not in _ACUMX$ or a negative index.
[[nodiscard]] ResultCode AccumulatorArrayWrite(const ExprCursor& call, TextRef value, bool valueIsText);

// accumulator_array.cpp - element indices of the _# accumulators, and assignments to them.
#include "expr/accumulator_array.h"

#include "expr/expr.h"
#include "expr/variables.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/scaled.h"
#include "kernel/text.h"

namespace {
// Turns the arguments of a _# call into one element index, looking names up in the list this
// variable holds, and stores numbers at that index. Assignment resolves the index first and
// touches the array only once it is known to be usable.
constexpr TextRef kNamesVariable = "_ACUMX$"_t;
}

uint16_t AccumulatorNamePosition(TextRef name) {
  PoolScope scope;
  if (VarRead(kNamesVariable) != rc::kOk) return 0;
  return StrItemIndex(AcumTop(), name, ',');
}

ResultCode AccumulatorIndex(const ExprCursor& call, int32_t& index) {
  PoolScope scope;
  ExprCursor args = ExprCursorOver(call.arguments());
  int64_t parts[2] = {0, 0};
  for (int n = 0; n < 2 && args.next < args.length; ++n) {
    const uint16_t mark = AcumMark();
    ExprStatement(args);
    if (args.code >= rc::kFirstError) return args.code;
    const TextRef value = AcumTop();
    if (args.kind & kind::kText) {
      // Only the first argument may be a name; the offset must be a number.
      if (n == 1) return rc::kIncompatibleTypes;
      const uint16_t position = AccumulatorNamePosition(value);
      if (position == 0) {
        index = -1;
        return rc::kOk;
      }
      parts[0] = position - 1;
    } else {
      parts[n] = NumScaleDown(NumFromValue(value), NumPrecision());
    }
    AcumRelease(mark);
  }
  const int64_t sum = parts[0] + parts[1];
  // With the list "A,B,C", 'B' and offset 1 give (2 - 1) + 1 = 2. The sum is taken in 64 bits and
  // limited to 65534, so index + 1 still fits a 16-bit count.
  index = sum < 0 || sum >= 0xFFFF ? -1 : static_cast<int32_t>(sum);
  return rc::kOk;
}

ResultCode AccumulatorArrayWrite(const ExprCursor& call, TextRef value, bool valueIsText) {
  if (valueIsText) return rc::kIncompatibleTypes;
  ArrayIndices indices;
  indices.count = 1;
  if (ResultCode failed = AccumulatorIndex(call, indices.value[0])) return failed;
  if (indices.value[0] < 0) return rc::kDataOutBound;
  if (VarLookup(kAccumulatorArray).index == kNone) {
    // Reading the element creates the array with just enough elements.
    if (ResultCode failed = VarArrayRead(kAccumulatorArray, indices)) return failed;
  }
  return VarArrayWrite(kAccumulatorArray, value, valueIsText, indices);
}

// expr_eval.cpp - evaluation: operands, precedence climbing, assignments and statements.
//
// Every step keeps the pool tidy by one rule: it leaves exactly one new accumulator, its value.
// Intermediate values are released at the marks taken before each operand, operator and statement,
// so an evaluation keeps nothing beyond its result.
#include "expr/expr.h"

#include <cstdint>
#include <cstring>

#include "expr/accumulator_array.h"
#include "expr/expr_operators.h"
#include "expr/field_access.h"
#include "expr/functions.h"
#include "expr/nesting_room.h"
#include "expr/variables.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/memory.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/scaled.h"
#include "kernel/text.h"

namespace {

// The share of the pool's accumulators kept free below the deepest evaluation: room for what an
// operand calls that does not come back through ExprOperand (built-ins, file calls, a message box)
// and for reporting the failure.
constexpr uint16_t kPoolReserveShare = 8;

// True when nesting (groups, calls, array indices, procedure runs) has used the stack down to its
// reserve (ExprStackReserveReached) or the pool's accumulators up to theirs: deep nesting ends with
// the loop code whichever of the two it fills first.
bool NestingRoomUsed() {
  const uint16_t capacity = MemControl().pool.maxAcums;
  if (capacity != 0 && AcumMark() >= capacity - capacity / kPoolReserveShare) return true;
  return ExprStackReserveReached();
}

// Leaves exactly one accumulator above `mark`: the newest one, or an empty one when none was made.
void KeepNewest(uint16_t mark) {
  const uint16_t top = AcumMark();
  if (top == mark) {
    AcumPush(""_t);
  } else if (top != mark + 1) {
    AcumKeep(mark, AcumTop());
  }
}

bool IsText(const ExprCursor& c) { return (c.kind & kind::kText) != 0; }

// The name of a call with its "(": how arrays are named in the variable store.
TextRef CallName(const ExprCursor& call) { return TextRef(call.text + call.start, static_cast<uint16_t>(call.tokenLength + 1)); }

// Evaluates the indices of an array element: each argument a number rounded to a 16-bit integer
// (168 beyond that, rather than another index), the first four taken.
ResultCode EvaluateIndices(const ExprCursor& call, ArrayIndices& indices) {
  ExprCursor args = ExprCursorOver(call.arguments());
  while (args.next < args.length) {
    PoolScope scope;
    ExprStatement(args);
    if (args.code >= rc::kFirstError) return args.code;
    if (IsText(args)) return rc::kIncompatibleTypes;
    const int64_t index = NumScaleDown(NumFromValue(AcumTop()), NumPrecision());
    if (index < INT16_MIN || index > INT16_MAX) return rc::kDataOutBound;
    if (indices.count < kMaxDimensions) indices.value[indices.count++] = static_cast<int16_t>(index);
  }
  return rc::kOk;
}

// Pushes the value of a scanned operand; may turn a group's kind into its result's.
ResultCode EvaluateOperand(ExprCursor& c) {
  if (c.kind & kind::kGroup) {
    const uint16_t result = ExprEvaluate(c.arguments());
    if (result > kind::kText) return result;
    c.kind = result;
    return rc::kOk;
  }
  if (c.tokenLength == 0) {
    const TextRef zero = NumAsText(0);
    return zero.failed() ? zero.code() : rc::kNullExpression;
  }
  if (c.kind & kind::kCall) {
    // A name beginning with "_" would go to a host's function table; none is installed, so such
    // an operand reads as the empty value.
    if (c.text[c.start] == '_') return AcumPush(""_t).code();
    ArrayIndices indices;
    if (ResultCode failed = EvaluateIndices(c, indices)) return failed;
    return VarArrayRead(CallName(c), indices);
  }
  if (c.kind & kind::kBuiltin) return FunctionCall(c);
  const TextRef token = c.token();
  switch (c.kind) {
    case kind::kField:
    case kind::kTextField: return FieldRead(token);
    case kind::kIntVar:
    case kind::kTextVar:
    case kind::kLongVar: return VarRead(token);
    case kind::kText: return AcumPush(StrUnquote(token)).code();
    case kind::kNumber: {
      int64_t constant = 0;
      if (token.len > 1 && token[0] == '.' && ((token[1] | 0x20) >= 'a' && (token[1] | 0x20) <= 'z') &&
          NamedConstant(TextRef(token.ptr + 1, static_cast<uint16_t>(token.len - 1)), constant))
        return NumIntToValue(constant).code();
      return NumTextToValue(token).code();
    }
    default: return rc::kSyntaxError;
  }
}

// The cursor steps below work in place: a cursor is written field by field, and copying it whole
// straight after such writes stalls the processor's store forwarding on every operand.

// Scans the operand at c.next into `c` and evaluates it, unless it is the target of an assignment
// (followed by "="). Exactly one new accumulator: the value (empty for a target or a failure).
// `previousOperator` is the operator before the operand.
void Operand(ExprCursor& c, uint16_t previousOperator) {
  const uint16_t mark = AcumMark();
  ExprScan(c);
  // Every nested evaluation passes here, so this one check bounds them all with the loop code.
  if (c.code == rc::kOk && c.operatorIndex != op::kAssign)
    c.code = NestingRoomUsed() ? rc::kLoopFailure : EvaluateOperand(c);
  if (c.code == rc::kAtypical && previousOperator == op::kAssign) c.code = rc::kIncompatibleTypes;
  if (c.code >= rc::kFirstError) (void)ExprNoteError(c.code, c.token());  // only the detail is wanted: the code is already in hand
  KeepNewest(mark);
}

void Climb(ExprCursor& left, uint16_t minPrecedence);


// Scans and evaluates into `right` the operand after `left` with everything that binds tighter
// than left's operator.
void RightOperand(const ExprCursor& left, ExprCursor& right) {
  right.text = left.text;
  right.length = left.length;
  right.next = left.next;
  Operand(right, left.operatorIndex);
  if (right.code == rc::kNullExpression && (IsText(left) || right.operatorIndex == op::kNone)) {
    right.code = rc::kSyntaxError;
    return;
  }
  while (right.code < rc::kFirstError) {
    if (right.precedence <= left.precedence && right.tokenLength + right.argLength != 0) break;
    if (right.operatorIndex == op::kNone) {
      right.code = rc::kSyntaxError;
    } else {
      Climb(right, right.precedence);
    }
  }
}

// Applies left's operator to left's value and right's (the newest accumulator) and answers the
// result's kind in `resultKind`. A text result is pushed; a number is only answered in `number`,
// for the caller to store.
ResultCode Combine(const ExprCursor& left, TextRef leftValue, const ExprCursor& right, uint16_t& resultKind,
                   ScaledNumber& number) {
  const TextRef rightValue = AcumTop();
  const int textCount = (IsText(left) ? 1 : 0) + (IsText(right) ? 1 : 0);
  if (textCount == 2) {
    bool resultIsText = false;
    const TextRef result = ExprTextOp(leftValue, rightValue, left.operatorIndex, resultIsText);
    if (result.failed()) return result.code();
    resultKind = resultIsText ? kind::kText : kind::kNumber;
    if (!resultIsText) number = NumFromValue(result);
    return rc::kOk;
  }
  ScaledNumber b = NumFromValue(rightValue);
  if (textCount == 1) {
    // A numeric field takes a text as the number it reads as; otherwise the types do not mix.
    const bool leftIsNumericField = (left.kind & kind::kField) && !IsText(left);
    if (!leftIsNumericField) return rc::kIncompatibleTypes;
    const NumResult converted = TextToNum(rightValue);
    if (!converted.ok()) return converted.code;
    b = converted.value;
  }
  const ScaledNumber a = NumFromValue(leftValue);
  const NumResult result = ExprNumericOp(a, b, left.operatorIndex);
  resultKind = kind::kNumber;
  number = result.value;
  return result.code >= rc::kFirstError ? ExprNumericOpFailed(result.code, a, b, left.operatorIndex) : result.code;
}

// Leaves a number as the one accumulator above `base`. The left operand's accumulator lies just
// above `base`: when it holds 8 bytes the number is written over it, which spares a copy.
ResultCode StoreNumber(uint16_t base, TextRef leftValue, ScaledNumber number) {
  if (leftValue.len == sizeof number) {
    std::memcpy(const_cast<char*>(leftValue.ptr), &number, sizeof number);
    AcumRelease(static_cast<uint16_t>(base + 1));
    return rc::kOk;
  }
  AcumRelease(base);
  return NumAsText(number).code();
}

// Stores the newest accumulator, the value of `value`, into the target of an assignment. When the
// value operand is itself the target of a further "=", that assignment is done first (chains go
// right to left) and `value` moves on to the operand that ended the chain.
ResultCode ExprAssign(const ExprCursor& target, ExprCursor& value) {
  if (value.operatorIndex == op::kAssign) {
    ExprCursor inner;
    RightOperand(value, inner);
    if (inner.code == rc::kOk) inner.code = ExprAssign(value, inner);
    value = inner;
    if (value.code != rc::kOk) return value.code;
  }
  const TextRef assigned = AcumTop();
  const bool valueIsText = IsText(value);
  if (target.kind & kind::kCall) {
    ArrayIndices indices;
    if (ResultCode failed = EvaluateIndices(target, indices)) return failed;
    return VarArrayWrite(CallName(target), assigned, valueIsText, indices);
  }
  if ((target.kind & kind::kBuiltin) && target.function == kAccumulatorFunction)
    return AccumulatorArrayWrite(target, assigned, valueIsText);
  if (target.kind & (kind::kBuiltin | kind::kGroup)) return rc::kSyntaxError;
  const uint16_t base = target.kind & kind::kBaseMask;
  if (base == kind::kField || base == kind::kTextField) {
    // The assigned value stays the newest accumulator: the number's text is only for the store.
    const uint16_t mark = AcumMark();
    const ResultCode stored = FieldWrite(target.token(), valueIsText ? assigned : FieldNumberText(NumFromValue(assigned)));
    AcumRelease(mark);
    return stored;
  }
  if (!(base & kind::kVariableBit)) return rc::kSyntaxError;
  if (((base & kind::kText) != 0) != valueIsText) return rc::kIncompatibleTypes;
  return VarAssign(target.token(), assigned);
}

// Precedence climbing: combines the operand of `left` (its value the newest accumulator) with the
// operators and operands that follow while their precedence is at least `minPrecedence`. The
// combined value replaces left's as the newest accumulator and `left` becomes the cursor after
// the last operand combined, its kind keeping only the text bit.
void Climb(ExprCursor& left, uint16_t minPrecedence) {
  const uint16_t base = static_cast<uint16_t>(AcumMark() - 1);  // left's value is the newest accumulator
  while (left.code < rc::kFirstError && left.operatorIndex != op::kNone && left.precedence >= minPrecedence) {
    const TextRef leftValue = AcumTop();
    ExprCursor right;
    RightOperand(left, right);
    ResultCode code = right.code;
    uint16_t resultKind = right.kind;
    if (code == rc::kOk && left.operatorIndex == op::kAssign) {
      code = ExprAssign(left, right);
      resultKind = right.kind;
    } else if (code == rc::kOk) {
      ScaledNumber number = 0;
      code = Combine(left, leftValue, right, resultKind, number);
      if (code == rc::kOk && !(resultKind & kind::kText)) code = StoreNumber(base, leftValue, number);
    }
    KeepNewest(base);
    // The result's kind and code are written after the copy: a whole copy straight after field
    // writes would wait for them to reach the cache.
    left = right;
    left.kind = resultKind;
    left.code = code;
  }
  left.kind &= kind::kText;
}

}  // namespace

ResultCode ExprNoteError(ResultCode code, TextRef detail) {
  if (code < rc::kFirstError) return code;
  ErrorNote(note::kFirst, ErrorModule::ExpExec, code, 0);
  ErrorDetail(0, detail, true);
  return code;
}

void ExprStatement(ExprCursor& cursor) {
  Operand(cursor, cursor.operatorIndex);
  Climb(cursor, 0);
}

uint16_t ExprEvaluate(TextRef text) {
  const uint16_t entry = AcumMark();
  ExprCursor c = ExprPrepare(text);
  if (c.code != rc::kOk) {
    AcumKeep(entry, ""_t);
    return c.code;
  }
  const uint16_t statementMark = AcumMark();
  uint16_t statementStart = 0;
  do {
    statementStart = c.next;
    ExprStatement(c);
    KeepNewest(statementMark);
  } while (c.next < c.length && c.code != rc::kCancelled && c.code < rc::kFirstError);
  ResultCode code = c.code;
  const uint16_t textBit = c.kind & kind::kText;
  if (textBit && code == rc::kAtypical) {
    AcumKeep(statementMark, ""_t);
    code = rc::kOk;
  }
  if (code < rc::kCancelled) code = rc::kOk;
  if (code >= rc::kFirstError)
    (void)ExprNoteError(code, TextRef(c.text + statementStart, static_cast<uint16_t>(c.length - statementStart)));  // only the detail is wanted: the code is already in hand
  KeepNewest(entry);
  return code != rc::kOk && code != rc::kNullExpression ? code : textBit;
}

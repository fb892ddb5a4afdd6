// expr_syntax.cpp - an expression's shape checked by preparing and scanning it, never evaluating.
#include "expr/expr_syntax.h"

#include <algorithm>
#include <cstring>

#include "expr/builtin_table.h"
#include "expr/expr.h"
#include "expr/expr_cursor.h"
#include "expr/nesting_room.h"
#include "kernel/pool.h"
#include "kernel/text.h"

namespace {

constexpr uint16_t kQuoteContext = 16;  // characters shown after a quote never closed

// The first quote of the text that no quote of its kind closes; kNone when every one is closed.
uint16_t UnclosedQuote(TextRef text) {
  for (uint16_t i = 0; i < text.len; ++i) {
    if (!IsQuote(text[i])) continue;
    const void* close = std::memchr(text.ptr + i + 1, text[i], text.len - i - 1);
    if (!close) return i;
    i = static_cast<uint16_t>(static_cast<const char*>(close) - text.ptr);
  }
  return kNone;
}

ExprShapeFault Fault(ExprShape shape, ResultCode code, TextRef part = {}) {
  ExprShapeFault fault;
  fault.shape = shape;
  fault.code = code;
  fault.part = part;
  return fault;
}

ExprShapeFault NoRightOperand(uint16_t operatorIndex) {
  ExprShapeFault fault = Fault(ExprShape::kNoRightOperand, rc::kSyntaxError);
  fault.operatorIndex = operatorIndex;
  return fault;
}

// 0 when the operand can take a value: a variable, a field, an array element, or the accumulator
// array "_#" with an index. Else the code the evaluator's assignment answers: a parenthesised
// group is taken for an element of an array without a name.
ResultCode AssignTargetCode(const ExprCursor& c) {
  const uint16_t base = c.kind & kind::kBaseMask;
  if (c.kind & kind::kGroup) return rc::kDimStructError;
  if (c.kind & kind::kCall) return rc::kOk;
  if (c.kind & kind::kBuiltin) return c.token().view() == "_#" ? rc::kOk : rc::kSyntaxError;
  return (base & kind::kVariableBit) || base == kind::kField || base == kind::kTextField ? rc::kOk : rc::kSyntaxError;
}

// A built-in's arguments as its dispatcher counts them: statements, up to the number it evaluates.
ExprShapeFault ArgumentCount(const ExprCursor& call) {
  const BuiltinSignature& signature = BuiltinAt(call.function);
  uint16_t counted = 0;
  {
    PoolScope scope;
    counted = std::min(ExprArgSpans(ExprCursorOver(call.arguments())).count, signature.evaluated);
  }
  if (counted >= signature.minCount && counted <= signature.maxCount) return {};
  ExprShapeFault fault = Fault(ExprShape::kArgumentCount, rc::kSyntaxError, call.token());
  fault.function = call.function;
  fault.counted = counted;
  return fault;
}

// Walks the operands of a prepared text (statements, their operators, the insides of groups and
// calls) the way the evaluator's scanner meets them.
ExprShapeFault Statements(TextRef text) {
  // Nesting as deep as the evaluator itself would refuse ends here too, before the stack does.
  if (ExprStackReserveReached()) return Fault(ExprShape::kTooDeep, rc::kLoopFailure);
  ExprCursor c = ExprCursorOver(text);
  uint16_t pendingOperator = op::kNone;  // the operator before the operand being scanned
  do {
    const uint16_t start = c.next;
    ExprScan(c);
    if (c.code >= rc::kFirstError) return Fault(ExprShape::kUnreadable, c.code, c.token());
    const bool enclosed = c.kind & (kind::kGroup | kind::kCall | kind::kBuiltin);
    const bool empty = c.tokenLength + c.argLength == 0 && !(c.kind & kind::kGroup);
    if (empty && pendingOperator != op::kNone && c.operatorIndex == op::kNone) return NoRightOperand(pendingOperator);
    if (enclosed) {
      if (ExprShapeFault inner = Statements(c.arguments()); inner.shape != ExprShape::kReads) return inner;
      if ((c.kind & kind::kBuiltin) && c.function <= kBuiltinCount) {
        if (ExprShapeFault count = ArgumentCount(c); count.shape != ExprShape::kReads) return count;
      }
    }
    if (const ResultCode target = c.operatorIndex == op::kAssign ? AssignTargetCode(c) : rc::kOk) {
      return Fault(ExprShape::kNotAssignable, target, TextRef(c.text + start, static_cast<uint16_t>(c.next - 1 - start)));
    }
    // An operator character that makes no operator ends the statement silently, losing what follows.
    const uint32_t operandEnd = uint32_t{start} + c.tokenLength + (enclosed ? c.argLength + 2u : 0u);
    // ";" and "," separate statements, and so does a ":" on its own.
    const bool separated = c.next > 0 && (c.text[c.next - 1] == ';' || c.text[c.next - 1] == ',' ||
                                          (c.text[c.next - 1] == ':' && c.next == operandEnd + 1));
    if (c.operatorIndex == op::kNone && c.next > operandEnd && !separated) {
      const bool pair = c.next >= operandEnd + 2 && ExprIsOperatorChar(static_cast<unsigned char>(c.text[c.next - 2]));
      const uint16_t from = static_cast<uint16_t>(c.next - (pair ? 2 : 1));
      return Fault(ExprShape::kNoOperator, rc::kOk, TextRef(c.text + from, static_cast<uint16_t>(c.next - from)));
    }
    pendingOperator = c.operatorIndex;
  } while (c.next < c.length);
  if (pendingOperator != op::kNone) return NoRightOperand(pendingOperator);
  return {};
}

}  // namespace

ExprShapeFault ExprShapeCheck(TextRef text) {
  if (text.failed()) return Fault(ExprShape::kNotPrepared, text.code());
  const ExprCursor prepared = ExprPrepare(text);
  if (prepared.code == rc::kLoopFailure) return Fault(ExprShape::kUnpaired, prepared.code);
  if (prepared.code == rc::kSyntaxError) return Fault(ExprShape::kBlankBetween, prepared.code);
  if (prepared.code) return Fault(ExprShape::kNotPrepared, prepared.code);
  const TextRef body(prepared.text, prepared.length);
  if (const uint16_t quote = UnclosedQuote(body); quote != kNone) {
    return Fault(ExprShape::kQuoteOpen, rc::kSyntaxError, StrMid(body, static_cast<uint16_t>(quote + 1), kQuoteContext));
  }
  if (body.len == 0) return {};
  return Statements(body);
}

ResultCode ExprSyntaxCheck(TextRef text) {
  PoolScope scope;
  return ExprShapeCheck(text).code;
}

// expr_syntax.cpp - an expression's shape checked by preparing and scanning it, never evaluating.
#include "expr/expr_syntax.h"

#include "expr/expr.h"
#include "expr/expr_cursor.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"

namespace {

bool IsQuote(char c) { return c == '\'' || c == '"'; }

// True when a quote opened in the text is never closed.
bool QuoteLeftOpen(TextRef text) {
  char open = 0;
  for (uint16_t i = 0; i < text.len; ++i) {
    const char c = static_cast<char>(text[i]);
    if (open) {
      if (c == open) open = 0;
    } else if (IsQuote(c)) {
      open = c;
    }
  }
  return open != 0;
}

// Whether an operand of this kind can receive a value: variables, fields, arrays and the
// accumulator function (whose assignment the evaluator checks further when it runs).
bool Assignable(const ExprCursor& target) {
  if (target.kind & (kind::kCall | kind::kBuiltin)) return true;
  const uint16_t base = target.kind & kind::kBaseMask;
  return target.tokenLength > 0 && (base & kind::kVariableBit || base == kind::kField || base == kind::kTextField);
}

// Scans the operands of a prepared text (or of the text inside a pair of parentheses).
ResultCode CheckOperands(TextRef text, int depth) {
  // Nesting as deep as the evaluator itself would refuse: parentheses are balanced, so this ends.
  constexpr int kDepthLimit = 256;
  if (depth > kDepthLimit) return rc::kLoopFailure;
  ExprCursor cursor = ExprCursorOver(text);
  ExprCursor previous;
  bool afterOperator = false;
  while (cursor.next < cursor.length) {
    ExprScan(cursor);
    if (cursor.code) return cursor.code;
    const bool nested = cursor.kind & (kind::kCall | kind::kBuiltin | kind::kGroup);
    if (nested) {
      if (ResultCode code = CheckOperands(cursor.arguments(), depth + 1)) return code;
    }
    const bool empty = cursor.tokenLength == 0 && !nested;
    // An operator needs a right operand: an empty one is only a sign before another operator.
    if (afterOperator && empty && cursor.operatorIndex == op::kNone) return rc::kSyntaxError;
    if (afterOperator && previous.operatorIndex == op::kAssign && !Assignable(previous)) return rc::kSyntaxError;
    afterOperator = cursor.operatorIndex != op::kNone;
    previous = cursor;
  }
  if (afterOperator) return rc::kSyntaxError;
  return rc::kOk;
}

}  // namespace

ResultCode ExprSyntaxCheck(TextRef text) {
  if (text.failed()) return text.code();
  if (QuoteLeftOpen(text)) return rc::kSyntaxError;
  PoolScope scope;
  const ExprCursor prepared = ExprPrepare(text);
  if (prepared.code) return prepared.code;
  return CheckOperands(TextRef(prepared.text, prepared.length), 0);
}

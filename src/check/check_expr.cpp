// check_expr.cpp - expressions checked as the evaluator prepares and scans them, never run.
#include <algorithm>
#include <cstring>
#include <string>

#include "check/check_parts.h"
#include "expr/builtin_table.h"
#include "expr/expr.h"
#include "expr/expr_cursor.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

std::string Quoted(TextRef text) { return "'" + Kept(text) + "'"; }

ExprProblem Problem(ResultCode code, const std::string& text) { return {std::to_string(code), text}; }

bool IsQuote(unsigned char c) { return c == '\'' || c == '"'; }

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

ExprProblem Statements(TextRef text);

// A built-in's arguments as its dispatcher counts them: statements, up to the number it evaluates.
ExprProblem ArgumentCount(const ExprCursor& call) {
  PoolScope scope;
  const BuiltinSignature& signature = BuiltinAt(call.function);
  const ExprArgList list = ExprArgSpans(ExprCursorOver(call.arguments()));
  const uint16_t counted = std::min(list.count, signature.evaluated);
  if (counted >= signature.minCount && counted <= signature.maxCount) return {};
  const std::string range = signature.minCount == signature.maxCount
                                ? std::to_string(signature.minCount)
                                : std::to_string(signature.minCount) + " to " + std::to_string(signature.maxCount);
  return Problem(rc::kSyntaxError, Kept(call.token()) + " takes " + range + " arguments, not " + std::to_string(counted));
}

// Walks the operands of a prepared text (statements, their operators, the insides of groups and
// calls) the way the evaluator's scanner meets them.
ExprProblem Statements(TextRef text) {
  ExprCursor c = ExprCursorOver(text);
  uint16_t pendingOperator = op::kNone;  // the operator before the operand being scanned
  do {
    const uint16_t start = c.next;
    ExprScan(c);
    if (c.code >= rc::kFirstError) return Problem(c.code, "the operand " + Quoted(c.token()) + " does not read");
    const bool empty = c.tokenLength + c.argLength == 0 && !(c.kind & kind::kGroup);
    if (empty && pendingOperator != op::kNone && c.operatorIndex == op::kNone)
      return Problem(rc::kSyntaxError, "the operator " + Quoted(ExprOperatorText(pendingOperator)) + " has no right operand");
    if (c.kind & (kind::kGroup | kind::kCall | kind::kBuiltin)) {
      if (ExprProblem inner = Statements(c.arguments()); !inner.code.empty()) return inner;
      if ((c.kind & kind::kBuiltin) && c.function <= kBuiltinCount) {
        if (ExprProblem count = ArgumentCount(c); !count.code.empty()) return count;
      }
    }
    if (const ResultCode target = c.operatorIndex == op::kAssign ? AssignTargetCode(c) : rc::kOk)
      return Problem(target, Quoted(TextRef(c.text + start, static_cast<uint16_t>(c.next - 1 - start))) + " cannot be assigned");
    // An operator character that makes no operator ends the statement silently, losing what follows.
    const bool enclosed = c.kind & (kind::kGroup | kind::kCall | kind::kBuiltin);
    const uint32_t operandEnd = uint32_t{start} + c.tokenLength + (enclosed ? c.argLength + 2u : 0u);
    // ";" and "," separate statements, and so does a ":" on its own.
    const bool separated = c.next > 0 && (c.text[c.next - 1] == ';' || c.text[c.next - 1] == ',' ||
                                          (c.text[c.next - 1] == ':' && c.next == operandEnd + 1));
    if (c.operatorIndex == op::kNone && c.next > operandEnd && !separated) {
      const bool pair = c.next >= operandEnd + 2 && ExprIsOperatorChar(static_cast<unsigned char>(c.text[c.next - 2]));
      const uint16_t from = static_cast<uint16_t>(c.next - (pair ? 2 : 1));
      return {checkcode::kOperator, Quoted(TextRef(c.text + from, static_cast<uint16_t>(c.next - from))) + " is no operator"};
    }
    pendingOperator = c.operatorIndex;
  } while (c.next < c.length);
  if (pendingOperator != op::kNone)
    return Problem(rc::kSyntaxError, "the operator " + Quoted(ExprOperatorText(pendingOperator)) + " has no right operand");
  return {};
}

}  // namespace

ExprProblem ExprSyntaxCheck(TextRef expression) {
  PoolScope scope;
  const ExprCursor prepared = ExprPrepare(expression);
  if (prepared.code == rc::kLoopFailure) return Problem(prepared.code, "the parentheses do not pair");
  if (prepared.code == rc::kSyntaxError) return Problem(prepared.code, "a blank stands between two operands");
  if (prepared.code) return Problem(prepared.code, "the expression cannot be prepared");
  const TextRef text(prepared.text, prepared.length);
  if (const uint16_t quote = UnclosedQuote(text); quote != kNone)
    return {checkcode::kQuote, "the quote before " + Quoted(StrMid(text, static_cast<uint16_t>(quote + 1), 16)) + " is never closed"};
  if (text.len == 0) return {};
  return Statements(text);
}

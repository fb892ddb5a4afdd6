// check_expr.cpp - the shape check's faults of an expression told as findings.
#include <string>

#include "reports/check/check_parts.h"
#include "expr/builtin_table.h"
#include "expr/expr_cursor.h"
#include "expr/expr_syntax.h"
#include "kernel/pool.h"

namespace {

std::string Quoted(TextRef text) { return "'" + Kept(text) + "'"; }

// The number becomes decimal text, so it shares the code field with the named codes of checkcode.
ExprProblem Problem(ResultCode code, const std::string& text) { return {std::to_string(code), text}; }

// Equal bounds give a single number; bounds of 1 and 3 give "1 to 3".
std::string ArgumentRange(uint16_t function) {
  const BuiltinSignature& signature = BuiltinAt(function);
  if (signature.minCount == signature.maxCount) return std::to_string(signature.minCount);
  return std::to_string(signature.minCount) + " to " + std::to_string(signature.maxCount);
}

}  // namespace

// Turns the first fault the shape check answers into a code and a sentence. Callers take an empty
// code to mean that the expression reads, so each fault needs a code that is not empty. Kept
// copies the part into a string before the scope ends.
ExprProblem ExprSyntaxProblem(TextRef expression) {
  PoolScope scope;  // the fault's part lives in it
  const ExprShapeFault fault = ExprShapeCheck(expression);
  switch (fault.shape) {
    case ExprShape::kReads: return {};
    case ExprShape::kUnpaired: return Problem(fault.code, "the parentheses do not pair");
    case ExprShape::kBlankBetween: return Problem(fault.code, "a blank stands between two operands");
    case ExprShape::kNotPrepared: return Problem(fault.code, "the expression cannot be prepared");
    // An open quote and a missing operator carry their own names from checkcode; the other faults
    // pass on the number in fault.code.
    case ExprShape::kQuoteOpen: return {checkcode::kQuote, "the quote before " + Quoted(fault.part) + " is never closed"};
    case ExprShape::kUnreadable: return Problem(fault.code, "the operand " + Quoted(fault.part) + " does not read");
    case ExprShape::kNoRightOperand:
      return Problem(fault.code, "the operator " + Quoted(ExprOperatorText(fault.operatorIndex)) + " has no right operand");
    // With bounds of 1 and 3 and four arguments counted, the text ends "takes 1 to 3 arguments,
    // not 4".
    case ExprShape::kArgumentCount:
      return Problem(fault.code, Kept(fault.part) + " takes " + ArgumentRange(fault.function) + " arguments, not " +
                                     std::to_string(fault.counted));
    case ExprShape::kNotAssignable: return Problem(fault.code, Quoted(fault.part) + " cannot be assigned");
    case ExprShape::kNoOperator: return {checkcode::kOperator, Quoted(fault.part) + " is no operator"};
    case ExprShape::kTooDeep: return Problem(fault.code, "the parentheses nest too deeply to follow");
  }
  // A shape without a case above ends here and counts as an expression that reads.
  return {};
}

// fn_control.cpp - the built-in functions that read their own arguments: accumulation loops,
// choices, field and variable texts by name, macros, expression templates and nested SQL calls.
#include <cstring>

#include "expr/builtins.h"
#include "expr/expr.h"
#include "expr/expr_operators.h"
#include "expr/text_expand.h"
#include "expr/variables.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/scaled.h"
#include "kernel/text.h"

namespace {

constexpr uint16_t kAccumulateParts = 4;

// The argument without enclosing parentheses: while it begins with "(", the text inside that first
// group replaces it.
TextRef Unwrapped(TextRef argument) {
  while (argument.len && argument[0] == '(') {
    const uint16_t close = ExprMatchingParen(argument, 0);
    if (close == kNone) break;
    argument = TextRef(argument.ptr + 1, static_cast<uint16_t>(close - 1));
  }
  return argument;
}

// Evaluates the expression and adds its value (a text read as a number) to the sum, which wraps
// like every 64-bit sum of the evaluator. 0 or the evaluation's code.
ResultCode AddStep(TextRef expression, ScaledNumber& sum) {
  PoolScope scope;
  const uint16_t result = ExprEvaluate(expression);
  if (result > kind::kText) return result;
  ScaledNumber value = NumFromValue(AcumTop());
  if (result == kind::kText) {
    const NumResult read = TextToNum(AcumTop());
    if (!read.ok()) return read.code;
    value = read.value;
  }
  const NumResult added = NumAdd(sum, value);
  if (!added.ok()) return ExprNumericOpFailed(added.code, sum, value, op::kPlus);
  sum = added.value;
  return rc::kOk;
}

// The integer variable's value; 0 when it cannot be read.
int16_t IntegerOf(TextRef name) {
  PoolScope scope;
  if (VarRead(name) != rc::kOk) return 0;
  return static_cast<int16_t>(NumScaleDown(NumFromValue(AcumTop()), NumPrecision()));
}

// for a = b to bound: sum += expression.
ResultCode CountedLoop(TextRef expression, TextRef variable, TextRef start, TextRef bound, ScaledNumber& sum) {
  if (variable.len == 0 || VarType(variable) != vartype::kInt) return ExprNoteError(rc::kSyntaxError, variable);
  const int16_t last = ExprInteger(bound);
  {
    PoolScope scope;
    if (ResultCode failed = ExprStatus(StrJoin(variable, "="_t, start))) return failed;
  }
  while (IntegerOf(variable) <= last) {
    if (ResultCode failed = AddStep(expression, sum)) return failed;
    const int16_t value = IntegerOf(variable);
    // The variable holds 16 bits: one step past the largest value would wrap and loop forever.
    if (value == INT16_MAX) break;
    PoolScope scope;
    if (ResultCode failed = VarAssign(variable, NumAsText(NumFromInt(static_cast<int16_t>(value + 1))))) return failed;
  }
  return rc::kOk;
}

// while condition: sum += expression; the condition after the first step is `again` when given.
ResultCode ConditionalLoop(TextRef expression, TextRef condition, TextRef again, ScaledNumber& sum) {
  // An empty condition is always true: the loop would never end.
  if (condition.len == 0) return rc::kSyntaxError;
  const TextRef next = again.len ? again : condition;
  for (ResultCode holds = ExprCondition(condition); holds != 0; holds = ExprCondition(next)) {
    if (holds >= rc::kCancelled) return holds;
    if (ResultCode failed = AddStep(expression, sum)) return failed;
  }
  return rc::kOk;
}

// CHK# and CHK$: the value of the branch the condition picks, of the function's kind `wanted`.
ResultCode Choose(FunctionArgs& args, uint16_t wanted) {
  int64_t condition = 0;  // any size: only whether it is 0 counts
  if (ResultCode failed = ArgWide(args, 1, 0, condition)) return failed;
  if (condition == 0) ArgRawNext(args);
  if (!args.more()) return wanted == kind::kText ? GiveText(""_t) : GiveInt(0);
  const uint16_t mark = AcumMark();
  uint16_t valueKind = wanted;
  do {
    AcumRelease(mark);
    ExprStatement(args.rest);
    if (args.rest.code >= rc::kFirstError) return args.rest.code;
    // An empty branch is the empty value of the function's own kind.
    valueKind = args.rest.code == rc::kNullExpression ? wanted : (args.rest.kind & kind::kText);
    if (args.rest.code == rc::kNullExpression && wanted == kind::kText) {
      if (const ResultCode given = GiveText(""_t)) return given;
    }
  } while (condition == 0 && args.more());
  return valueKind == wanted ? rc::kOk : rc::kAtypical;
}

// The operand as written: its token, with the parenthesised part of a call or group.
TextRef OperandAsWritten(const ExprCursor& c) {
  const bool withArguments = (c.kind & (kind::kCall | kind::kBuiltin | kind::kGroup)) != 0;
  return TextRef(c.text + c.start, static_cast<uint16_t>(c.tokenLength + (withArguments ? c.argLength + 2 : 0)));
}

}  // namespace

ResultCode FnAccumulate(FunctionArgs& args) {
  TextRef parts[kAccumulateParts];
  uint16_t count = 0;
  while (count < kAccumulateParts && args.more()) parts[count++] = Unwrapped(ArgRawNext(args));
  ScaledNumber sum = 0;
  const ResultCode code = count == kAccumulateParts ? CountedLoop(parts[0], parts[1], parts[2], parts[3], sum)
                                                    : ConditionalLoop(parts[0], parts[1], parts[2], sum);
  return code ? code : NumAsText(sum).code();
}

ResultCode FnChooseNumber(FunctionArgs& args) { return Choose(args, kind::kNumber); }

ResultCode FnChooseText(FunctionArgs& args) { return Choose(args, kind::kText); }

ResultCode FnFieldText(FunctionArgs& args) {
  const TextRef name = ArgRawNext(args);
  const bool reference = std::memchr(name.ptr, '{', name.len) || std::memchr(name.ptr, '(', name.len);
  // A plain name must be a variable: names unknown to the store would go to a host's
  // system-variable hook, and this system installs none.
  if (!reference && VarLookup(name).index == kNone) return ExprNoteError(rc::kSyntaxError, name);
  return GiveText(ExprToText(name));
}

ResultCode FnMacro(FunctionArgs& args) {
  TextRef text, lookups;
  int16_t flags = 0;
  if (ResultCode failed = ArgAsText(args, 1, ""_t, text)) return failed;
  if (ResultCode failed = ArgInt(args, 2, 0, flags)) return failed;
  if (ResultCode failed = ArgText(args, 3, ""_t, lookups)) return failed;
  const TextRef expanded = (flags & 4) ? TextExpand(text, expand::kInQuotes | expand::kLookups | expand::kEmptyNumber, lookups)
                                       : TextExpand(text, flags & 0xFF, ""_t);
  if (expanded.failed() || !(flags & 8)) return GiveText(expanded);
  return GiveText(ExprToText(StrTrim(expanded, trim::kBoth)));
}

ResultCode FnExpressionText(FunctionArgs& args) {
  TextRef filled;
  if (ResultCode failed = ArgText(args, 1, ""_t, filled)) return failed;
  const uint16_t mark = AcumMark();
  ExprCursor operand = args.rest;
  for (int n = 1; operand.next < operand.length; ++n) {
    ExprScan(operand);
    if (operand.code) return operand.code;
    const TextRef placeholder = StrFormat(16, "$%d_", n);
    filled = AcumKeep(mark, StrReplace(filled, placeholder, OperandAsWritten(operand), true));
    if (filled.failed()) return filled.code();
  }
  return GiveText(filled);
}

ResultCode FnSqlChild(FunctionArgs&) { return GiveInt(0); }

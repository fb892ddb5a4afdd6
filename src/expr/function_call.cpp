// function_call.cpp - the dispatcher of built-in function calls: arguments evaluated onto the
// argument stack within the function's limit and checked against its signature, the function run,
// the stack and pool restored.
#include "expr/builtin_table.h"
#include "expr/expr.h"
#include "expr/functions.h"
#include "expr/sys_vars.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/value_arrays.h"

namespace {

constexpr uint16_t kSqlChildFunction = 33;
constexpr int16_t kMaxSqlDepth = 7;

// Evaluates up to `limit` arguments onto the argument stack; the cursor after them goes to
// args.rest. 0, or the first failure of 128 and above (or of the stack).
ResultCode EvaluateArguments(FunctionArgs& args, uint16_t limit) {
  ExprCursor cursor = ExprCursorOver(args.call.arguments());
  while (args.count < limit && cursor.next < cursor.length) {
    PoolScope scope;
    ExprStatement(cursor);
    if (cursor.code >= rc::kFirstError) return cursor.code;
    const bool empty = cursor.code == rc::kNullExpression;
    const TextRef value = empty ? TextRef(&kEmptyArgument, 1) : AcumTop();
    if (ResultCode failed = EnvPush(kArgQueueGroup, value)) return failed;
    args.kinds[args.count++] = empty ? argkind::kEmpty : static_cast<uint16_t>(cursor.kind & kind::kText);
  }
  args.rest = cursor;
  return rc::kOk;
}

// The state a nested SQL call saves and gives back.
struct SqlContext {
  int16_t depth, currentRow, status;
};

SqlContext SqlEnter() {
  const SqlContext saved{IntVarGet(sysvar::kSqlStk), IntVarGet(sysvar::kCurRow), IntVarGet(sysvar::kIer)};
  (void)IntVarSet(sysvar::kCurRow, 0);
  (void)IntVarSet(sysvar::kSqlStk, static_cast<int16_t>(saved.depth + 1));
  return saved;
}

void SqlLeave(const SqlContext& saved) {
  (void)IntVarSet(sysvar::kSqlStk, saved.depth);
  (void)IntVarSet(sysvar::kCurRow, saved.currentRow);
  (void)IntVarSet(sysvar::kIer, saved.status);
}

// Runs a known function: its arguments, its body, and the nested SQL context around both.
ResultCode RunBuiltin(const ExprCursor& call) {
  const bool sqlChild = call.function == kSqlChildFunction;
  if (sqlChild && IntVarGet(sysvar::kSqlStk) + 1 > kMaxSqlDepth) return rc::kStrOutBound;
  const SqlContext saved = sqlChild ? SqlEnter() : SqlContext{};
  FunctionArgs args;
  args.function = call.function;
  args.call = call;
  args.queueBase = EnvCount(kArgQueueGroup);
  const BuiltinSignature& builtin = BuiltinAt(call.function);
  ResultCode code = EvaluateArguments(args, builtin.evaluated);
  if (code == rc::kOk) code = BuiltinArgumentsCheck(builtin, args);
  if (code == rc::kOk) code = builtin.run(args);
  if (sqlChild) SqlLeave(saved);
  (void)EnvTrimTo(kArgQueueGroup, args.queueBase);
  return code;
}

}  // namespace

ResultCode FunctionCall(const ExprCursor& call) {
  const uint16_t mark = AcumMark();
  // Numbers 34 to 49 would be a host's functions; this system installs none.
  ResultCode code = call.function >= 1 && call.function <= kBuiltinCount ? RunBuiltin(call) : rc::kSyntaxError;
  // Exactly one new accumulator: the function's newest one, or an empty one.
  const uint16_t top = AcumMark();
  if (top == mark) {
    if (AcumPush(""_t).failed() && code == rc::kOk) code = rc::kOutOfMemory;
  } else if (top != mark + 1) {
    AcumKeep(mark, AcumTop());
  }
  return code;
}

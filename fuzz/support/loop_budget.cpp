// loop_budget.cpp - the diverted loop function and evaluator entries that spend the loop budget.
#include "support/loop_budget.h"

#include "expr/function_args.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"

extern "C" {
ResultCode __real__Z12FnAccumulateR12FunctionArgs(FunctionArgs& args);
uint16_t __real__Z12ExprEvaluate7TextRef(TextRef text);
ResultCode __real__Z13ExprCondition7TextRef(TextRef text);
}

namespace {

uint32_t loopDepth = 0;
uint32_t stepsLeft = kLoopStepBudget;

// Whether the evaluation is a loop step that the spent budget stops.
bool Stopped() {
  if (loopDepth == 0) return false;
  if (stepsLeft == 0) return true;
  --stepsLeft;
  return false;
}

}  // namespace

void LoopBudgetReset() {
  loopDepth = 0;
  stepsLeft = kLoopStepBudget;
}

extern "C" {

// FnAccumulate(FunctionArgs&)
ResultCode __wrap__Z12FnAccumulateR12FunctionArgs(FunctionArgs& args) {
  ++loopDepth;
  const ResultCode code = __real__Z12FnAccumulateR12FunctionArgs(args);
  --loopDepth;
  return code;
}

// ExprEvaluate(TextRef): a stopped step still leaves its one accumulator.
uint16_t __wrap__Z12ExprEvaluate7TextRef(TextRef text) {
  if (!Stopped()) return __real__Z12ExprEvaluate7TextRef(text);
  AcumPush(TextRef("", 0));
  return rc::kCancelled;
}

// ExprCondition(TextRef)
ResultCode __wrap__Z13ExprCondition7TextRef(TextRef text) {
  return Stopped() ? rc::kCancelled : __real__Z13ExprCondition7TextRef(text);
}

}  // extern "C"

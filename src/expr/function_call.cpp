// function_call.cpp - the dispatch point of built-in function calls.
//
// The built-in functions are not part of this build yet: every call answers 147 (SINTAXERROR)
// with an empty value, so that expressions naming them fail clearly instead of misreading them.
#include "expr/functions.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"

ResultCode FunctionCall(const ExprCursor& call) {
  (void)call;
  AcumPush(""_t);
  return rc::kSyntaxError;
}

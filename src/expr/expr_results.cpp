// expr_results.cpp - the evaluation's result in the forms callers want: truth, integer, text, status.
#include <cstdio>

#include "diagnostics/log_write.h"
#include "expr/expr.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/scaled.h"
#include "kernel/text.h"

namespace {
constexpr TextRef kErrorLog = "assertions.log"_t;
}

ResultCode ExprCondition(TextRef text) {
  if (text.ok() && text.len == 0) return 1;
  PoolScope scope;
  const uint16_t result = ExprEvaluate(text);
  if (result >= rc::kCancelled) return result;
  return result == kind::kNumber && NumFromValue(AcumTop()) != 0 ? 1 : 0;
}

int16_t ExprInteger(TextRef text) {
  PoolScope scope;
  const uint16_t result = ExprEvaluate(text);
  if (result == kind::kNumber) return static_cast<int16_t>(NumScaleDown(NumFromValue(AcumTop()), NumPrecision()));
  // The log line names the evaluation's result (1 for a text, else the code) and the expression.
  char number[8];
  std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(result));
  const TextRef line = StrFormat(kMaxTextLength - 1, "Errode:%s (%s)", number, StrCString(text));
  (void)LogWrite(line, kErrorLog);  // the log is a last resort: nowhere left to report to
  return 0;
}

TextRef ExprToText(TextRef text) {
  const uint16_t mark = AcumMark();
  const uint16_t result = ExprEvaluate(text);
  if (result == kind::kText) return AcumTop();
  if (result == kind::kNumber) return AcumKeep(mark, NumText(NumFromValue(AcumTop())));
  AcumRelease(mark);
  return TextRef::Fail(result);
}

ResultCode ExprStatus(TextRef text) {
  PoolScope scope;
  const uint16_t result = ExprEvaluate(text);
  return result >= rc::kFirstError ? result : rc::kOk;
}

ExprCursor ExprFirstOperand(TextRef text) {
  ExprCursor cursor = ExprPrepare(text);
  if (cursor.code == rc::kOk) ExprScan(cursor);
  return cursor;
}

TextRef ExprFirstToken(TextRef text, uint16_t position) {
  const uint16_t mark = AcumMark();
  const ExprCursor first = ExprFirstOperand(StrMid(text, position, kNone));
  if (first.code) {
    AcumRelease(mark);
    return TextRef::Fail(first.code);
  }
  return AcumKeep(mark, first.token());
}

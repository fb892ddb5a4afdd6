// expr_args.cpp - argument lists: the spans of the arguments of a call, without evaluating them.
#include "expr/expr_cursor.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"

TextSpan ExprNextArgument(ExprCursor& cursor) {
  const uint16_t start = cursor.next;
  do {
    ExprScan(cursor);
  } while (cursor.code == 0 && cursor.operatorIndex != op::kNone && cursor.next < cursor.length);
  uint16_t end = cursor.next;
  if (end > start && (cursor.text[end - 1] == ';' || cursor.text[end - 1] == ',')) --end;
  return TextSpan{start, static_cast<uint16_t>(end - start)};
}

ExprArgList ExprArgSpans(ExprCursor list) {
  // Two passes over the list: the first counts the arguments so that the second can write their
  // spans into one accumulator of the right size.
  ExprArgList result;
  ExprCursor counter = list;
  while (counter.next < counter.length && counter.code == 0) {
    ExprNextArgument(counter);
    ++result.count;
  }
  result.code = counter.code;
  if (size_t{result.count} * sizeof(TextSpan) > kMaxTextLength) {
    result.code = rc::kStringTooLong;
    result.count = 0;
  }
  auto* spans = reinterpret_cast<TextSpan*>(AcumNew(result.code == rc::kStringTooLong ? 0 : result.count * sizeof(TextSpan)));
  if (!spans) {
    result.code = rc::kOutOfMemory;
    result.count = 0;
    return result;
  }
  for (uint16_t i = 0; i < result.count; ++i) spans[i] = ExprNextArgument(list);
  return result;
}

TextRef ExprArgument(TextRef list, uint16_t n) {
  if (list.failed()) return list;
  ExprCursor cursor = ExprCursorOver(list);
  for (uint16_t i = 1; cursor.next < cursor.length; ++i) {
    const TextSpan span = ExprNextArgument(cursor);
    if (i == n) return TextRef(list.ptr + span.offset, span.length);
    if (cursor.code) break;
  }
  return TextRef(list.ptr + list.len, 0);
}

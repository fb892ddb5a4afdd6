// expr_prepare.cpp - an expression text made ready for scanning: checked, blanks out, macros in.
#include <array>
#include <cstring>

#include "expr/expr.h"
#include "expr/expr_cursor.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

constexpr bool IsBlank(unsigned char c) { return c == ' ' || c == '\t'; }
constexpr bool IsParen(unsigned char c) { return c == '(' || c == ')'; }

// The characters the preparing pass must look at; every other one is copied as it is.
struct SpecialChars {
  std::array<bool, 256> special{};
  constexpr SpecialChars() {
    for (unsigned n = 0; n < 256; ++n) {
      const auto c = static_cast<unsigned char>(n);
      special[n] = IsBlank(c) || IsQuote(c) || IsParen(c);
    }
  }
};
constexpr SpecialChars kSpecial;

// One pass over the raw text: counts the parentheses outside quotes, checks that every blank run
// outside quotes touches an operator, and copies the text without those blanks into `out`.
// Answers the check's code; `outLength` is the prepared length.
ResultCode CheckAndStrip(TextRef raw, char* out, uint16_t& outLength) {
  uint32_t opens = 0, closes = 0, used = 0;
  uint16_t badBlank = kNone;
  for (uint32_t i = 0; i < raw.len; ++i) {
    const unsigned char c = raw[i];
    if (!kSpecial.special[c]) {
      out[used++] = static_cast<char>(c);
      continue;
    }
    if (IsQuote(c)) {
      const void* close = std::memchr(raw.ptr + i + 1, c, raw.len - i - 1);
      const uint32_t end = close ? static_cast<uint32_t>(static_cast<const char*>(close) - raw.ptr) : raw.len - 1;
      std::memcpy(out + used, raw.ptr + i, end - i + 1);
      used += end - i + 1;
      i = end;
      continue;
    }
    if (IsBlank(c)) {
      uint32_t j = i;
      while (j < raw.len && IsBlank(raw[j])) ++j;
      const bool leftOperator = i > 0 && ExprIsOperatorChar(raw[i - 1]);
      const bool rightOperator = j < raw.len && ExprIsOperatorChar(raw[j]);
      if (!leftOperator && !rightOperator && badBlank == kNone) badBlank = static_cast<uint16_t>(i);
      i = j - 1;
      continue;
    }
    if (c == '(') ++opens;
    if (c == ')') ++closes;
    out[used++] = static_cast<char>(c);
  }
  outLength = static_cast<uint16_t>(used);
  if (opens != closes) return ExprNoteError(rc::kLoopFailure, raw);
  if (badBlank != kNone) return ExprNoteError(rc::kSyntaxError, StrMid(raw, badBlank, kNone));
  return rc::kOk;
}

// Replaces every `macro` (a name ending in "(") outside quotes by before + its first argument +
// after. A macro without arguments is left as written and passed over. The result is a new
// accumulator.
TextRef ExpandMacro(TextRef text, TextRef macro, TextRef before, TextRef after) {
  const uint16_t mark = AcumMark();
  uint16_t from = 0;
  for (;;) {
    const uint16_t hit = StrFindFrom(text, from, macro, false);
    if (hit == kNone) break;
    const uint16_t open = static_cast<uint16_t>(hit + macro.len - 1);
    const uint16_t close = ExprMatchingParen(text, open);
    const uint16_t listEnd = close == kNone ? text.len : close;
    const TextRef list(text.ptr + open + 1, static_cast<uint16_t>(listEnd - open - 1));
    ExprCursor args = ExprCursorOver(list);
    const TextSpan first = list.len ? ExprNextArgument(args) : TextSpan{};
    if (!first.found() || args.code) {
      from = static_cast<uint16_t>(hit + macro.len);
      continue;
    }
    const TextRef rest = close == kNone ? TextRef(text.ptr + text.len, 0) : TextRef(text.ptr + close + 1, static_cast<uint16_t>(text.len - close - 1));
    const TextRef parts[] = {TextRef(text.ptr, hit), before, TextRef(list.ptr + first.offset, first.length), after, rest};
    size_t total = 0;
    for (const TextRef& part : parts) total += part.len;
    if (total > kMaxTextLength) return TextRef::Fail(rc::kStringTooLong);
    char* out = AcumNew(total);
    if (!out) return TextRef::Fail(rc::kOutOfMemory);
    size_t used = 0;
    for (const TextRef& part : parts) {
      std::memcpy(out + used, part.ptr, part.len);
      used += part.len;
    }
    text = AcumKeep(mark, TextRef(out, static_cast<uint16_t>(total)));
    if (text.failed()) return text;
    from = hit;  // the argument may hold a macro of its own
  }
  return AcumKeep(mark, text);
}

}  // namespace

ExprCursor ExprPrepare(TextRef text) {
  const uint16_t mark = AcumMark();
  if (text.failed()) {
    AcumPush(""_t);
    ExprCursor failed = ExprCursorOver(""_t);
    failed.code = text.code();
    return failed;
  }
  char* out = AcumNew(text.len);
  if (!out) {
    ExprCursor failed = ExprCursorOver(""_t);
    failed.code = rc::kOutOfMemory;
    return failed;
  }
  uint16_t length = 0;
  const ResultCode check = CheckAndStrip(text, out, length);
  TextRef prepared = AcumShrinkTop(length);
  // Most texts hold no "_" at all, and a byte search rules the macros out faster than StrFind.
  const bool mayHoldMacro = prepared.ok() && std::memchr(prepared.ptr, '_', prepared.len) != nullptr;
  if (!check && mayHoldMacro && StrFind(prepared, "_ACCEPT"_t, false) != kNone) {
    prepared = ExpandMacro(prepared, "_ACCEPT#("_t, "FN#VALN(FN$TRIM(FN$PARM(_$(.envvar;.dialog);"_t, ");'FIT'))"_t);
    if (prepared.ok()) prepared = ExpandMacro(prepared, "_ACCEPT$("_t, "FN$TRIM(FN$PARM(_$(.envvar;.dialog);"_t, ");'FIT')"_t);
    prepared = AcumKeep(mark, prepared);
  }
  ExprCursor cursor = ExprCursorOver(prepared.ok() ? prepared : ""_t);
  cursor.code = check ? check : prepared.code();
  if (prepared.failed()) AcumKeep(mark, ""_t);
  return cursor;
}

// function_args.cpp - argument access and value helpers for the built-in functions.
#include "expr/function_args.h"

#include <cstdint>

#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/scaled.h"

namespace {

// Gives a built-in function its evaluated arguments by number and takes its value back as an
// accumulator. Present must be asked before Empty, since only a number in 1..count may index
// kinds[n - 1]. Numbers go through ArgWide, which ArgInt narrows to 16 bits; texts are copied out
// of the argument stack, and ArgAsText builds on ArgAny. The Give functions end a call by pushing
// its value or answering a code.
bool Present(const FunctionArgs& args, uint16_t n) { return n >= 1 && n <= args.count; }
bool Empty(const FunctionArgs& args, uint16_t n) { return (args.kinds[n - 1] & argkind::kEmpty) != 0; }

// The stored value of argument n: a view into the environment table, valid until it changes.
TextRef Stored(const FunctionArgs& args, uint16_t n) {
  // With queueBase 5, argument 1 is slot 5 and argument 3 is slot 7.
  return EnvGet(kArgQueueGroup, static_cast<uint16_t>(args.queueBase + n - 1));
}

}  // namespace

ResultCode ArgCountCheck(const FunctionArgs& args, uint16_t min, uint16_t max) {
  return args.count < min || args.count > max ? rc::kSyntaxError : rc::kOk;
}

bool ArgGiven(const FunctionArgs& args, uint16_t n) { return Present(args, n); }

bool ArgIsText(const FunctionArgs& args, uint16_t n) {
  return Present(args, n) && !Empty(args, n) && args.kinds[n - 1] == argkind::kText;
}

ResultCode ArgWide(const FunctionArgs& args, uint16_t n, int64_t fallback, int64_t& value) {
  // Set before any check, so a text argument also leaves the fallback in `value` along with its
  // code.
  value = fallback;
  if (!Present(args, n) || Empty(args, n)) return rc::kOk;
  if (args.kinds[n - 1] == argkind::kText) return rc::kIncompatibleTypes;
  value = NumScaleDown(NumFromValue(Stored(args, n)), NumPrecision());
  return rc::kOk;
}

ResultCode ArgInt(const FunctionArgs& args, uint16_t n, int16_t fallback, int16_t& value) {
  int64_t wide = 0;
  const ResultCode code = ArgWide(args, n, fallback, wide);
  // A number beyond 16 bits is refused rather than cut down to a different one.
  if (code == rc::kOk && (wide < INT16_MIN || wide > INT16_MAX)) return rc::kDataOutBound;
  // Reached on a failure of ArgWide too, when `wide` holds the fallback; an out-of-range number
  // such as 40000 has already returned, leaving `value` unwritten.
  value = static_cast<int16_t>(wide);
  return code;
}

ResultCode ArgText(const FunctionArgs& args, uint16_t n, TextRef fallback, TextRef& text) {
  if (!Present(args, n)) {
    text = fallback;
    return rc::kOk;
  }
  if (Empty(args, n)) {
    text = AcumPush(""_t);
  } else if (args.kinds[n - 1] != argkind::kText) {
    text = fallback;
    return rc::kIncompatibleTypes;
  } else {
    // Copied because the dispatcher trims the argument stack once the function returns, which
    // would end a mere view.
    text = AcumPush(Stored(args, n));
  }
  return text.failed() ? text.code() : rc::kOk;
}

ResultCode ArgAny(const FunctionArgs& args, uint16_t n, TextRef fallback, uint16_t fallbackKind, ArgValue& value) {
  if (!Present(args, n)) {
    value.kind = fallbackKind;
    value.value = fallback;
    return rc::kOk;
  }
  value.kind = Empty(args, n) ? argkind::kText : args.kinds[n - 1];
  value.value = AcumPush(Empty(args, n) ? ""_t : Stored(args, n));
  return value.value.failed() ? value.value.code() : rc::kOk;
}

ResultCode ArgAsText(const FunctionArgs& args, uint16_t n, TextRef fallback, TextRef& text) {
  ArgValue any;
  if (ResultCode failed = ArgAny(args, n, fallback, argkind::kText, any)) return failed;
  text = any.isText() ? any.value : NumText(NumFromValue(any.value));
  return text.failed() ? text.code() : rc::kOk;
}

ResultCode GiveText(TextRef text) {
  if (text.failed()) return text.code();
  const TextRef top = AcumTop();
  // The text is already the newest accumulator, so another push would only duplicate it; the mark
  // check rules out a pool with none.
  if (top.ptr == text.ptr && top.len == text.len && AcumMark() != 0) return rc::kOk;
  return AcumPush(text).code();
}

ResultCode GiveInt(int64_t v) { return NumIntToValue(v).code(); }

// With a limit of 122, answer 5 is pushed as a number, while 131 is returned as a code and nothing
// is pushed.
ResultCode GiveAnswer(uint16_t answer, uint16_t limit) { return answer < limit ? GiveInt(answer) : answer; }

TextRef ArgRawNext(FunctionArgs& args) {
  if (!args.more()) return TextRef(args.rest.text + args.rest.length, 0);
  // Moves `rest` past the argument; the result is a view into the call's text, not a copy.
  const TextSpan span = ExprNextArgument(args.rest);
  return TextRef(args.rest.text + span.offset, span.length);
}

// function_args.h - how a built-in function receives its arguments and gives its value.
//
// The dispatcher evaluates a call's arguments (as many as the function's limit allows) and pushes
// each value onto the argument stack, environment group 35 (ArgQueue): a number as its 8 bytes, a
// text as its bytes, an empty argument as the one-character placeholder ESC. A function reads its
// arguments by number through the Arg* operations below; arguments it reads itself, unevaluated,
// follow at the cursor `rest`. A function leaves its value as the newest accumulator and answers 0
// or a code of 122 and above.
#pragma once

#include "expr/expr_cursor.h"
#include "kernel/text_ref.h"

// Environment group of the argument stack (the named constant .fnparm).
inline constexpr uint16_t kArgQueueGroup = 35;
// The placeholder pushed for an empty argument.
inline constexpr char kEmptyArgument = 0x1B;
// Arguments evaluated for one call at most.
inline constexpr uint16_t kMaxArguments = 16;

// Argument kinds: 0 a number, 1 a text; kArgEmpty marks an empty argument (its placeholder).
namespace argkind {
inline constexpr uint16_t kNumber = 0;
inline constexpr uint16_t kText = 1;
inline constexpr uint16_t kEmpty = 0x80;
}  // namespace argkind

struct FunctionArgs {
  uint16_t function = 0;           // number in the function list
  uint16_t count = 0;              // arguments evaluated
  uint16_t kinds[kMaxArguments] = {};
  uint16_t queueBase = 0;          // ArgQueue's slot count before the call: argument n is slot base + n - 1
  ExprCursor call;                 // the call's own cursor (its token, argument text)
  ExprCursor rest;                 // after the last evaluated argument; raw ones remain while more()
  bool more() const { return rest.next < rest.length; }
};

// 0, or 147 when the number of arguments is outside min..max.
[[nodiscard]] ResultCode ArgCountCheck(const FunctionArgs& args, uint16_t min, uint16_t max);

// True when argument n was given (an empty argument counts as given).
bool ArgGiven(const FunctionArgs& args, uint16_t n);
// True when argument n was given as a text (not empty, not a number).
bool ArgIsText(const FunctionArgs& args, uint16_t n);

// Argument n rounded to an integer (halves away from zero), 16 bits; the default when absent or
// empty. 128 when it is a text, 168 when it does not fit 16 bits.
[[nodiscard]] ResultCode ArgInt(const FunctionArgs& args, uint16_t n, int16_t fallback, int16_t& value);
// As ArgInt, 64 bits wide (positions and counts of files, dates).
[[nodiscard]] ResultCode ArgWide(const FunctionArgs& args, uint16_t n, int64_t fallback, int64_t& value);

// Argument n as a text, copied to a new accumulator; `fallback` itself when absent, the empty text
// when empty. 128 when it is a number.
[[nodiscard]] ResultCode ArgText(const FunctionArgs& args, uint16_t n, TextRef fallback, TextRef& text);

// Argument n of either kind, copied to a new accumulator (a number as its 8 bytes). Absent: the
// fallback and `fallbackKind`; empty: the empty text, as a text.
struct ArgValue {
  uint16_t kind = argkind::kText;
  TextRef value;
  bool isText() const { return kind == argkind::kText; }
};
[[nodiscard]] ResultCode ArgAny(const FunctionArgs& args, uint16_t n, TextRef fallback, uint16_t fallbackKind, ArgValue& value);

// Argument n as a text: a text as it is, a number in NumText form. A new accumulator.
[[nodiscard]] ResultCode ArgAsText(const FunctionArgs& args, uint16_t n, TextRef fallback, TextRef& text);

// ---- Values ---------------------------------------------------------------------------------
// Leaves `text` as the newest accumulator (copying a view); its code when it carries one.
[[nodiscard]] ResultCode GiveText(TextRef text);
// Pushes the whole number v as a ScaledNumber; 168 when it does not fit.
[[nodiscard]] ResultCode GiveInt(int64_t v);
// A data-file or channel answer: below `limit` it is pushed as a number, otherwise answered as code.
[[nodiscard]] ResultCode GiveAnswer(uint16_t answer, uint16_t limit);

// The raw text of the next unevaluated argument (moving `args.rest` past it); empty at the end.
TextRef ArgRawNext(FunctionArgs& args);

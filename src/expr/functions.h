// functions.h - the built-in functions as the evaluator reaches them: name lookup and dispatch.
#pragma once

#include "expr/expr_cursor.h"

// Highest function number: 34 to 49 belong to a host.
inline constexpr uint16_t kMaxFunction = 49;

// The function list, NUL-separated, from environment slot (0, 8); the names of the built-in table
// (builtin_table.h) are stored there on the first call.
TextRef FunctionList();

// The number (1..49) of the function named `name`, searched as written, then upper-cased; 0 when
// no function has that name.
uint16_t FunctionLookup(TextRef name);

// Runs the function of a call cursor (its function number, its argument text). The value is left
// as the newest accumulator (exactly one); the answer is 0 or a code of 122 and above.
[[nodiscard]] ResultCode FunctionCall(const ExprCursor& call);

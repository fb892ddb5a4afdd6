// builtin_table.h - the one table of the built-in functions: each one's name, how many arguments
// the dispatcher evaluates, how many it takes, of which kinds, and its body. The function list,
// the dispatcher and the argument checks all read this table, so they cannot drift apart.
#pragma once

#include <cstdint>

#include "expr/function_args.h"

struct BuiltinSignature {
  const char* name;
  uint16_t evaluated;  // arguments the dispatcher evaluates; the body reads any further ones raw
  uint16_t minCount;   // evaluated arguments it takes at least
  uint16_t maxCount;   // and at most
  // One letter per evaluated argument, first argument first: 'N' a number, 'T' a text, 'A' either.
  // Arguments beyond the letters, and empty arguments, may be of either kind.
  const char* kinds;
  ResultCode (*run)(FunctionArgs& args);
};

// Number of built-in functions in the table (numbered from 1 in its order).
inline constexpr uint16_t kBuiltinCount = 33;

// The signature of function n (1..kBuiltinCount).
const BuiltinSignature& BuiltinAt(uint16_t number);

// Checks the evaluated arguments against the signature: 147 for a number of arguments outside its
// counts, then 128 for an argument of the wrong kind; 0 when they fit.
[[nodiscard]] ResultCode BuiltinArgumentsCheck(const BuiltinSignature& signature, const FunctionArgs& args);

// function_list.cpp - the function list (the names of the built-in table) and the lookup in it.
#include <cstring>

#include "expr/builtin_table.h"
#include "expr/functions.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

// The names of the built-in table, NUL-separated, in the order of their numbers: a new
// accumulator, or (null, 145).
TextRef BuiltinNames() {
  size_t length = kBuiltinCount - 1;
  for (uint16_t n = 1; n <= kBuiltinCount; ++n) length += std::strlen(BuiltinAt(n).name);
  char* names = AcumNew(length);
  if (!names) return TextRef::Fail(rc::kOutOfMemory);
  char* at = names;
  for (uint16_t n = 1; n <= kBuiltinCount; ++n) {
    if (n > 1) *at++ = '\0';
    const size_t nameLength = std::strlen(BuiltinAt(n).name);
    std::memcpy(at, BuiltinAt(n).name, nameLength);
    at += nameLength;
  }
  return TextRef(names, static_cast<uint16_t>(length));
}

// 1-based position of `name` among the NUL-separated names of `list`; 0 when absent.
uint16_t FindName(TextRef list, TextRef name) {
  uint16_t number = 1;
  for (uint32_t start = 0; start <= list.len; ++number) {
    const void* end = std::memchr(list.ptr + start, 0, list.len - start);
    const uint32_t stop = end ? static_cast<uint32_t>(static_cast<const char*>(end) - list.ptr) : list.len;
    if (stop - start == name.len && std::memcmp(list.ptr + start, name.ptr, name.len) == 0) return number;
    start = stop + 1;
  }
  return 0;
}

}  // namespace

TextRef FunctionList() {
  TextRef list = EnvGet(env::kAppGroup, env::kFunctionNames);
  if (list.len) return list;
  PoolScope scope;
  const TextRef names = BuiltinNames();
  if (names.failed()) return names;
  if (ResultCode failed = EnvSet(env::kAppGroup, env::kFunctionNames, names)) return TextRef::Fail(failed);
  return EnvGet(env::kAppGroup, env::kFunctionNames);
}

uint16_t FunctionLookup(TextRef name) {
  if (name.failed() || name.len == 0) return 0;
  TextRef list = FunctionList();
  if (list.failed()) return 0;
  uint16_t number = FindName(list, name);
  if (number == 0) {
    PoolScope scope;
    TextRef upper = StrCase(name, lettercase::kUpper);
    number = FindName(list, upper);
  }
  return number <= kMaxFunction ? number : 0;
}

// function_list.cpp - the names of the built-in functions and their lookup.
#include <algorithm>
#include <cstring>

#include "expr/functions.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/text.h"

namespace {

constexpr char kBuiltinNames[] =
    "_#,FN#FLEN,FN#SLEN,FN#PARM,FN#VALN,FN#ACUM,CHK#,FILEFIND,FILEREL,FILELOCATE,FILESEL,FN$CHNG,"
    "FN$CHRS,FN$DATE,FN$FLDS,FN$MASK,FN$MIDS,FN$PARM,FN$TRIM,ENVELOP$,CHK$,SORT$,EXEC$,READ$,WRITE,"
    "MACRO$,ENVRON$,_$,KEY$,TIME$,IER,EXP$,SQLCHILD";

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
  TextRef names = AcumPush(TextRef(kBuiltinNames, sizeof(kBuiltinNames) - 1));
  if (names.failed()) return names;
  std::replace(const_cast<char*>(names.ptr), const_cast<char*>(names.ptr) + names.len, ',', '\0');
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
    TextRef upper = StrCase(name, 1);
    number = FindName(list, upper);
  }
  return number <= kMaxFunction ? number : 0;
}

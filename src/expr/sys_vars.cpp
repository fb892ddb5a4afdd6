// sys_vars.cpp - start-up of the variable store with the system variables, and its release.
#include "expr/sys_vars.h"

#include "expr/functions.h"
#include "expr/var_names.h"
#include "expr/variables.h"
#include "kernel/kernel.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

// The integer system variables in slot order (slot 30 is reserved), then the text ones; an item
// without "=" defaults to 0 or the empty text.
constexpr TextRef kIntegerVars =
    "_AUXSTAT,_RELRES,_CURFIL,_CUREDFLD,_DEVHIG=24,_DEVWID=80,_DEVLIN,_DEVPOS,_DEVPAG,_CURROW,_STAT,"
    "_LASTKEY=4,_SGN,_UPSTAT=1,_IER,_SYSCOMPAT,_SQLSTK,_COUNT,_HCOUNT,_ADMSTAT,_COMPAT,_SCRSTAT,_LMAX,"
    "_LNUM,_LLST,_HNUM,_SAFE,_LB=128,_AUX,_KEYMAP,_RESERVED,_TRACE=1,_PRECIS=2,_BYEAR=2000,_BKYEAR=80,"
    "_DX,_INHND,_OUTHND,_DATE,_DOCST,_WMAXROW,_USER01,_USER02,_USER03"_t;
constexpr TextRef kTextVars = "_ACUM$,_ACUMX$,_LTEXT$"_t;

ResultCode CreateAll(TextRef list) {
  const uint16_t count = StrItemCount(list, ',');
  for (uint16_t i = 1; i <= count; ++i) {
    PoolScope scope;
    const TextRef item = StrItem(list, ',', i);
    const uint16_t equals = StrFindChar(item, 0, '=', true);
    const TextRef name = equals == kNone ? item : StrMid(item, 0, equals);
    const TextRef value = equals == kNone ? ""_t : StrMid(item, equals + 1, kNone);
    if (ResultCode failed = TypedPush(VarType(name), value)) return failed;
    if (ResultCode failed = VarAssign(name, AcumTop())) return failed;
  }
  return rc::kOk;
}

}  // namespace

ResultCode SysVarsInit() {
  if (ResultCode failed = KernelInit()) return failed;
  return SysVarsCreate();
}

ResultCode SysVarsCreate() {
  if (ResultCode failed = CreateAll(kIntegerVars)) return failed;
  if (ResultCode failed = CreateAll(kTextVars)) return failed;
  // The function list is stored now rather than on the first lookup, so that no scan ever moves
  // the environment table under a text that a caller is scanning.
  return FunctionList().code();
}

uint16_t VarsRelease() {
  if (ResultCode failed = VarArraysFree()) return failed;
  if (ResultCode failed = VarNamesRelease()) return failed;
  return KernelRelease();
}

// error_detail.cpp - the error detail in environment slot (9, 9).
#include "kernel/error_detail.h"

#include "kernel/env_table.h"
#include "kernel/text.h"

uint32_t ErrorDetail(uint32_t value, TextRef text, bool append) {
  PoolScope scope;
  TextRef detail = text;
  if (append) {
    TextRef old = EnvGet(env::kMessageGroup, env::kErrorDetail);
    // Every step shortens the old detail, so the cut always ends.
    while (old.len > kErrorDetailKeep) {
      const uint16_t lastReturn = StrFindLast(old, "\r"_t, true, 1);
      old = StrMid(old, 0, lastReturn == kNone ? kErrorDetailKeep : lastReturn);
    }
    detail = StrJoin(old, "\r\n"_t, text);
  }
  (void)EnvSet(env::kMessageGroup, env::kErrorDetail, detail);
  return value;
}

TextRef ErrorDetailText() { return EnvGet(env::kMessageGroup, env::kErrorDetail); }

void ErrorDetailClear() { (void)EnvDelete(env::kMessageGroup, env::kErrorDetail); }

// last_error.cpp - the one last-error record of the process.
#include "kernel/last_error.h"

namespace {
LastErrorRecord gLastError;
}

uint32_t ErrorNote(int condition, ErrorModule module, ResultCode code, uint32_t value) {
  if (condition == note::kNever) return 0;
  // Under kFirst, 145 followed by 168 leaves 145 recorded, and a warning such as 124 is not noted
  // at all.
  if (condition == note::kAlways || (gLastError.code == 0 && code >= rc::kFirstError)) {
    gLastError.code = code;
    gLastError.module = module;
  }
  return value;
}

TextRef ErrorNoteText(int condition, ErrorModule module, ResultCode code, TextRef text) {
  if (condition == note::kNever) return text;
  // The returned text carries this code even when the record keeps an earlier error.
  ErrorNote(condition, module, code, code);
  return TextRef::Fail(code);
}

LastErrorRecord ErrorLast() { return gLastError; }

void ErrorLastResetForTests() { gLastError = {}; }

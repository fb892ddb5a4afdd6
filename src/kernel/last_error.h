// last_error.h - the last-error record: which result code was noted first, and by which module.
//
// Nothing resets the record during a run, so the first error stays the reported one until a
// forced note replaces it.
#pragma once

#include "kernel/result_codes.h"

struct LastErrorRecord {
  ResultCode code = 0;
  ErrorModule module = ErrorModule::None;
};

// Condition 0: notes nothing. Condition 2: notes code and module unconditionally. Any other
// condition: notes them only when nothing is noted yet and the code is 128 or more.
// Returns `value` so that callers can write `return ErrorNote(1, module, code, code);`.
uint32_t ErrorNote(int condition, ErrorModule module, ResultCode code, uint32_t value);

// As ErrorNote; when the condition holds the result is (null, code), otherwise `text`.
TextRef ErrorNoteText(int condition, ErrorModule module, ResultCode code, TextRef text);

LastErrorRecord ErrorLast();

// Clears the record; only for tests, which need a fresh process state.
void ErrorLastResetForTests();

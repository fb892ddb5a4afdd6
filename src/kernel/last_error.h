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

// When ErrorNote notes (its condition; the values are the runtime's).
namespace note {
inline constexpr int kNever = 0;   // notes nothing
inline constexpr int kFirst = 1;   // only when nothing is noted yet and the code is 128 or more
inline constexpr int kAlways = 2;  // replaces whatever was noted
}  // namespace note

// Notes code and module as the condition (note::) says; any condition other than kNever and
// kAlways acts as kFirst.
// Returns `value` so that callers can write `return ErrorNote(note::kFirst, module, code, code);`.
uint32_t ErrorNote(int condition, ErrorModule module, ResultCode code, uint32_t value);

// As ErrorNote; when the condition holds the result is (null, code), otherwise `text`.
TextRef ErrorNoteText(int condition, ErrorModule module, ResultCode code, TextRef text);

LastErrorRecord ErrorLast();

// Clears the record; only for tests, which need a fresh process state.
void ErrorLastResetForTests();

// error_detail.h - the error detail: the file or item involved in the failure being reported.
//
// The detail lives in environment slot (9, 9). Callers append what they were working on when a
// failure passes through them; ErrorText shows it after the error's name, ErrorBox clears it.
#pragma once

#include <string>

#include "kernel/text_ref.h"

// An old detail longer than this is cut back before a new part is appended.
inline constexpr uint16_t kErrorDetailKeep = 1024;

// Sets the detail to `text`. With `append` the old detail stays in front: while it is longer than
// 1024 characters it is cut back to the part before its last carriage return (to its first 1024
// characters when it holds none), then old and new are joined with CR LF.
// Returns `value` unchanged, so callers can write `return ErrorDetail(code, name, true);`.
uint32_t ErrorDetail(uint32_t value, TextRef text, bool append);

// View of the current detail (the empty text when there is none); valid until the table changes.
TextRef ErrorDetailText();

// Removes the detail.
void ErrorDetailClear();

// Remembers that the detail names the runtime path `runtimePath`, so that it is shown the way the
// user writes it on this system; the detail itself keeps the runtime form. Forgotten with the
// detail (when it is cleared or set anew).
void ErrorDetailPathNote(TextRef runtimePath);

// ErrorDetail (value, runtimePath, append) with the path noted as ErrorDetailPathNote does: for
// every detail that names a file or folder.
uint32_t ErrorDetailPath(uint32_t value, TextRef runtimePath);

// The detail as it is shown on standard error and in message boxes: each noted path in the
// system's form ("\nonexist\ABDICC.DAT" as "/nonexist/ABDICC.DAT"), and every control byte
// that could drive a terminal (all below 0x20 but tab, line feed and a carriage return before one;
// 0x7F; the five bytes Windows-1252 leaves undefined) written as "\xNN".
std::string ErrorDetailShown();

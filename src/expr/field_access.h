// field_access.h - field references in expressions, as the data-file layer answers them.
//
// A field reference is written as the field (by name or number) followed by the file (by name or
// number) in braces, "}" being its last character: NAME{CLIENTS}, 3{2}, or {CLIENTS} for the file
// alone, which reads as the file's number in decimal text (161 when no open file has it). A text
// field reads as its held text; an "N", "L" or "1"-"9" field as the runtime's number. Without a
// data-file engine a field reads as the empty text and storing into one answers 148; a file or
// field the data dictionary in memory does not hold fails as with an engine (161, 147).
#pragma once

#include "kernel/text_ref.h"

// The operand kind of a reference: 9 for a text field (type letter one of "ABCDF") and for the
// file alone, else 8;
// 147 when the reference is malformed (no "{", or "}" not its last character).
uint16_t FieldKind(TextRef reference);

// Pushes the value of the field as the newest accumulator. 0 or the failure (168 for a held number
// the runtime's numbers cannot hold exactly).
[[nodiscard]] ResultCode FieldRead(TextRef reference);

// The text a number is stored in a field as: NumText, but "0" for zero (the empty text would
// leave the field blank, which is no number).
TextRef FieldNumberText(int64_t number);

// Stores a text into the field through the data-file layer (without data files: 148 with the
// error detail "BufferFldPutExp").
[[nodiscard]] ResultCode FieldWrite(TextRef reference, TextRef value);

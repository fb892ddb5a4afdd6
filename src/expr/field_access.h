// field_access.h - field references in expressions, as the data-file layer answers them.
//
// A field reference is written as the field (by name or number) followed by the file (by name or
// number) in braces, "}" being its last character: NAME{CLIENTS}, 3{2}, or {CLIENTS} for the file
// alone. This system carries no data files: a field reads as the empty text and storing into one
// answers 148 (FEATUREREMOVED). This is the one place where a data-file engine would plug in.
#pragma once

#include "kernel/text_ref.h"

// The operand kind of a reference: 9 for a text field (type letter one of "ABCDF"), else 8;
// 147 when the reference is malformed (no "{", or "}" not its last character).
uint16_t FieldKind(TextRef reference);

// Pushes the value of the field as the newest accumulator. 0 or the failure.
[[nodiscard]] ResultCode FieldRead(TextRef reference);

// Stores a text into the field through the data-file layer (without data files: 148 with the
// error detail "BufferFldPutExp").
[[nodiscard]] ResultCode FieldWrite(TextRef reference, TextRef value);

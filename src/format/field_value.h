// field_value.h - field values by type letter: what is shown, what is held, fitting and masks.
//
// Type letters: A text, B digits text, C code, P password text, D date, F date that may stay empty,
// L logical (held " ", "0" or "1"), N numeric, 1-9 numeric with that many decimals, V and T a type
// not resolved yet. A letter below "A" is numeric for display and store (its decimals from the
// digit). Held numbers use "." as decimal point; shown numbers use the separators of the current
// mask parameters. Text results are new accumulators; a value carrying a result code passes through.
#pragma once

#include "kernel/text_ref.h"

// Width meaning "do not fit": texts keep their length and numbers are laid into a mask of their
// own width (leading blanks dropped).
inline constexpr uint16_t kNoFieldWidth = kNone;

// The text shown for a held value: dates in the short (width 8) or long (width 10) form, an empty
// D date as today, an empty F date or another width as blanks; logical words; numbers through the
// type's default mask; other letters fitted when the width differs from the value's length.
TextRef FieldDisplay(char letter, TextRef value, uint16_t width);

// The value held for a typed text: B and C keep only digits and blanks (C turns blanks into "0"
// unless all blank); dates are parsed to "YYYYMMDD"; logical "N"/"Y" (any case) become "0"/"1",
// anything else " "; numbers are read and laid into the type's default mask. Then fitted.
// (null, 168) when a number does not fit the width.
TextRef FieldStore(char letter, TextRef typed, uint16_t width);

// Whether the letter's values are numbers: "N", "1"-"9", and any letter below "A".
bool FieldLetterNumeric(char letter);
// Whether the field can hold what was typed: false only for a date letter (D, F) whose typed text
// is not blank and reads as no date (FieldStore would turn it into blanks or keep it unread).
[[nodiscard]] bool FieldTypedValid(char letter, TextRef typed);

// The value fitted to the width: texts left-aligned and cut; a date of 8 characters in width 6
// loses its first two; numbers and logicals right-aligned, a number too long losing decimals by
// rounding; (null, 168) when its integer part alone does not fit. V, T and unknown letters give
// blanks of the width. kNoFieldWidth gives the value unchanged.
TextRef FieldFit(char letter, TextRef value, uint16_t width);

// The default mask of the type and width: a backslash per position for A, B, D and L; "#" per
// position for N and 1-9, with the decimal point at width - decimals - 1 ("." with `plainPoint`,
// else the decimal separator of the current mask parameters); empty for other letters.
TextRef FieldMask(char letter, uint16_t width, bool plainPoint);

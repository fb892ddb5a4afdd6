// mask.h - edit masks: laying a text or a number into a mask of placeholders and literals.
//
// Mask characters: backslash takes the next character of the value; "?" the value's character at
// the same position (when the mask's first placeholder is a "?", else as a backslash); "#" a digit,
// blank when none remains; "0" a digit, "0" when none remains; "." and "," the decimal point and
// thousands separator of a numeric mask (shown with the separators of the mask parameters); any
// other character is a literal. A backslash, n blanks and a backslash stand for n + 2 text
// placeholders. Placeholders inside '...' or "..." are literals.
//
// Every function here answers a new accumulator; a value or mask carrying a result code passes
// through with its code; pool exhaustion gives (null, 145).
#pragma once

#include "format/mask_params.h"
#include "kernel/text_ref.h"

// Modes of MaskApply.
inline constexpr int kMaskTextMode = 0;
inline constexpr int kMaskNumericMode = 1;
inline constexpr int kMaskAutoMode = 255;

// The value laid into the mask. Numeric (MaskNumber with the default parameters) in mode 1; in any
// mode other than 0 and 1 numeric with the current parameters when the first placeholder is "#" or
// "0" and the value holds only ".-1234567890,D" and blanks; otherwise text (MaskText), except that
// a mask of digit placeholders only comes back unchanged. A mask without placeholders comes back
// as it is.
TextRef MaskApply(TextRef mask, TextRef value, int mode);

// Kinds of MaskText: what a "?" means.
inline constexpr int kMaskTextSequential = 0;  // "?" takes the next character, as a backslash
inline constexpr int kMaskTextPositional = 1;  // "?" takes the character at the same position

// The value's characters laid into the text placeholders; positions past the value get blanks and
// literals are kept. The result is as long as the mask.
TextRef MaskText(TextRef mask, TextRef value, int kind);

// The number (a plain number text: "-", digits, ".") laid into the digit placeholders from the
// right, starting at the mask's first "#" or "0": decimals are padded with zeros or rounded (halves
// away from zero) to the mask's, the separators of `params` are shown, unused "#" become blanks and
// "-" stands just left of the first digit. When the integer digits need more room, the thousands
// separators give theirs, then decimal places are given up one by one. A number that still does not
// fit answers (null, 168) rather than losing digits; nothing is ever written outside the mask.
TextRef MaskNumber(TextRef mask, TextRef number, TextRef params);

// The plain number at the start of a typed text (at most 20 characters): the characters allowed by
// item 1 of `params` and ".", one leading "-", leading zeros dropped (except before the decimal
// separator or as the last character), the decimal separator written as ".".
TextRef NumberFromText(TextRef text, TextRef params);
inline TextRef NumberFromText(TextRef text) { return NumberFromText(text, MaskParamsCurrent()); }

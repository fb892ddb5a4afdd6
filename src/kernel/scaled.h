// scaled.h - scaled decimal numbers: 64-bit integers holding a value times 10^P.
//
// P is the integer system variable _PRECIS. Every conversion here exists in two forms: one that
// reads P (NumPrecision) and one, suffixed "At", that takes the decimals as an argument. Numbers
// travel through the pool as accumulators of exactly 8 bytes (little-endian). DivRound is the one
// rounding division of the runtime: halves go away from zero.
//
// Conversions that can leave the 64-bit range answer a NumResult whose code is 168 (DATAOUTBOUND)
// instead of a wrong value; the digit string of a decimal text holds at most 20 characters
// (sign, integer digits and P fraction digits).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "kernel/text_ref.h"

using ScaledNumber = int64_t;

// The default of _PRECIS, which start-up gives the variable.
inline constexpr int kDefaultPrecision = 2;
// The largest number of decimals with which 10^P still fits a 64-bit integer.
inline constexpr int kMaxPrecision = 18;
// Room of the digit string that TextToNum reads: sign, integer digits and P fraction digits.
inline constexpr int kNumberDigits = 20;

// A number, or the code saying why there is none (value 0 then).
struct NumResult {
  ScaledNumber value = 0;
  ResultCode code = 0;
  constexpr bool ok() const { return code == 0; }
};

// P: _PRECIS (integer system variable 32; 0 before the system variables exist), limited to 0..18.
int NumPrecision();

// a / b rounded to the nearest integer, halves away from zero whatever the signs; 0 when b is 0.
// The one quotient that does not fit (the most negative number by -1) gives the largest number.
int64_t DivRound(int64_t a, int64_t b);

// v / 10^d as text: no zero before the point, trailing fraction zeros dropped, so 5 with d 2 is
// ".05" and 0 with d above 0 is the empty text. A negative d counts as 0. New accumulator;
// (null, 146) when it would exceed a text's length, (null, 145) when the pool is full.
TextRef NumToText(int64_t v, int decimals);
// NumToText with P decimals.
TextRef NumText(ScaledNumber v);
// NumToText with 0 decimals ("0" for zero).
TextRef IntText(int64_t v);

// The number of a decimal text ("-", digits, ".", fraction digits, an optional "D" count of zeros
// appended, blanks around), rounded to `decimals` places, halves away from zero. Text that is not
// a number reads as the number it begins with (none: 0). 168 when the integer part with the
// fraction digits needs more than 20 characters or the value leaves the 64-bit range; a text
// carrying a code answers that code.
NumResult TextToNumAt(TextRef text, int decimals);
// TextToNumAt with P decimals.
NumResult TextToNum(TextRef text);

// i x 10^P (saturating: only a P above 14 can leave the range).
ScaledNumber NumFromInt(int16_t i);
// NumFromInt of the text's integer value (StrToInt).
ScaledNumber NumFromIntText(TextRef text);
// v x 10^P; 168 when it leaves the 64-bit range.
NumResult NumFromWide(int64_t v);

// a x b / d rounded to the nearest integer, halves away from zero, through a 128-bit intermediate,
// so that every result that fits 64 bits is exact (products of scaled numbers and the scaling step
// of their division); with `then`, that quotient is rounded once more by `then` (percentages). 0
// when a divisor is 0. 168, not noted (the caller knows the operation), when the result leaves the
// 64-bit range.
NumResult NumMulDiv(int64_t a, int64_t b, int64_t d, int64_t then = 1);
// a + b and a - b; 168, not noted, when the result leaves the 64-bit range.
NumResult NumAdd(int64_t a, int64_t b);
NumResult NumSubtract(int64_t a, int64_t b);

// v x 10^n (a negative n scales down); 168 when it leaves the 64-bit range.
NumResult NumScaleUp(int64_t v, int n);
// DivRound (v, 10^n) (a negative n scales up, saturating).
int64_t NumScaleDown(int64_t v, int n);
// v held with `from` decimals brought to `to` decimals keeping its scale: more decimals multiply,
// fewer round v (halves away from zero) to a multiple of 10^(from - to). 168 on overflow.
NumResult NumRescale(int64_t v, int from, int to);

// The text read as a signed 64-bit decimal integer (leading blanks and a sign allowed; reading
// stops at the first non-digit; saturating).
int64_t TextToInt64(TextRef text);
// The decimal text of i ("0" for zero) in a new accumulator.
TextRef SmallIntText(int16_t i);
// The decimal text of i right-aligned in `width` characters, padded on the left with `pad`;
// a longer text comes back whole.
TextRef SmallIntTextPadded(int16_t i, uint16_t width, char pad);
// The digits of v in base 2..36 (letters upper case), "-" first for negatives, "0" for zero.
// (null, 168) for a base outside 2..36.
TextRef IntInBase(int32_t v, int base);

// v as an 8-byte accumulator (the form in which numbers travel through the pool).
TextRef NumAsText(int64_t v);
// An accumulator read as a number: its value when it is 8 bytes long, 0 when empty, -1 otherwise.
// Inline: every operand of the evaluator passes through it.
inline ScaledNumber NumFromValue(TextRef value) {
  static_assert(std::endian::native == std::endian::little, "numbers travel as little-endian bytes");
  if (value.empty()) return 0;
  if (value.len != sizeof(ScaledNumber)) return -1;
  ScaledNumber v = 0;
  std::memcpy(&v, value.ptr, sizeof v);
  return v;
}
// NumAsText (TextToNum (text)); a failed conversion answers (null, code).
TextRef NumTextToValue(TextRef text);
// NumAsText (v x 10^P); (null, 168) when it leaves the 64-bit range.
TextRef NumIntToValue(int64_t v);
// NumText of the newest accumulator read as a number.
TextRef NumLastText();
// The newest accumulator read as a number, DivRound by 10^P.
int64_t NumLastInt();

// expr.h - the expression evaluator: expression texts evaluated to numbers or texts.
//
// A value is an accumulator of the pool: a number is the 8-byte ScaledNumber, a text its bytes.
// Whether a value is a number or a text travels beside it, in the operand kind (kind::kText).
// Every evaluation leaves exactly one new accumulator; failures are result codes, and codes of 128
// and above are noted under the module ExpExec with the failing operand and statement appended to
// the error detail.
#pragma once

#include "expr/expr_cursor.h"
#include "kernel/text_ref.h"

// Evaluates an expression text: statements separated by ";" or ",", the last one's value being
// the result, left as the newest accumulator (exactly one new accumulator in every case). Answers
// 0 for a number, 1 for a text, otherwise a code (122, or 124 and above). An empty text is the
// number 0.
uint16_t ExprEvaluate(TextRef text);

// 1 for an empty text or a number other than 0; 0 for the number 0 or a text; a code of 122 and
// above as it is. Leaves the pool as it found it.
[[nodiscard]] ResultCode ExprCondition(TextRef text);

// The value as a 16-bit integer (number / 10^P, rounded). When the result is not a number the line
// "Errode:<result> (<expression>)" goes to the error log and the answer is 0. Leaves the pool as
// it found it.
int16_t ExprInteger(TextRef text);

// The value as a text: a number in NumText form (the empty text for 0), a text as it is, or a
// failed TextRef carrying the code. One new accumulator.
TextRef ExprToText(TextRef text);

// 0, or the code when it is 128 or more. Leaves the pool as it found it.
[[nodiscard]] ResultCode ExprStatus(TextRef text);

// The first operand of a prepared text, scanned: callers read its kind and token. The prepared
// text is left as the newest accumulator (exactly one), and the cursor points into it.
ExprCursor ExprFirstOperand(TextRef text);

// The token of the first operand of the text from `position` on, as a new accumulator.
TextRef ExprFirstToken(TextRef text, uint16_t position);

// ---- The step of evaluation that the built-in functions also use to walk argument lists --------
// One statement or argument from cursor.next: an operand climbed to the end of the statement, the
// cursor moved past it (its kind keeping only the text bit). Exactly one new accumulator: the value.
void ExprStatement(ExprCursor& cursor);

// Notes a failure of 128 and above under ExpExec (when nothing is noted yet) and appends `detail`
// to the error detail, so that a failure reads from the innermost operand out to its statement.
// Answers the code.
[[nodiscard]] ResultCode ExprNoteError(ResultCode code, TextRef detail);

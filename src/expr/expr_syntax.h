// expr_syntax.h - checking that an expression text would parse, without evaluating anything.
//
// A definition holds expressions that run only later (a screen's alarms, assignments and perform
// expressions). The check prepares the text as the evaluator does and scans every operand, also
// inside parentheses and argument lists, so that the failures the evaluator would meet in the
// text's shape are found before anything runs; values, variables and functions are never touched.
#pragma once

#include "kernel/text_ref.h"

// 0, or the code the evaluator would answer for the text's shape: 129 for unbalanced parentheses,
// 147 for a blank between two operands, an operator without a right operand, a quote left open or
// an assignment to something that cannot hold a value, and the scanner's code for a token that
// cannot be an operand. Leaves the pool as it found it; the
// preparation's failures are noted as the evaluator notes them.
[[nodiscard]] ResultCode ExprSyntaxCheck(TextRef text);

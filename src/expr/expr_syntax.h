// expr_syntax.h - checking that an expression text would parse, without evaluating anything.
//
// A definition holds expressions that run only later (a screen's alarms, assignments and perform
// expressions, a procedure's statements). The check prepares the text as the evaluator does and
// scans every operand, also inside parentheses and argument lists, so that the failures the
// evaluator would meet in the text's shape are found before anything runs; values, variables and
// functions are never touched. It also finds two faults the evaluator passes over in silence: a
// quote never closed (the text runs to the end) and operator characters that make no operator
// (what follows them is dropped).
#pragma once

#include <cstdint>

#include "kernel/result_codes.h"
#include "kernel/text_ref.h"

// What is wrong with an expression's shape.
enum class ExprShape : uint8_t {
  kReads,           // nothing
  kUnpaired,        // the parentheses do not pair (129)
  kBlankBetween,    // a blank stands between two operands (147)
  kNotPrepared,     // the preparation failed otherwise (its code)
  kQuoteOpen,       // a quote is never closed; `part`: up to 16 characters after it
  kUnreadable,      // the scanner refuses an operand (its code); `part`: the operand
  kNoRightOperand,  // an operator without a right operand (147); `operatorIndex`: the operator
  kArgumentCount,   // a built-in given too few or too many arguments (147); `part`: its name
  kNotAssignable,   // an assignment to what cannot hold a value (147, 149 for a group); `part`: it
  kNoOperator,      // operator characters that make no operator; `part`: the characters
  kTooDeep,         // nesting deeper than the evaluator could follow (129)
};

struct ExprShapeFault {
  ExprShape shape = ExprShape::kReads;
  // The evaluator's code for the fault; for the two faults the evaluator lets through, 147 for an
  // open quote (the text cannot be what was meant) and 0 for operator characters.
  ResultCode code = rc::kOk;
  TextRef part;                 // in the pool: read it before the caller's pool scope ends
  uint16_t operatorIndex = 0;   // kNoRightOperand
  uint16_t function = 0;        // kArgumentCount: the built-in and the arguments it was given
  uint16_t counted = 0;
};

// The first fault of `text`'s shape, or kReads. `part` and the prepared text live in the pool: the
// caller keeps a PoolScope open around the call and the use of the answer. A failed text answers
// kNotPrepared with its code.
[[nodiscard]] ExprShapeFault ExprShapeCheck(TextRef text);

// 0, or the code of the first fault (ExprShapeFault::code); leaves the pool as it found it, and the
// preparation's failures are noted as the evaluator notes them.
[[nodiscard]] ResultCode ExprSyntaxCheck(TextRef text);

// cli_value.h - how eval and run print the value of an evaluation on standard output.
#pragma once

#include <cstdint>

// Prints the newest accumulator as one line: with `typed` "N:<number>" or "T:<text>", otherwise a
// number in plain decimal form (a zero before the point, "0" for zero) or the text's bytes.
// `result` is ExprEvaluate's: 0 for a number, 1 for a text.
void CliPrintValue(uint16_t result, bool typed);

// Reports a failed evaluation: "E:<code>" on standard output when `typed`, and the code's error
// text (with the noted module and detail) on standard error.
void CliPrintFailure(uint16_t code, bool typed);

// Prints an evaluation's value (result 0 or 1) or reports its failure (any other result); true for
// a value.
bool CliPrintResult(uint16_t result, bool typed);

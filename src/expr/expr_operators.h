// expr_operators.h - the binary operators on two numbers and on two texts.
#pragma once

#include "kernel/scaled.h"
#include "kernel/text_ref.h"

// a op b for two ScaledNumbers (operators op::1..20 except "="): products and the scaling step of
// divisions go through 128 bits, divisions round half away from zero, truth is the number 1. 168
// (not noted) for a result outside the 64-bit range, 147 for an operator that is not defined.
NumResult ExprNumericOp(ScaledNumber a, ScaledNumber b, uint16_t operatorIndex);

// Notes a failed numeric operation under ExpExec with the operation and its values as detail
// ("16000000*1000" for a product that does not fit). Answers `code`.
[[nodiscard]] ResultCode ExprNumericOpFailed(ResultCode code, ScaledNumber a, ScaledNumber b, uint16_t operatorIndex);

// a op b for two texts: "+" concatenates (the result is a text), the comparisons give the number
// 1 or 0 (with the wildcard rule of "=="); any other operator answers (null, 147). The result is a
// new accumulator; `resultIsText` tells which kind it is.
TextRef ExprTextOp(TextRef a, TextRef b, uint16_t operatorIndex, bool& resultIsText);

// The wildcard rule of "==" for two texts that differ: with a "*" inside the pattern, the text
// equals it when their upper-cased parts before the "*" are equal; with a leading "*", when the
// upper-cased text contains the pattern's part between that "*" and the next one.
bool ExprWildcardEqual(TextRef text, TextRef pattern);

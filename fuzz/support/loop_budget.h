// loop_budget.h - a bound on the steps of the expression language's own loops during one input.
//
// FN#ACUM repeats "while the condition holds": FN#ACUM(1;1) never ends, by the language's design,
// and nested counted loops run for as long as they are told. Such inputs are not findings, yet they
// would stop libFuzzer with a timeout. The fuzz targets therefore link with FnAccumulate,
// ExprEvaluate and ExprCondition diverted (fuzz/CMakeLists.txt): inside FN#ACUM each evaluation
// takes a step from the budget, and once it is spent every evaluation there answers 122 (the code
// of a run the user stopped) until the loops have unwound. Outside FN#ACUM nothing changes, so a
// hang anywhere else is still a timeout, and a finding.
#pragma once

#include <cstdint>

// Evaluations inside FN#ACUM allowed per input.
inline constexpr uint32_t kLoopStepBudget = 5000;

// Gives the budget back (at the start of each input).
void LoopBudgetReset();

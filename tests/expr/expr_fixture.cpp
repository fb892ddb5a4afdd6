// expr_fixture.cpp - a fresh kernel with the system variables for every expression test.
#include "expr/expr_fixture.h"

#include "expr/expr.h"
#include "expr/sys_vars.h"
#include "expr/variables.h"
#include "kernel/pool.h"
#include "kernel/scaled.h"

// Creates the system variables once the base kernel is up and frees arrays before it goes down, an
// order both steps depend on. Eval turns one evaluation into a tagged string.
void ExprTest::SetUp() {
  KernelTest::SetUp();
  ASSERT_EQ(SysVarsCreate(), 0);
}

void ExprTest::TearDown() {
  EXPECT_EQ(VarArraysFree(), 0);
  KernelTest::TearDown();
}

std::string Eval(const std::string& expression) {
  // Holds the accumulator until the returned string has been built from it.
  PoolScope scope;
  const uint16_t before = AcumMark();
  const uint16_t result = ExprEvaluate(TextRef(expression.data(), static_cast<uint16_t>(expression.size())));
  EXPECT_EQ(AcumMark(), before + 1) << expression;
  if (result == 0) return "N:" + Bytes(NumText(NumFromValue(AcumTop())));
  if (result == 1) return "T:" + Bytes(AcumTop());
  return "E:" + std::to_string(result);
}

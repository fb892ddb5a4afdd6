// expr_fixture.h - a fresh kernel with the system variables for every expression test.
#pragma once

#include <string>

#include "support/kernel_fixture.h"

class ExprTest : public KernelTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// The evaluation of `expression` as the batch tool's typed form shows it: "N:" + the number in
// NumText form, "T:" + the text, or "E:" + the code. Checks that exactly one accumulator is left.
std::string Eval(const std::string& expression);

// check_fixture.h - a fresh kernel with the system variables, which the expression check needs
// to look up built-in functions.
#pragma once

#include "expr/sys_vars.h"
#include "expr/variables.h"
#include "support/kernel_fixture.h"

class CheckTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_EQ(SysVarsCreate(), 0);
  }
  void TearDown() override {
    EXPECT_EQ(VarArraysFree(), 0);
    KernelTest::TearDown();
  }
};

// kernel_fixture.h - a fresh kernel for every test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kernel/text_ref.h"

// Brings the kernel up with the designer's pool size before each test and checks at the end that
// the test left nothing behind in the pool beyond its own mark.
class KernelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// A text's bytes, for comparisons; a failed text reads "<fail N>" and no text "<none>".
std::string Bytes(TextRef t);

// kernel_fixture.cpp - a fresh kernel for every test.
#include "support/kernel_fixture.h"

#include "kernel/kernel.h"
#include "kernel/last_error.h"
#include "kernel/memory.h"

void KernelTest::SetUp() {
  MemSizes(512, 64);
  // A failure here skips the test body, but TearDown still runs.
  ASSERT_EQ(KernelInit(), 0);
  ErrorLastResetForTests();
}

void KernelTest::TearDown() {
  MemLeakCheck(true);
  ErrorLastResetForTests();
}

std::string Bytes(TextRef t) {
  // Copied by length, so zero bytes inside the text are kept.
  if (t.ok()) return std::string(t.ptr, t.len);
  return t.len ? "<fail " + std::to_string(t.len) + ">" : "<none>";
}

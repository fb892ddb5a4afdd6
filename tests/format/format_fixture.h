// format_fixture.h - a fresh kernel with the system variables and language that masks and dates
// read, and a clock fixed at 2024-04-03 10:20:30.
#pragma once

#include "format/date.h"
#include "format/mask_params.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "support/kernel_fixture.h"

// Gives each test known settings on top of the base kernel, which must be started first because
// the variables and the language are stored in it. TearDown works in the opposite order and ends
// the kernel last. Tests may change any of these settings, since SetUp writes them again.
class FormatTest : public KernelTest {
 protected:
  static constexpr uint16_t kAuxStat = 0;
  static constexpr uint16_t kPrecis = 32;
  static constexpr uint16_t kBaseYear = 33;
  static constexpr uint16_t kBreakYear = 34;
  static constexpr int32_t kToday = 20240403;

  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_EQ(IntVarSet(kPrecis, 2), 0);
    ASSERT_EQ(IntVarSet(kBaseYear, 2000), 0);
    ASSERT_EQ(IntVarSet(kBreakYear, 80), 0);
    SetLanguage("ES");
    DateClockSet(FixedClock);
    mark_ = AcumMark();
  }

  void TearDown() override {
    // Releases whatever the test took from the pool after the mark, while the kernel is still up.
    AcumRelease(mark_);
    DateClockSet(nullptr);
    (void)MaskParamsSet(TextRef("", 0));
    KernelTest::TearDown();
  }

  static void SetLanguage(const char* code) { ASSERT_EQ(EnvSet(env::kAppGroup, env::kLangModule, StrFromC(code)), 0); }

  static LocalTime FixedClock() { return LocalTime{2024, 4, 3, 10, 20, 30}; }

 private:
  uint16_t mark_ = 0;
};

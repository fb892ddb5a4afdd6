// Tests of the memory advice check: the threshold that rises by 5 and the box it shows.
#include "diagnostics/mem_advice.h"

#include <gtest/gtest.h>

#include "kernel/memory.h"
#include "kernel/result_codes.h"
#include "os/scripted_dialogs.h"
#include "support/kernel_fixture.h"

namespace {

// Calls MemAdvice at known levels of block use and checks both its result code and the message box
// it raises. The threshold outlives a call, so the fixture resets it before and after each test.
// Within a test, UseBlocks fills the block table, MemAdvice compares the use with the threshold,
// and ScriptedDialogs answers the box and records its caption, flags and text. UseBlocks can raise
// the count but not lower it, so the steps of a test must go up in use.
class MemAdviceTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    MemAdviceResetForTests();
  }
  void TearDown() override {
    MemAdviceResetForTests();
    KernelTest::TearDown();
  }

  // Takes blocks until `count` of the table's 64 entries are in use.
  static void UseBlocks(uint16_t count) {
    while (MemControl().blocksInUse < count) ASSERT_NE(MemAlloc(owner::kTextBuffer, 16), nullptr);
  }
};

struct AdviceStep {
  uint16_t blocksInUse;  // of 64
  uint16_t argument;
  ResultCode expected;
  const char* caption;  // null: no box
};

// The steps share one threshold and depend on their order. It goes 80, 85, 90, 95, 100, and a step
// that shows a box raises it by 5. The caption names the threshold that was passed, so passing 85
// is still a warning, while passing 90 is already an error.
TEST_F(MemAdviceTest, ThresholdRisesByFiveAndTurnsIntoAnErrorFromNinety) {
  const AdviceStep steps[] = {
      {52, kAdviceKeepThreshold, rc::kUndefinedWarning, "Memory Advice:80% at least wasted"},  // 81 % > 80
      {52, kAdviceKeepThreshold, rc::kOk, nullptr},                                            // 81 % <= 85
      {56, kAdviceKeepThreshold, rc::kUndefinedWarning, "Memory Advice:85% at least wasted"},  // 88 % > 85
      {59, kAdviceKeepThreshold, rc::kOutOfMemory, "Memory Advice:90% at least wasted"},       // 92 % > 90
      {59, kAdviceKeepThreshold, rc::kOk, nullptr},                                            // 92 % <= 95
      {62, kAdviceKeepThreshold, rc::kOutOfMemory, "Memory Advice:95% at least wasted"},       // 97 % > 95
      {62, 50, rc::kOk, nullptr},  // a raised threshold is not replaced: 97 % <= 100
  };
  for (const AdviceStep& step : steps) {
    SCOPED_TRACE(testing::Message() << "blocks " << step.blocksInUse << ", caption "
                                    << (step.caption ? step.caption : "none"));
    UseBlocks(step.blocksInUse);
    // A new recorder for each step keeps asked() free of boxes from earlier steps.
    ScriptedDialogs dialogs;
    dialogs.AnswerBox(BoxAnswer::Ok);
    EXPECT_EQ(MemAdvice(step.argument), step.expected);
    if (!step.caption) {
      EXPECT_TRUE(dialogs.asked().empty());
      continue;
    }
    // Must be fatal, because the next line reads element 0.
    ASSERT_EQ(dialogs.asked().size(), 1u);
    const AskedDialog& box = dialogs.asked()[0];
    EXPECT_EQ(box.caption, step.caption);
    EXPECT_EQ(box.flags, 1);  // exclamation, OK
    EXPECT_EQ(box.text.rfind("\t\t M E M O R Y   U S A G E\t(-1: Unknown)\r\n", 0), 0u) << box.text;
  }
}

TEST_F(MemAdviceTest, BoxShowsTheReportOfTheUseThatPassedTheThreshold) {
  UseBlocks(52);
  ScriptedDialogs dialogs;
  dialogs.AnswerBox(BoxAnswer::Ok);
  ASSERT_EQ(MemAdvice(kAdviceKeepThreshold), rc::kUndefinedWarning);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  // 52 of 64 blocks are 81.25 %, shown as 81.
  EXPECT_NE(dialogs.asked()[0].text.find("\tBlocks (MemAlloc)\t:\t    64\t    52\t81 %\r\n"), std::string::npos)
      << dialogs.asked()[0].text;
}

TEST_F(MemAdviceTest, FirstArgumentReplacesTheInitialThreshold) {
  UseBlocks(59);  // 92 %
  ScriptedDialogs dialogs;
  dialogs.AnswerBox(BoxAnswer::Ok);
  EXPECT_EQ(MemAdvice(95), rc::kOk);
  EXPECT_TRUE(dialogs.asked().empty());
  // Without this reset the threshold 95 set above would stay, the argument 90 would be ignored,
  // and 92 % would show no box.
  MemAdviceResetForTests();
  EXPECT_EQ(MemAdvice(90), rc::kOutOfMemory);  // the threshold 90 becomes 95: an error
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].caption, "Memory Advice:90% at least wasted");
}

TEST_F(MemAdviceTest, UseBelowTheThresholdShowsNothing) {
  UseBlocks(51);  // 79.7 % rounds to 80, which does not exceed 80
  ScriptedDialogs dialogs;
  EXPECT_EQ(MemAdvice(kAdviceKeepThreshold), rc::kOk);
  EXPECT_TRUE(dialogs.asked().empty());
}

}  // namespace

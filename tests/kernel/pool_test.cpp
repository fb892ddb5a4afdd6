// Block table and accumulator pool: limits, marks, keeps, guards and the leak check.
#include "kernel/pool.h"

#include <gtest/gtest.h>

#include <cstring>

#include "kernel/kernel.h"
#include "kernel/memory.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "support/kernel_fixture.h"

namespace {

class PoolTest : public KernelTest {};

TEST_F(PoolTest, At512AccumulatorsTheLastOneFails) {
  ASSERT_EQ(MemControl().pool.maxAcums, 512);
  for (int i = 1; i <= 511; ++i) ASSERT_EQ(AcumAlloc(4, 0), 0) << i;
  EXPECT_EQ(AcumMark(), 511);
  EXPECT_EQ(AcumAlloc(4, 0), rc::kOutOfMemory);
  EXPECT_EQ(AcumMark(), 511);  // a failed allocation changes nothing
}

TEST_F(PoolTest, ExhaustedRoomFailsAndLeavesThePoolAsItWas) {
  // 512 KiB of room: eight texts of 65535 bytes cannot all fit.
  int pushed = 0;
  while (AcumAlloc(0xFFFF, 255) == 0) ++pushed;
  EXPECT_EQ(pushed, 7);
  const TextRef before = AcumTop();
  EXPECT_EQ(AcumPush("x"_t).ok(), true);  // small texts still fit in what is left
  AcumRelease(pushed);
  EXPECT_EQ(AcumTop().ptr, before.ptr);
  EXPECT_GT(AcumRoom().len, 0);
  EXPECT_LT(AcumRoom().len, 0xFFFF);
}

TEST_F(PoolTest, ZeroLengthAccumulatorDoesNotMoveTheFreePointer) {
  const char* freeBefore = AcumRoom().ptr;
  ASSERT_EQ(AcumAlloc(0, 0), 0);
  EXPECT_EQ(AcumTop().len, 0);
  EXPECT_EQ(AcumRoom().ptr, freeBefore);
}

TEST_F(PoolTest, AccumulatorsStartAligned) {
  AcumPush("abcde"_t);
  TextRef next = AcumPush("x"_t);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(next.ptr) % 4, 0u);
}

TEST_F(PoolTest, KeepCopiesFromTheReleasedPart) {
  const uint16_t m = AcumMark();
  AcumPush("first"_t);
  TextRef t = AcumPush("second"_t);  // at m + 2
  TextRef kept = AcumKeep(m, t);
  EXPECT_EQ(AcumMark(), m + 1);
  EXPECT_EQ(Bytes(kept), "second");
  EXPECT_EQ(Bytes(AcumTop()), "second");
}

TEST_F(PoolTest, KeepManyLeavesTheTextsJustAboveTheMark) {
  const uint16_t m = AcumMark();
  AcumPush("junk"_t);
  TextRef a = AcumPush("alpha"_t);
  AcumPush("junk2"_t);
  TextRef b = AcumPush("beta"_t);
  ASSERT_EQ(AcumKeepMany(m, {&a, &b}), 0);
  EXPECT_EQ(AcumMark(), m + 2);
  EXPECT_EQ(Bytes(a), "alpha");
  EXPECT_EQ(Bytes(b), "beta");
  EXPECT_EQ(AcumTop().ptr, b.ptr);
}

TEST_F(PoolTest, ReleaseToTheCurrentMarkChangesNothing) {
  AcumPush("a"_t);
  AcumPush("b"_t);
  EXPECT_EQ(AcumRelease(kNone), 2);
  EXPECT_EQ(AcumMark(), 2);
  EXPECT_EQ(AcumRelease(10), 2);  // above the top: ignored
  EXPECT_EQ(AcumRelease(1), 1);
  EXPECT_EQ(Bytes(AcumTop()), "a");
}

TEST_F(PoolTest, BlocksAreGuardedAndOwned) {
  char* block = MemAlloc(owner::kVariables, 16);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(MemWrite(owner::kVariables, block, 12, "abcd"_t), 0);
  EXPECT_EQ(MemWrite(owner::kVariables, block, 13, "abcd"_t), rc::kDataOutBound);
  EXPECT_EQ(MemFree(owner::kScreens, block), rc::kInternal);  // wrong owner: kept
  EXPECT_EQ(MemFree(owner::kVariables, block), 0);
  EXPECT_EQ(MemFree(owner::kVariables, block), rc::kMemoryAllocErr);  // twice

  char* overrun = MemAlloc(owner::kVariables, 8);
  overrun[8] = 'X';  // one byte past the end, onto the guard
  EXPECT_EQ(MemFree(owner::kVariables, overrun), rc::kMemoryOverflow);
  EXPECT_NE(MemBlockSize(overrun), 0u);  // left in the table
}

TEST_F(PoolTest, ReallocKeepsContentOrRefuses) {
  char* block = MemAlloc(owner::kListBuffers, 4);
  std::memcpy(block, "abcd", 4);
  char* grown = MemRealloc(owner::kListBuffers, block, 4, 8);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(std::memcmp(grown, "abcd", 4), 0);
  EXPECT_EQ(MemRealloc(owner::kListBuffers, grown, 8, 4), nullptr);  // old content would not fit
  EXPECT_EQ(MemBlockSize(grown), 8u);
  EXPECT_EQ(MemFree(owner::kListBuffers, grown), 0);
}

TEST_F(PoolTest, UsageCheckRoundsHalvesUp) {
  // The pool, the environment table and the value arrays hold 4 of 64 entries; 28 more make 32.
  for (int i = 0; i < 28; ++i) MemAlloc(owner::kVariables, 1);
  EXPECT_EQ(MemUsageCheck(50), 0);
  EXPECT_EQ(MemUsageCheck(49), rc::kOutOfMemory);
  uint16_t lastOwner = 0;
  EXPECT_EQ(MemCount(0, 64, 1, &lastOwner), 32);
  EXPECT_EQ(lastOwner, owner::kVariables);
  EXPECT_EQ(MemCount(0, 64, 2, nullptr), 32);
  EXPECT_EQ(MemCount(4, 10, 3, nullptr), 6);
}

TEST_F(PoolTest, LeakCheckWithoutForceFreesNothing) {
  EXPECT_EQ(MemLeakCheck(false), owner::kValueArrays);  // the newest of the kernel's own blocks
  EXPECT_NE(MemControl().tableSize, 0);
  MemAlloc(owner::kScreens, 4);
  EXPECT_EQ(KernelRelease(), owner::kScreens);  // a block left over is reported, nothing freed
  EXPECT_NE(MemControl().tableSize, 0);
}

TEST(PoolLifecycle, CleanReleaseAndSecondInit) {
  MemSizes(512, 64);
  ASSERT_EQ(KernelInit(), 0);
  EXPECT_EQ(MemInit(), rc::kUndefinedWarning);  // the table exists already
  EXPECT_EQ(KernelRelease(), 0);
  EXPECT_EQ(MemControl().tableSize, 0);
  EXPECT_EQ(AcumMark(), 0);  // no pool: a mark is 0 and allocations fail
  EXPECT_EQ(AcumAlloc(1, 0), rc::kOutOfMemory);
  ASSERT_EQ(KernelInit(), 0);  // a second run starts clean
  EXPECT_EQ(AcumMark(), 0);
  EXPECT_EQ(KernelRelease(), 0);
}

}  // namespace

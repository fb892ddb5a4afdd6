// Value arrays, the integer and 64-bit variables, and the (empty) host hook table.
#include "kernel/value_arrays.h"

#include <gtest/gtest.h>

#include <cstring>

#include "kernel/host_hooks.h"
#include "kernel/result_codes.h"
#include "support/kernel_fixture.h"

namespace {

using ValueArrays = KernelTest;

// The flag call works on a variable array that does not exist yet, so it has to create the array
// and set the bit in one go.
TEST_F(ValueArrays, FlagOnAFreshVariableArrayCreatesItUpToTheVariable) {
  EXPECT_TRUE(IntVarFlag(20, 1024, true));
  // Field 0 is the element count and field 1 the element size: touching index 20 makes elements 0
  // to 20, which is 21, of 2 bytes each.
  EXPECT_EQ(ArrayInfo(varray::kIntVars, 0), 21);
  EXPECT_EQ(ArrayInfo(varray::kIntVars, 1), 2);
  EXPECT_EQ(IntVarGet(20), 1024);
  // One shared bit is enough. The mask 1025 has bits 1024 and 1 and only 1024 is set, yet the test
  // holds, while the mask 1 alone fails.
  EXPECT_TRUE(IntVarTest(20, 1024 | 1));
  EXPECT_FALSE(IntVarTest(20, 1));
  EXPECT_EQ(IntVarGet(3), 0);
  EXPECT_FALSE(IntVarFlag(20, 1024, false));
  EXPECT_EQ(IntVarGet(20), 0);
}

TEST_F(ValueArrays, VariablesKeepTheirValues) {
  EXPECT_EQ(IntVarSet(21, -5), 0);
  EXPECT_EQ(IntVarGet(21), -5);
  EXPECT_EQ(LongVarGet(4), 0);
  EXPECT_EQ(LongVarSet(4, INT64_C(123456789012345)), 0);
  EXPECT_EQ(LongVarGet(4), INT64_C(123456789012345));
  EXPECT_EQ(ArrayInfo(varray::kLongVars, 1), 8);
}

TEST_F(ValueArrays, SetGrowsWithZeroedElementsAndRejectsAnotherSize) {
  const uint32_t value = 0xA1B2C3D4;
  ASSERT_NE(ArraySet(3, 4, &value, 4), nullptr);
  EXPECT_EQ(ArrayInfo(3, 0), 5);
  uint32_t read = 1;
  std::memcpy(&read, ArrayGet(3, 2), 4);
  EXPECT_EQ(read, 0u);
  std::memcpy(&read, ArrayGet(3, 4), 4);
  EXPECT_EQ(read, value);
  // The first set fixed this array's elements at 4 bytes, so a 2-byte value is refused even at an
  // index that exists.
  EXPECT_EQ(ArraySet(3, 0, &value, 2), nullptr);
  EXPECT_EQ(ArrayGet(3, 5), nullptr);
  EXPECT_EQ(ArrayGet(9, 0), nullptr);
  EXPECT_EQ(ArraySet(kValueArrays, 0, &value, 4), nullptr);
  EXPECT_EQ(ArrayInfo(kValueArrays, 0), 0);
}

TEST_F(ValueArrays, RemoveMovesLaterElementsDownAndFreesAnEmptiedArray) {
  for (uint16_t i = 0; i < 3; ++i) {
    const uint16_t v = static_cast<uint16_t>(10 + i);
    ArraySet(5, i, &v, 2);
  }
  // The array holds 10, 11, 12. Removing index 0 leaves 11, 12, so index 2 is now out of range and
  // index 1 is the last.
  EXPECT_EQ(ArrayRemove(5, 0), 0);
  uint16_t first = 0;
  std::memcpy(&first, ArrayGet(5, 0), 2);
  EXPECT_EQ(first, 11);
  EXPECT_EQ(ArrayRemove(5, 2), rc::kStructMemError);
  EXPECT_EQ(ArrayRemove(5, 1), 0);
  EXPECT_EQ(ArrayRemove(5, 0), 0);
  EXPECT_EQ(ArrayInfo(5, 0), 0);
  // The record itself is still reachable once its last element is gone; only its data pointer is
  // null.
  EXPECT_EQ(ArrayEntry(5)->data, nullptr);
  EXPECT_EQ(ArrayRemove(5, 0), rc::kStructMemError);
}

TEST_F(ValueArrays, ResizeKeepsTheFirstElements) {
  const uint64_t v = 77;
  ArraySet(6, 3, &v, 8);
  ArrayRecord* record = ArrayEntry(6);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(ArrayResize(*record, 10), 0);
  uint64_t read = 0;
  std::memcpy(&read, ArrayGet(6, 3), 8);
  EXPECT_EQ(read, 77u);
  EXPECT_EQ(ArrayResize(*record, 2), 0);
  EXPECT_EQ(ArrayGet(6, 3), nullptr);
  ArrayFree(6);
  EXPECT_EQ(ArrayInfo(6, 0), 0);
}

TEST_F(ValueArrays, WithoutTheTableNothingIsStored) {
  ArraysFree();
  EXPECT_EQ(IntVarSet(1, 1), rc::kStructMemError);
  // A read without the table gives 0, just as an unset variable does, so only the code from the
  // set tells the two apart.
  EXPECT_EQ(IntVarGet(1), 0);
  EXPECT_EQ(ArrayRemove(0, 0), rc::kStructMemError);
  EXPECT_EQ(ArraysInit(), 0);
}

TEST(HostHooks, NoHookIsInstalled) {
  for (uint16_t n : {0, 7, 24, 25, 1000}) EXPECT_EQ(HookGet(n), nullptr) << n;
}

}  // namespace

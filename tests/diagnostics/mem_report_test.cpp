// Tests of the memory usage report: the usage table, the value array check lines and the counters.
#include "diagnostics/mem_report.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "kernel/memory.h"
#include "kernel/pool.h"
#include "kernel/value_arrays.h"
#include "support/kernel_fixture.h"

namespace {

// Compares the memory usage report with whole expected texts, built from the constants here and
// one line for each of twelve arrays. The fixture pins the figures the table shows: 10 of 64
// blocks are 15.6 %, shown as 16, and 300 of 512 accumulators are 58.6 %, shown as 59. Tests then
// fill arrays, damage a guard or install a counter reader, and replace just the lines that change.
// Any change to the report's spacing has to be repeated in these constants.
const std::string kUsageTable =
    "\t\t M E M O R Y   U S A G E\t(-1: Unknown)\r\n"
    "\t\t\t\tTotal\tUsage\tRelative\t\t\t\r\n"
    "\tStacks (Allocate)\t:\t    -1\t    -1\t-1 %\r\n"
    "\tBlocks (MemAlloc)\t:\t    64\t    10\t16 %\r\n"
    "\tAcums.(maxAcums)\t:\t   512\t   300\t59 %\r\n"
    "\tAcums.(MemRoom) \t:\t524288\t262144\t50 %\r\n"
    "\tStrings room     \t:\t    -1\t    -1\t-1 %\r\n"
    "\r\n\t\t\t    S T R U C T U R E S\r\n"
    "\t\t\t  members\tsize\r\n";

// Indexed by array number, so the order must follow the arrays 0 to 11. The blank at the end of
// "_SCREENS " is part of the expected line.
const char* const kArrayNames[] = {"_FILESTRUC", "_FIELDENTRY", "_INDEXENTRY", "_INDEXSEGS",
                                   "_SCREENS ",  "_SCRWIND",    "_VARSTRUCTS", "_INTVALUES",
                                   "_NUMVALUES", "_MEMTREES",   "_EXECPROCS",  "_MAXSTRUCT"};

const std::string kZeroCounters = "\r\n\tScreens (current / total):\t00\t00\r\n\tWindows (current / total):\t00\t00";

std::string EmptyArrayLine(int k) { return std::string("\t") + kArrayNames[k] + "\t:  00\t\t 00.  OK.\r\n"; }

// Formats an address as the report does, without leading zeros. The trailing comma and blank
// belong to it, as the report puts them after the last address too.
std::string Address(const void* element) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%" PRIxPTR ", ", reinterpret_cast<uintptr_t>(element));
  return text;
}

// A fixture with known figures: 10 blocks of 64 in use, the pool's highest top 300 of 512
// accumulators and its highest use half of its room, and the first twelve arrays absent.
class MemReportTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    // The arrays go first because they hold blocks of their own; freeing them after the loop would
    // leave fewer than ten in use.
    for (uint16_t k = 0; k < 12; ++k) ArrayFree(k);
    while (MemControl().blocksInUse < 10) ASSERT_NE(MemAlloc(owner::kTextBuffer, 16), nullptr);
    // The expected 59 % rests on this limit, so another pool size stops the test here instead of
    // failing on the text.
    ASSERT_EQ(MemControl().pool.maxAcums, 512);
    MemControlMutable().pool.highestTop = 300;
    MemControlMutable().pool.highestUse = MemControl().pool.memRoom / 2;
  }
  void TearDown() override {
    // Takes out a reader that a test installed, so the next test starts with zero counters again.
    MemReportScreenReader(nullptr);
    KernelTest::TearDown();
  }

  // The result is turned into a std::string before the scope ends, so it stays valid after the
  // accumulators are released.
  static std::string Report(TextRef leading = ""_t) {
    PoolScope scope;
    return Bytes(MemReport(leading));
  }

  // The elements of array k, numbered 1 to n in their first byte.
  static void FillArray(uint16_t k, uint16_t n, uint16_t elemSize) {
    // Elements are built here, so elemSize must not exceed 16.
    char element[16] = {};
    for (uint16_t i = 0; i < n; ++i) {
      element[0] = static_cast<char>(i + 1);
      ASSERT_NE(ArraySet(k, i, element, elemSize), nullptr);
    }
  }
};

TEST_F(MemReportTest, TableWithoutArrayElements) {
  std::string expected = kUsageTable;
  for (int k = 0; k < 12; ++k) expected += EmptyArrayLine(k);
  expected += kZeroCounters;
  EXPECT_EQ(Report(), expected);
}

TEST_F(MemReportTest, ArrayLinesShowFiveAddressesAndTheGuard) {
  FillArray(varray::kIntVars, 3, 2);
  // Seven elements, to show that the line stops after the fifth address while the count still says
  // 07.
  FillArray(varray::kDictFields, 7, 12);
  std::string intValues = "\t_INTVALUES\t:  03\t\t 02. ";
  for (uint16_t i = 0; i < 3; ++i) intValues += Address(ArrayGet(varray::kIntVars, i));
  intValues += "4b455354 OK.\r\n";
  std::string fieldEntry = "\t_FIELDENTRY\t:  07\t\t 12. ";
  for (uint16_t i = 0; i < 5; ++i) fieldEntry += Address(ArrayGet(varray::kDictFields, i));
  fieldEntry += "4b455354 OK.\r\n";

  std::string expected = kUsageTable;
  for (int k = 0; k < 12; ++k) {
    expected += k == varray::kIntVars ? intValues : k == varray::kDictFields ? fieldEntry : EmptyArrayLine(k);
  }
  expected += kZeroCounters;
  // Two array blocks more than the fixture's ten.
  const std::string blocks = "\tBlocks (MemAlloc)\t:\t    64\t    10\t16 %\r\n";
  // 12 of 64 blocks are 18.75 %, shown as 19.
  expected.replace(expected.find(blocks), blocks.size(), "\tBlocks (MemAlloc)\t:\t    64\t    12\t19 %\r\n");
  EXPECT_EQ(Report(), expected);
}

TEST_F(MemReportTest, OverwrittenGuardFailsTheArray) {
  FillArray(varray::kLongVars, 2, 8);
  // The guard follows the last element directly: 8 bytes past the start of element 1.
  char* afterLast = static_cast<char*>(ArrayGet(varray::kLongVars, 1)) + 8;
  std::memcpy(afterLast, "xxxx", 4);
  const std::string expected = "\t_NUMVALUES\t:  02\t\t 08. " + Address(ArrayGet(varray::kLongVars, 0)) +
                               Address(ArrayGet(varray::kLongVars, 1)) + "78787878 Fail.\r\n";
  EXPECT_NE(Report().find(expected), std::string::npos) << Report();
  // Puts the guard back before teardown. The check above is an EXPECT, so this line runs even when
  // it fails.
  std::memcpy(afterLast, &kBlockGuard, 4);
}

TEST_F(MemReportTest, CountersComeFromTheInstalledReader) {
  MemReportScreenReader([] { return ScreenTableCounts{2, 3, 1, 14}; });
  const std::string report = Report();
  const std::string counters = "\r\n\tScreens (current / total):\t02\t03\r\n\tWindows (current / total):\t01\t14";
  // If the report were shorter, the subtraction below would wrap round and substr would throw.
  ASSERT_GE(report.size(), counters.size());
  EXPECT_EQ(report.substr(report.size() - counters.size()), counters);
}

TEST_F(MemReportTest, LeadingTextComesFirstOnItsOwnLine) {
  EXPECT_EQ(Report("Antes de abrir"_t), "Antes de abrir\r\n" + Report());
  // An absent leading text adds no line, just like an empty one; a failed one, below, comes back
  // as the failure in place of the report.
  EXPECT_EQ(Report(TextRef()), Report());
  EXPECT_EQ(Report(TextRef::Fail(146)), "<fail 146>");
}

TEST_F(MemReportTest, LeavesOneAccumulator) {
  const uint16_t mark = AcumMark();
  // Called directly, not through Report(), whose PoolScope would release the very accumulator
  // counted here.
  ASSERT_TRUE(MemReport(""_t).ok());
  EXPECT_EQ(AcumMark(), mark + 1);
  AcumRelease(mark);
}

}  // namespace

// Scaled numbers: text conversions both ways, the rounding division, rescaling and the 8-byte form.
#include "kernel/scaled.h"

#include <gtest/gtest.h>

#include <limits>

#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "support/kernel_fixture.h"

namespace {

// Numbers with the precision start-up gives _PRECIS.
class ScaledTest : public KernelTest {
 protected:
  // The base SetUp runs first because IntVarSet needs the kernel it prepares. A failed ASSERT here
  // is fatal, so the test body does not run with an unknown precision. The expected values of
  // tests that set no precision themselves rest on two decimals, for example 3 stored as 300.
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_EQ(IntVarSet(kPrecis, kDefaultPrecision), 0);
  }
  // Index of the integer variable that NumPrecision reads. Changing it changes the scale of each
  // conversion that takes no explicit decimals.
  static constexpr uint16_t kPrecis = 32;
};

TextRef T(const char* s) { return StrFromC(s); }

// The 64-bit range reaches one further below zero than above it, so negating kMin has no
// representable result. Several cases below sit on that edge.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// Exact halves move away from zero on both sides: 15 / 10 is 1.5 and gives 2, -15 / 10 gives -2,
// while -14 / 10 gives -1. A zero divisor answers 0 instead of trapping. kMax / 2 ends in .5,
// hence the added 1, whereas kMin / 2 is exact.
TEST_F(ScaledTest, DivRoundGoesHalfAwayFromZero) {
  struct Case { int64_t a, b, want; };
  const Case cases[] = {
      {15, 10, 2},   {-15, 10, -2}, {5, 10, 1},    {14, 10, 1},  {4, -2, -2},
      {4, 3, 1},     {7, 0, 0},     {-7, 0, 0},    {15, -10, -2}, {-15, -10, 2},
      {-14, 10, -1}, {0, 5, 0},     {1, 3, 0},     {2, 3, 1},    {-2, 3, -1},
      {kMax, 1, kMax}, {kMax, 2, kMax / 2 + 1}, {kMin, 1, kMin}, {kMin, 2, kMin / 2},
      {kMin, -1, kMax},  // the one quotient beyond the range saturates
  };
  for (const Case& c : cases) EXPECT_EQ(DivRound(c.a, c.b), c.want) << c.a << " / " << c.b;
}

// The product is divided by d and that rounded quotient by `then`, so the two steps cannot be
// merged: 149 / 10 rounds to 15 and 15 / 10 to 2, while 149 / 100 would give 1. A zero in either
// divisor answers 0 without an error. A result outside 64 bits comes back as value 0 with code
// 168.
TEST_F(ScaledTest, MulDivIsExactWhereverTheResultFitsAndRefusesWhereItDoesNot) {
  struct Case { int64_t a, b, d, then; NumResult want; };
  const Case cases[] = {
      {4000000000, 4000000000, 100, 1, {160000000000000000, 0}},  // the product itself needs 64 bits
      {100, 1000000000000000000, 1, 1, {0, 168}},
      {100, kMax, 100, 1, {kMax, 0}},       {-100, kMax, 100, 1, {-kMax, 0}},
      {kMin, 1, 1, 1, {kMin, 0}},           {kMin, -1, 1, 1, {0, 168}},
      {kMax, kMax, kMax, 1, {kMax, 0}},     {kMin, kMin, kMin, 1, {kMin, 0}},
      {15, 1, 10, 1, {2, 0}},               {-15, 1, 10, 1, {-2, 0}},  {15, -1, -10, 1, {2, 0}},
      {7, 3, 0, 1, {0, 0}},                 {7, 3, 1, 0, {0, 0}},
      {149, 1, 10, 10, {2, 0}},             {150, 1, 10, -10, {-2, 0}},  // rounded twice: 15, then 1.5
      {kMax, 100, 100, 100, {kMax / 100, 0}},
  };
  for (const Case& c : cases) {
    const NumResult got = NumMulDiv(c.a, c.b, c.d, c.then);
    EXPECT_EQ(got.code, c.want.code) << c.a << " * " << c.b << " / " << c.d << " / " << c.then;
    EXPECT_EQ(got.value, c.want.value) << c.a << " * " << c.b << " / " << c.d << " / " << c.then;
  }
  EXPECT_EQ(ErrorLast().code, 0);  // the caller notes, knowing the operation
  EXPECT_EQ(NumAdd(kMax, 1).code, 168);
  EXPECT_EQ(NumAdd(kMax, -1).value, kMax - 1);
  EXPECT_EQ(NumSubtract(kMin, 1).code, 168);
  // -1 - kMax is exactly kMin, so it must pass although both operands are negative and the result
  // is at the very edge.
  EXPECT_EQ(NumSubtract(-1, kMax).value, kMin);
}

// With two decimals 12.345 becomes 1234.5 and rounds to 1235. Reading stops at the first character
// that does not belong to a number, so 12abc counts as 12 and a second decimal point ends the
// text. D appends zeros to the digits and is not an exponent: 1.5D2 reads as 1.500 and gives 150.
// A negative count after D adds nothing.
TEST_F(ScaledTest, TextToNumRoundsToTheDecimals) {
  struct Case { const char* text; int decimals; int64_t want; };
  const Case cases[] = {
      {"12.345", 2, 1235}, {"-12.345", 2, -1235}, {"12.344", 2, 1234}, {"7", 2, 700},
      {"15D2", 2, 150000}, {"1.5D2", 2, 150},  // the zeros follow the fraction digits
      {"  3.1  ", 2, 310}, {".5", 2, 50},     {"-.05", 2, -5},      {"0.005", 2, 1},
      {"-0.005", 2, -1},   {"0.0049", 2, 0},  {"2.456", 1, 25},     {"2.456", 3, 2456},
      {"12abc", 2, 1200},  {"abc", 2, 0},     {"", 2, 0},           {"-", 2, 0},
      {"12.3.4", 2, 1230}, {"+4", 0, 4},      {"5D-3", 0, 5},       {"99.999", 0, 100},
      {"123456789012345678.999", 0, 123456789012345679},
      {"12345678901234567.999", 2, 1234567890123456800},
      // Sign, 17 integer digits and 2 decimals fill the 20 characters: nothing is left to round with.
      {"-12345678901234567.999", 2, -1234567890123456799},
      // Texts of digits only, on both sides of the length up to which no digits can overflow.
      {"0", 2, 0},         {"007", 2, 700},   {"9", 0, 9},          {"9", 17, 900000000000000000},
      {"1234567890123456", 2, 123456789012345600}, {"12345678901234567", 2, 1234567890123456700},
      {"999999999999999999", 0, 999999999999999999}, {"5", 18, 5000000000000000000},
      {"1234567890123456789", 0, 1234567890123456789},
  };
  for (const Case& c : cases) {
    const NumResult n = TextToNumAt(T(c.text), c.decimals);
    EXPECT_TRUE(n.ok()) << c.text;
    EXPECT_EQ(n.value, c.want) << c.text << " with " << c.decimals;
  }
}

// Two separate limits apply. Sign, integer digits and requested decimals must fit 20 characters:
// -123456789012345678 with 2 decimals needs 1 + 18 + 2 = 21. What fits must then also lie within
// 64 bits, which 10 with 18 decimals does not.
TEST_F(ScaledTest, TextToNumRejectsWhatTheDigitStringCannotHold) {
  struct Case { const char* text; int decimals; };
  const Case cases[] = {
      {"123456789012345678901", 0},  // 21 integer characters
      {"1234567890123456789", 2},    // 19 + 2 decimals
      {"-123456789012345678", 2},    // the sign counts
      {"99999999999999999999", 0},   // 20 characters, beyond 64 bits
      {"1D25", 0},                   // zeros appended to the integer part
      {"1D99999999999", 2},
      {"10", 18},                    // 10^19: two digits that fit the string but not 64 bits
      {"9999999999999999999", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToNumAt(T(c.text), c.decimals).code, rc::kDataOutBound) << c.text;
  // A failed input keeps its own code, so the caller sees the first cause and not a conversion
  // error.
  EXPECT_EQ(TextToNumAt(TextRef::Fail(rc::kOutOfMemory), 2).code, rc::kOutOfMemory);
  // The largest numbers that fit still convert.
  EXPECT_EQ(TextToNumAt(T("9223372036854775807"), 0).value, kMax);
  // The magnitude of kMin is one more than kMax. The same digits are therefore valid with the sign
  // and rejected without it.
  EXPECT_EQ(TextToNumAt(T("-9223372036854775808"), 0).value, kMin);
  EXPECT_EQ(TextToNumAt(T("9223372036854775808"), 0).code, rc::kDataOutBound);
}

// Trailing fraction zeros go, and so does the zero before the point: 10 with two decimals is .1.
// By the same rules a zero with decimals leaves the empty text, while with no decimals it stays
// "0". A negative count of decimals acts like none.
TEST_F(ScaledTest, NumToTextDropsFractionZerosAndTheLeadingZero) {
  struct Case { int64_t v; int decimals; const char* want; };
  const Case cases[] = {
      {1250, 2, "12.5"}, {1200, 2, "12"},  {10, 2, ".1"},     {5, 2, ".05"},  {-5, 2, "-.05"},
      {0, 2, ""},        {0, 0, "0"},      {-1234, 0, "-1234"}, {123, -1, "123"},
      {1, 5, ".00001"},  {kMin, 0, "-9223372036854775808"}, {kMax, 18, "9.223372036854775807"},
  };
  // The release goes back to this mark, so texts pushed by the conversions do not pile up in the
  // pool.
  const uint16_t mark = AcumMark();
  for (const Case& c : cases) EXPECT_EQ(Bytes(NumToText(c.v, c.decimals)), c.want) << c.v;
  AcumRelease(mark);
  EXPECT_EQ(Bytes(NumText(1250)), "12.5");
  EXPECT_EQ(Bytes(IntText(0)), "0");
  AcumRelease(mark);
}

TEST_F(ScaledTest, ScalingAndRescaling) {
  EXPECT_EQ(NumFromInt(3), 300);
  EXPECT_EQ(NumFromInt(-32768), -3276800);
  // The fraction is dropped before scaling: 42.9 counts as 42 and gives 4200, neither 4290 nor a
  // rounded 4300.
  EXPECT_EQ(NumFromIntText(T(" 42.9")), 4200);
  EXPECT_EQ(NumFromWide(-7).value, -700);
  EXPECT_EQ(NumFromWide(kMax / 10).code, rc::kDataOutBound);

  EXPECT_EQ(NumScaleUp(12, 3).value, 12000);
  // Zero stays zero at any power, so it must not be refused even where the power of ten itself has
  // no 64-bit form.
  EXPECT_EQ(NumScaleUp(0, 40).value, 0);
  EXPECT_EQ(NumScaleUp(1, 19).code, rc::kDataOutBound);
  // A negative count scales down with rounding: 1250 / 100 is 12.5 and gives 13.
  EXPECT_EQ(NumScaleUp(1250, -2).value, 13);
  EXPECT_EQ(NumScaleDown(1250, 2), 13);
  EXPECT_EQ(NumScaleDown(-1250, 2), -13);
  EXPECT_EQ(NumScaleDown(kMin, 0), kMin);
  // 10^19 is larger than kMax, yet the quotient of about 0.92 still rounds to 1. One more power
  // gives about 0.09 and so 0.
  EXPECT_EQ(NumScaleDown(kMax, 19), 1);
  EXPECT_EQ(NumScaleDown(kMax, 20), 0);

  // Going to fewer decimals rounds but keeps the old scale: 12345 is 123.45 hundreds, so it
  // becomes 123 hundreds, 12300. Going to more decimals multiplies, as the next line shows.
  EXPECT_EQ(NumRescale(12345, 3, 1).value, 12300);
  EXPECT_EQ(NumRescale(12345, 1, 3).value, 12345 * 100);
  EXPECT_EQ(NumRescale(-12350, 3, 1).value, -12400);
  EXPECT_EQ(NumRescale(77, 2, 2).value, 77);
  EXPECT_EQ(NumRescale(kMax, 1, 0).code, rc::kDataOutBound);  // rounding up leaves the range
}

TEST_F(ScaledTest, ThePrecisionComesFromPrecis) {
  const uint16_t mark = AcumMark();
  ASSERT_EQ(IntVarSet(kPrecis, 3), 0);
  EXPECT_EQ(NumPrecision(), 3);
  EXPECT_EQ(TextToNum(T("2.4567")).value, 2457);
  EXPECT_EQ(NumFromInt(2), 2000);
  EXPECT_EQ(Bytes(NumText(2500)), "2.5");
  // The variable accepts the value 40; the limit is applied when the precision is read. The same
  // holds for -1 below, which reads as 0.
  ASSERT_EQ(IntVarSet(kPrecis, 40), 0);
  EXPECT_EQ(NumPrecision(), kMaxPrecision);
  ASSERT_EQ(IntVarSet(kPrecis, -1), 0);
  EXPECT_EQ(NumPrecision(), 0);
  AcumRelease(mark);
}

TEST_F(ScaledTest, SmallIntegersAndBases) {
  const uint16_t mark = AcumMark();
  EXPECT_EQ(Bytes(SmallIntText(-32768)), "-32768");
  EXPECT_EQ(Bytes(SmallIntText(0)), "0");
  // The width is a minimum and includes the sign: -42 in 5 gets two blanks, and 12345 in 3 is not
  // cut.
  EXPECT_EQ(Bytes(SmallIntTextPadded(42, 5, '0')), "00042");
  EXPECT_EQ(Bytes(SmallIntTextPadded(-42, 5, ' ')), "  -42");
  EXPECT_EQ(Bytes(SmallIntTextPadded(12345, 3, '0')), "12345");
  EXPECT_EQ(Bytes(IntInBase(255, 16)), "FF");
  EXPECT_EQ(Bytes(IntInBase(-5, 2)), "-101");
  EXPECT_EQ(Bytes(IntInBase(0, 8)), "0");
  // The magnitude 2147483648 does not fit a signed 32-bit integer, so the digits cannot come from
  // simply negating the argument.
  EXPECT_EQ(Bytes(IntInBase(std::numeric_limits<int32_t>::min(), 36)), "-ZIK0ZK");
  EXPECT_EQ(IntInBase(10, 1).code(), rc::kDataOutBound);
  EXPECT_EQ(TextToInt64(T("  -123x")), -123);
  AcumRelease(mark);
}

TEST_F(ScaledTest, NumbersTravelAsEightByteAccumulators) {
  const uint16_t mark = AcumMark();
  const TextRef value = NumAsText(-123456789012);
  ASSERT_EQ(value.len, 8);
  // 123456789012 ends in the byte 0x14, and its two's complement negative therefore in 0xEC.
  EXPECT_EQ(value[0], 0xEC);  // little-endian: the lowest byte first
  EXPECT_EQ(NumFromValue(value), -123456789012);
  EXPECT_EQ(Bytes(NumLastText()), "-1234567890.12");
  AcumRelease(mark);

  EXPECT_EQ(NumFromValue(NumTextToValue(T("2.5"))), 250);
  // The newest accumulator holds 250, that is 2.5, which rounds to 3 rather than being cut to 2.
  EXPECT_EQ(NumLastInt(), 3);
  EXPECT_EQ(NumFromValue(NumIntToValue(4)), 400);
  EXPECT_EQ(NumIntToValue(kMax).code(), rc::kDataOutBound);
  EXPECT_EQ(NumTextToValue(T("1D30")).code(), rc::kDataOutBound);
  AcumRelease(mark);

  // Three bytes are not an eight-byte number. Such a text reads as -1, whereas an absent text
  // reads as 0.
  AcumPush(T("abc"));
  EXPECT_EQ(NumLastInt(), 0);  // -1 scaled down by 100
  EXPECT_EQ(NumFromValue(AcumTop()), -1);
  EXPECT_EQ(NumFromValue(TextRef()), 0);
  AcumRelease(mark);
}

}  // namespace

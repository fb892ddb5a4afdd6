// Edit masks: numeric fill with separators and decimals, text placeholders and their runs, the
// choice of mode, and the plain number read from typed text.
#include "format/mask.h"

#include <gtest/gtest.h>

#include <string>

#include "format/mask_params.h"
#include "kernel/last_error.h"
#include "kernel/result_codes.h"
#include "format/format_fixture.h"

namespace {

class MaskTest : public FormatTest {};

TextRef T(const char* s) { return StrFromC(s); }

constexpr const char* kSpanishParams = ",.'0123456789,-D',' NS','  ,NO,SI'";

struct MaskCase {
  const char* mask;
  const char* value;
  int mode;
  const char* want;
};

TEST_F(MaskTest, NumericMasksFillFromTheRight) {
  const MaskCase cases[] = {
      {"###,###.##", "1234.5", 255, "  1,234.50"},
      {"000", "7", 255, "007"},
      {"#.##", ".5", 255, "0.50"},
      {"##.##", "-.5", 255, "-0.50"},
      {"#######", "-1234", 255, "  -1234"},        // "-" just left of the first digit
      {"###,###", "-1234", 255, " -1,234"},
      {"###.##", "5", 255, "  5.00"},              // missing decimals become zeros
      {"###.##", "", 255, "      "},               // nothing to show: blanks
      {"000.00", "", 255, "000.00"},
      {"###", "12.5", 255, " 13"},                 // rounded half away from zero
      {"###.#", "-2.25", 255, " -2.3"},
      {"#.##", "0.004", 255, "    "},              // rounds to nothing
      {"###,###.##", "1234567", 255, "1234567.00"}, // separators give their room
      {"###.##", "12345", 255, " 12345"},          // then decimals give theirs, the point too
      {"##.##", "99.999", 255, "100.0"},           // rounding that adds a digit makes room again
      {"Total: ###", "42", 255, "Total:  42"},     // text before the digits is kept
      {"'#'###", "12", 255, "'#' 12"},             // a quoted placeholder is a literal
      {"##'#", "5", 255, " 5'#"},                  // an unclosed quote hides the rest
      {"###.## EUR", "3.1", 255, "  3.10 EUR"},    // and so is text after the last digit
      {"###", "12abc", 1, " 12"},                  // mode 1 is numeric whatever the value
      {"#", "-", 255, " "},                        // a lone sign is no number
  };
  for (const MaskCase& c : cases)
    EXPECT_EQ(Bytes(MaskApply(T(c.mask), T(c.value), c.mode)), c.want) << c.mask << " <- " << c.value;
}

TEST_F(MaskTest, NumbersThatDoNotFitAreRefusedInsideTheMask) {
  struct Case { const char* mask; const char* number; };
  const Case cases[] = {{"###", "1234"}, {"####", "-1234"}, {"$ ##", "123"}, {"##.##", "123456"}};
  for (const Case& c : cases) {
    ErrorLastResetForTests();
    EXPECT_EQ(MaskNumber(T(c.mask), T(c.number), kMaskParamsDefault).code(), rc::kDataOutBound)
        << c.mask << " <- " << c.number;
    EXPECT_EQ(ErrorLast().module, ErrorModule::FormatStrings);
  }
  // A value carrying a code passes through with it.
  EXPECT_EQ(MaskApply(T("###"), TextRef::Fail(rc::kOutOfMemory), 255).code(), rc::kOutOfMemory);
  EXPECT_EQ(MaskNumber(T("###"), TextRef::Fail(rc::kBadData), kMaskParamsDefault).code(), rc::kBadData);
}

TEST_F(MaskTest, SeparatorsComeFromTheParameters) {
  ASSERT_EQ(MaskParamsSet(T(kSpanishParams)), 0);
  EXPECT_EQ(Bytes(MaskApply(T("###,###.##"), T("1234.5"), 255)), "  1.234,50");
  EXPECT_EQ(Bytes(MaskApply(T("###,###.##"), T("1234.5"), 1)), "  1,234.50");  // mode 1: the defaults
  EXPECT_EQ(Bytes(NumberFromText(T("1234,5"))), "1234.5");
  EXPECT_EQ(MaskParamsSet(TextRef::Fail(rc::kBadData)), rc::kBadData);
  const std::string tooLong(kMaskParamsRoom + 1, 'x');
  EXPECT_EQ(MaskParamsSet(TextRef(tooLong.data(), kMaskParamsRoom + 1)), rc::kStringTooLong);
  EXPECT_EQ(Bytes(MaskParamsCurrent()), kSpanishParams);
}

TEST_F(MaskTest, TextMasksTakeTheValueInOrder) {
  const MaskCase cases[] = {
      {"(\\\\\\) \\\\\\-\\\\\\\\", "5551234567", 255, "(555) 123-4567"},
      {"\\   \\", "abcdef", 0, "abcde"},            // backslash, blanks, backslash: five places
      {"\\ x\\  \\", "ABCDE", 0, "A xBCDE"},         // a run with text in it stays; later runs count
      {"\\ \\ \\", "abcdef", 0, "abcde"},            // a closing backslash may open the next run
      {"\\\\\\", "a", 0, "a  "},                     // past the value: blanks
      {"?\?-?\?", "abcde", 255, "ab-de"},          // "?" first: the same position
      {"\\-??", "xyz", 255, "x-yz"},                 // "?" after a backslash: the next character
      {"'\\'\\\\", "ab", 255, "'\\'ab"},             // a quoted backslash is a literal
      {"###", "12", 0, "###"},                       // digits only in text mode: the mask as it is
      {"##\\", "abc", 255, "##a"},                   // not a number: the text placeholders only
      {"no places", "abc", 255, "no places"},
  };
  for (const MaskCase& c : cases)
    EXPECT_EQ(Bytes(MaskApply(T(c.mask), T(c.value), c.mode)), c.want) << c.mask << " <- " << c.value;
  EXPECT_EQ(Bytes(MaskText(T("??"), T("ab"), kMaskTextSequential)), "ab");
  EXPECT_EQ(MaskText(TextRef::Fail(rc::kBadData), T("x"), 0).code(), rc::kBadData);
}

TEST_F(MaskTest, NumberFromTextKeepsThePlainNumber) {
  struct Case { const char* typed; const char* want; };
  const Case cases[] = {
      {"007", "7"},      {"0.50", "0.50"},   {"12-3", "12"},      {"1,234", "1"},
      {" -12.5 ", "-12.5"}, {"000", "0"},    {"abc", ""},         {"15D2", "15D2"},
      {"-007", "-007"},  {"12345678901234567890123", "12345678901234567890"},
  };
  for (const Case& c : cases) EXPECT_EQ(Bytes(NumberFromText(T(c.typed))), c.want) << c.typed;
  EXPECT_EQ(NumberFromText(TextRef::Fail(rc::kBadData)).code(), rc::kBadData);
}

}  // namespace

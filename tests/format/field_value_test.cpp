// Field values by type letter: display, store, fitting and the default masks.
#include "format/field_value.h"

#include <gtest/gtest.h>

#include "format/format_fixture.h"
#include "kernel/result_codes.h"

namespace {

// Checks how a one-character type letter decides the way a value is shown, typed in and fitted to
// a width. FieldDisplay makes the text for the screen, FieldStore turns typed text into the held
// value, and FieldFit brings a value to a width without applying display words or masks. Numbers
// and yes/no words also depend on the current mask parameters, which some tests replace and the
// base fixture clears afterwards.
class FieldValueTest : public FormatTest {};

TextRef T(const char* s) { return StrFromC(s); }

// One row serves the display, store and fit tables. A width of kNoFieldWidth leaves the result at
// its own length, without padding or cutting.
struct FieldCase {
  char letter;
  const char* value;
  uint16_t width;
  const char* want;
};

TEST_F(FieldValueTest, DefaultMasks) {
  struct Case { char letter; uint16_t width; bool plain; const char* want; };
  // A digit letter is the number of decimals: '2' in width 8 gives five places, the point and two
  // decimals. When the decimals and the point leave no room for a whole digit, as '9' in width 5,
  // the mask has whole places only. Text letters get one backslash for each position.
  const Case cases[] = {
      {'2', 8, true, "#####.##"}, {'N', 5, true, "#####"}, {'A', 3, true, "\\\\\\"},
      {'L', 1, true, "\\"},       {'1', 3, true, "#.#"},   {'9', 5, true, "#####"},  // no room for the point
      {'C', 4, true, ""},         {'V', 4, true, ""},      {'2', 0, true, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Bytes(FieldMask(c.letter, c.width, c.plain)), c.want) << c.letter;
  ASSERT_EQ(MaskParamsSet(T(",.'0123456789,-D',' NS','  ,NO,SI'")), 0);
  // Without the plain flag the mask is written with the current decimal sign, here a comma; with
  // it the point stays, whatever the parameters say.
  EXPECT_EQ(Bytes(FieldMask('2', 8, false)), "#####,##");
  EXPECT_EQ(Bytes(FieldMask('2', 8, true)), "#####.##");
}

TEST_F(FieldValueTest, DisplayByTypeLetter) {
  // Numbers align right and texts left. Yes/no words are cut to the width, so "YES" in one
  // position is "Y", and a value that is neither yes nor no shows as no. A D date needs exactly 10
  // or 8 positions, for the long and the short form; width 6 gives blanks. An empty F date stays
  // blank where D shows today.
  const FieldCase cases[] = {
      {'L', "1", 1, "Y"},          {'L', "0", 3, "NO "},      {'L', "", 2, "  "},
      {'L', "x", 3, "NO "},        {'L', "1", kNoFieldWidth, "YES"},
      {'N', "-12", 5, "  -12"},    {'2', "1234.5", 8, " 1234.50"}, {'2', " 7 ", 6, "  7.00"},
      {'N', "", 3, "   "},         {'2', "12.5", kNoFieldWidth, "12.5"},
      {'A', "abc", 5, "abc  "},    {'A', "abcdef", 3, "abc"}, {'A', "abc", kNoFieldWidth, "abc"},
      {'V', "abc", 3, "abc"},      {'V', "abc", 5, "     "},  {'T', "abc", 5, "     "},
      {'D', "20240403", 10, "03-04-2024"}, {'D', "20240403", 8, "03-04-24"},
      {'D', "", 8, "03-04-24"},    // an empty D date shows today
      {'F', "", 8, "        "},    {'D', "20240403", 6, "      "}, {'D', "20240231", 8, "        "},
  };
  for (const FieldCase& c : cases)
    EXPECT_EQ(Bytes(FieldDisplay(c.letter, T(c.value), c.width)), c.want) << c.letter << " " << c.value << " " << c.width;
  EXPECT_EQ(FieldDisplay('A', TextRef::Fail(rc::kBadData), 3).code(), rc::kBadData);
}

TEST_F(FieldValueTest, DisplayUsesTheCurrentSeparatorsAndWords) {
  // The first character is the decimal sign and the last group holds the words for blank, no and
  // yes.
  ASSERT_EQ(MaskParamsSet(T(",.'0123456789,-D',' NS','  ,NO,SI'")), 0);
  EXPECT_EQ(Bytes(FieldDisplay('2', T("1234.5"), 8)), " 1234,50");
  EXPECT_EQ(Bytes(FieldDisplay('L', T("1"), 2)), "SI");
  EXPECT_EQ(Bytes(FieldStore('L', T("s"), 1)), "1");
  // 12.345 has one decimal too many for the letter '2', so it is rounded to 12.35 and then padded
  // to six positions.
  EXPECT_EQ(Bytes(FieldStore('2', T("12,345"), 6)), " 12.35");  // typed with "," and held with "."
}

TEST_F(FieldValueTest, StoreByTypeLetter) {
  // Text that is neither yes nor no is stored as a blank here, though display shows such a value
  // as no. 'B' drops characters that are not digits but keeps blanks, while 'C' turns blanks and
  // padding into zeros, so "1 2" in width 4 is "1020"; with no digit at all it stays blank. A date
  // in width 6 loses its century.
  const FieldCase cases[] = {
      {'L', "y", 1, "1"},       {'L', "x", 1, " "},       {'L', "No", 1, "0"},     {'L', "", 1, " "},
      {'B', "12a 3", 5, "12 3 "}, {'C', "1 2", 4, "1020"}, {'C', "   ", 3, "   "}, {'C', "a", 2, "  "},
      {'2', "1234.567", 8, " 1234.57"}, {'N', "007", 5, "    7"}, {'2', "abc", 6, "      "},
      {'N', "-3", kNoFieldWidth, "-3"},
      {'D', "3/4/24", 8, "20240403"}, {'D', "3/4/24", 6, "240403"}, {'D', "31/02/24", 8, "        "},
      {'A', "abc", 2, "ab"},    {'V', "abc", 3, "   "},   {'T', "abc", 3, "   "},
  };
  for (const FieldCase& c : cases)
    EXPECT_EQ(Bytes(FieldStore(c.letter, T(c.value), c.width)), c.want) << c.letter << " " << c.value << " " << c.width;
  // A number too large for its width answers a code and is never shortened, unlike a text.
  EXPECT_EQ(FieldStore('N', T("1234567"), 5).code(), rc::kDataOutBound);
}

// A date field holds what reads as a date, or nothing; other letters hold whatever was typed.
TEST_F(FieldValueTest, ATypedTextThatIsNoDateIsNoValueOfADateField) {
  // DateParse hands back text without separators as it was typed, so getting a text from it does
  // not prove that it is a date: "ayer" and "5" have to fail here. Blank text is valid because it
  // means no date.
  const struct {
    char letter;
    const char* typed;
    bool valid;
  } cases[] = {
      {'D', "01/02/26", true}, {'D', "010226", true}, {'D', "1.2.2026", true}, {'D', "20260201", true},
      {'D', "", true},         {'F', "   ", true},    {'D', "5", false},       {'D', "31/02/24", false},
      {'F', "0240115", false}, {'D', "ayer", false}, {'A', "5", true},        {'N', "x", true},
  };
  for (const auto& c : cases) EXPECT_EQ(FieldTypedValid(c.letter, T(c.typed)), c.valid) << c.letter << " " << c.typed;
}

TEST_F(FieldValueTest, FitByTypeLetter) {
  // A number gives up decimals, with rounding, until it fits. "99.999" in width 5 would become
  // "100.00" with two decimals, which is six characters, so it loses another and ends as "100.0".
  // Here 'L' is handled as a number and not as a word.
  const FieldCase cases[] = {
      {'N', "123.456", 6, "123.46"}, {'N', "12", 5, "   12"},   {'N', " 12 ", 2, "12"},
      {'N', "-123.456", 6, "-123.5"}, {'N', "12345.6", 5, "12346"}, {'N', "99.999", 5, "100.0"},
      {'3', "1.23456789012345", 12, "1.2345678901"},  // more decimals than a type letter can name
      {'L', "1", 3, "  1"},
      {'A', "ab", 4, "ab  "},        {'P', "secret", 3, "sec"},  {'D', "20240403", 6, "240403"},
      {'F', "20240403", 10, "20240403  "}, {'V', "x", 2, "  "},  {'T', "x", 2, "  "},  {'Z', "x", 2, "  "},
      {'N', "1234567", kNoFieldWidth, "1234567"},
  };
  for (const FieldCase& c : cases)
    EXPECT_EQ(Bytes(FieldFit(c.letter, T(c.value), c.width)), c.want) << c.letter << " " << c.value << " " << c.width;
  struct TooWide { char letter; const char* value; uint16_t width; };
  // Only decimals can be given up, so seven whole digits do not fit in six positions even when the
  // value has decimals to lose.
  const TooWide tooWide[] = {{'N', "1234567", 6}, {'2', "1234567.5", 6}, {'L', "123", 2}};
  for (const TooWide& c : tooWide)
    EXPECT_EQ(FieldFit(c.letter, T(c.value), c.width).code(), rc::kDataOutBound) << c.value;
}

}  // namespace

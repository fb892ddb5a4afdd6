// The layout text's field marks: placing them, following typed and deleted marks, and the items a
// screen is written as.
#include "designers/screen_text.h"

#include <gtest/gtest.h>

namespace {

// Runs the layout text functions on short texts in which '|' marks a field, then checks the text,
// the table or the items they give back. Rows and columns count from 1, and the entries stand in
// the order of their marks. Field gives an entry a fieldNo that serves as its tag. FieldNumbers
// reads the tags back in table order, so a test can tell which entries an edit kept, dropped or
// added.
ScreenFieldDesc Field(uint16_t row, uint16_t column, uint16_t fieldNo) {
  ScreenFieldDesc field;
  field.row = row;
  field.column = column;
  field.file = 1;
  field.fieldNo = fieldNo;
  FieldWidthsSet(field, 'A', 5);
  field.type = 'A';
  return field;
}

std::vector<uint16_t> FieldNumbers(const ScreenFieldTable& fields) {
  std::vector<uint16_t> numbers;
  for (const ScreenFieldDesc& field : fields) numbers.push_back(field.fieldNo);
  return numbers;
}

TEST(ScreenTextTest, MarksAreInsertedAtRowEndsAndReplaceCharactersElsewhere) {
  // Columns 9 and 10 hold the two x's, so the mark for column 9 overwrites the first. Column 11 is
  // just past the row's end, so that mark is appended. "B" is padded with two blanks to reach
  // column 4, and rows 3 and 4 are created for the last mark.
  std::string text = "Nombre  xx\r\nB";
  LayoutMarksAdd(text, {Field(1, 9, 1), Field(1, 11, 2), Field(2, 4, 3), Field(4, 2, 4)});
  EXPECT_EQ(text, "Nombre  |x|\r\nB  |\r\n\r\n |");
}

TEST(ScreenTextTest, FieldAtCountsTheMarksBeforeAndOneAfter) {
  const std::string text = "a|b|c";
  // A mark at the position itself is not counted: position 1 gives 0 + 1 = 1. Position 4 has two
  // marks before it, and 2 + 1 is held down to the count of 2. A count of 0 still gives 1 while
  // the text has marks.
  const struct {
    size_t position;
    size_t count;
    uint16_t expected;
  } cases[] = {{0, 2, 1}, {1, 2, 1}, {2, 2, 2}, {4, 2, 2}, {5, 2, 2}, {0, 0, 1}};
  for (const auto& c : cases) EXPECT_EQ(LayoutFieldAt(text, c.position, c.count), c.expected) << c.position;
  // With no mark in the text, the count decides: 0 without fields, field 1 when there are some.
  EXPECT_EQ(LayoutFieldAt("abc", 1, 0), 0);
  EXPECT_EQ(LayoutFieldAt("abc", 1, 3), 1);
}

TEST(ScreenTextTest, EditsOfTheTextFollowTheMarks) {
  const std::string old = "Nombre |\r\nCalle  |\r\nPueblo |";
  const struct {
    const char* name;
    std::string newText;
    // True where the edit did nothing but type marks. Replacing a selection gives false even when
    // the new text holds a mark.
    bool addedOnly;
    // Place in the table, counted from 1, of the field whose mark came with the edit; 0 when the
    // edit brought none.
    uint16_t current;
    std::vector<uint16_t> numbers;  // field numbers in table order afterwards; 0: a new field, bound to none
    std::vector<std::pair<uint16_t, uint16_t>> places;
  } cases[] = {
      {"mark typed mid-row", "Nom|bre |\r\nCalle  |\r\nPueblo |", true, 1, {0, 1, 2, 3},
       {{1, 4}, {1, 9}, {2, 8}, {3, 8}}},
      {"mark typed in the second row", "Nombre |\r\nC|alle  |\r\nPueblo |", true, 2, {1, 0, 2, 3},
       {{1, 8}, {2, 2}, {2, 9}, {3, 8}}},
      {"mark typed at the end", "Nombre |\r\nCalle  |\r\nPueblo ||", true, 4, {1, 2, 3, 0},
       {{1, 8}, {2, 8}, {3, 8}, {3, 9}}},
      {"middle mark deleted", "Nombre |\r\nCalle  \r\nPueblo |", false, 0, {1, 3}, {{1, 8}, {3, 8}}},
      {"last mark deleted", "Nombre |\r\nCalle  |\r\nPueblo ", false, 0, {1, 2}, {{1, 8}, {2, 8}}},
      {"selection with a mark replaced by text with a mark", "Nombre |\r\n|XX\r\nPueblo |", false, 2, {1, 2, 3},
       {{1, 8}, {2, 1}, {3, 8}}},
      {"text typed before a mark moves it", "Nombre xx|\r\nCalle  |\r\nPueblo |", false, 0, {1, 2, 3},
       {{1, 10}, {2, 8}, {3, 8}}},
      {"row joined", "Nombre |Calle  |\r\nPueblo |", false, 0, {1, 2, 3}, {{1, 8}, {1, 16}, {2, 8}}},
      {"nothing changed", old, false, 0, {1, 2, 3}, {{1, 8}, {2, 8}, {3, 8}}},
  };
  for (const auto& c : cases) {
    // LayoutTextChange edits the table in place, so each case needs a new one that matches the
    // three marks of the old text.
    ScreenFieldTable fields{Field(1, 8, 1), Field(2, 8, 2), Field(3, 8, 3)};
    const LayoutChange change = LayoutTextChange(old, c.newText, fields);
    EXPECT_EQ(change.addedOnly, c.addedOnly) << c.name;
    EXPECT_EQ(change.currentField, c.current) << c.name;
    EXPECT_EQ(FieldNumbers(fields), c.numbers) << c.name;
    std::vector<std::pair<uint16_t, uint16_t>> places;
    for (const ScreenFieldDesc& field : fields) places.emplace_back(field.row, field.column);
    EXPECT_EQ(places, c.places) << c.name;
  }
}

TEST(ScreenTextTest, NoMoreThanEightyFieldsAndTheFirstFieldOfAnEmptyScreen) {
  ScreenFieldTable fields;
  const LayoutChange first = LayoutTextChange("ab", "a|b", fields);
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_TRUE(first.addedOnly);
  EXPECT_EQ(fields[0].type, 'A');
  EXPECT_EQ(fields[0].column, 2);

  std::string full(79, kFieldMark);
  // The table must start with one entry for each of the 79 marks. Three more are typed, but the
  // table stops at kScreenFieldLimit instead of growing to 82, and the change still counts as
  // marks added.
  fields.assign(79, Field(1, 1, 1));
  const LayoutChange more = LayoutTextChange(full, full + "|||", fields);
  EXPECT_EQ(fields.size(), kScreenFieldLimit);
  EXPECT_TRUE(more.addedOnly);
}

TEST(ScreenTextTest, TheItemsOfARowAreItsTextsAndFields) {
  ScreenFieldTable fields{Field(2, 13, 1)};
  // The empty first row gives no item. In the second, four blanks put "Nombre" at column 5, and
  // the blanks around it are left out of its text.
  const std::vector<LayoutItem> items = LayoutItems("", "\r\n    Nombre  |", fields);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].row, 2);
  EXPECT_EQ(items[0].column, 5);
  EXPECT_EQ(items[0].text, "Nombre");
  // -1 says the item is text. A field item holds an index into the table from 0, unlike
  // currentField, which counts from 1.
  EXPECT_EQ(items[0].field, -1);
  EXPECT_EQ(items[1].row, 2);
  EXPECT_EQ(items[1].column, 13);
  EXPECT_EQ(items[1].field, 0);
}

TEST(ScreenTextTest, HeaderTextsBetweenMarksAndBlankRuns) {
  // The second entry says column 9 but its mark stands at column 8. The item expected below has 8,
  // so places come from the text and not from the table.
  ScreenFieldTable fields{Field(1, 3, 1), Field(1, 9, 2)};
  const std::vector<LayoutItem> items = LayoutItems("  <b> ", "A |  B |  \r\n   \r\n  C", fields);
  // The header's text comes first, at row 1 column 1, with its blanks trimmed and its own indent
  // ignored. The blank second row yields nothing but still counts, which puts "C" in row 3.
  const std::vector<std::tuple<uint16_t, uint16_t, std::string, int>> expected = {
      {1, 1, "<b>", -1}, {1, 1, "A", -1}, {1, 3, "", 0}, {1, 6, "B", -1}, {1, 8, "", 1}, {3, 3, "C", -1}};
  std::vector<std::tuple<uint16_t, uint16_t, std::string, int>> got;
  for (const LayoutItem& item : items) got.emplace_back(item.row, item.column, item.text, item.field);
  EXPECT_EQ(got, expected);
}

}  // namespace

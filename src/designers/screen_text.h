// screen_text.h - the screen designer's layout text and its field marks, as plain text operations.
//
// The layout text is rows separated by CR LF, rows and columns counted from 1, with a field mark
// "|" where each input field begins. The field table holds the fields in the order of their marks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "definitions/field_descriptor.h"

inline constexpr char kFieldMark = '|';
inline constexpr size_t kScreenFieldLimit = 80;

using ScreenFieldTable = std::vector<ScreenFieldDesc>;

// Offset of (row, column), the text first extended with CR LF rows and blanks so that it exists.
size_t LayoutPositionEnsure(std::string& text, uint16_t row, uint16_t column);
// Row and column of an offset (an offset at a row's end is one past its last column).
void LayoutRowColumn(const std::string& text, size_t position, uint16_t& row, uint16_t& column);

// Puts each field's mark at its row and column: inserted at the end of a row or of the text,
// elsewhere in place of the character there.
void LayoutMarksAdd(std::string& text, const ScreenFieldTable& fields);

// The number of the field at a position: the marks before it, plus one when a mark lies at or
// after it; 1 instead of 0 when there are fields.
uint16_t LayoutFieldAt(const std::string& text, size_t position, size_t fieldCount);

// What an edit of the layout text did to the field table.
struct LayoutChange {
  bool addedOnly = false;   // marks were added and none removed
  uint16_t currentField = 0;  // the first added field, 0 when none was added
  size_t at = 0;            // the table index where fields were inserted or removed
  size_t inserted = 0;      // fields inserted there
  size_t removed = 0;       // fields removed from there on
};
// Brings the field table in line with the edit from `oldText` to `newText`: the marks in the
// changed part (between the common prefix and suffix) of each text are added or removed fields at
// that place (added ones start unbound: no data file, type "A", width 1; none beyond the limit of
// 80), and from there on each field takes its row and column again from the successive marks.
LayoutChange LayoutTextChange(const std::string& oldText, const std::string& newText, ScreenFieldTable& fields);

// One item of a screen's layout as written: a text at its position, or field `field` (0-based).
struct LayoutItem {
  uint16_t row = 0;
  uint16_t column = 0;
  std::string text;
  int field = -1;
};
// The items of a screen in writing order: the header (trimmed) at row 1, column 1 when there is
// one, then the layout text walked row by row: each field at its mark, and each run of text up to
// the row's end or the next mark that is not blank, trimmed, at its first non-blank character.
std::vector<LayoutItem> LayoutItems(const std::string& header, const std::string& text,
                                    const ScreenFieldTable& fields);

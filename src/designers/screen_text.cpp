// screen_text.cpp - field marks in the screen designer's layout text: placing them, following
// edits, and walking the text into the items a screen is written as.
#include "designers/screen_text.h"

#include <algorithm>

namespace {

// Treats the layout text as one flat string in which the n-th mark belongs to the n-th entry of
// the field table, so counting marks turns an offset into a table index. LayoutMarksAdd puts marks
// in for an existing table, LayoutTextChange compares the text before and after an edit to keep
// the table in step, and LayoutItems pairs marks with entries again by counting. Nothing is kept
// between calls: the caller owns text and table and has to pass both on together.
constexpr std::string_view kRowBreak = "\r\n";

// Half-open range: a mark at `to` is not counted. Needs from <= to <= text.size().
size_t MarksIn(const std::string& text, size_t from, size_t to) {
  return static_cast<size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(from),
                                        text.begin() + static_cast<std::ptrdiff_t>(to), kFieldMark));
}

size_t RowEnd(const std::string& text, size_t from) {
  const size_t end = text.find(kRowBreak, from);
  return end == std::string::npos ? text.size() : end;
}

// The entry a new field starts as: bound to no data file, a one-character alphanumeric field; never
// a copy of a neighbour, whose binding it would silently share.
ScreenFieldDesc NewEntry() {
  ScreenFieldDesc field;
  FieldWidthsSet(field, 'A', 1);
  return field;
}

// Rows and columns of positions asked for in increasing order, the text counted once from the
// start rather than once for every position.
class RowCounter {
 public:
  // Keeps a reference, so the text must outlive the counter and stay unchanged while it is in use.
  // Counting never goes back: a position before an earlier one would get a wrong row or column.
  explicit RowCounter(const std::string& text) : text_(text) {}
  void At(size_t position, uint16_t& row, uint16_t& column) {
    position = std::min(position, text_.size());
    for (; counted_ < position; ++counted_) {
      // Only LF starts a row; the CR before it still counts as a column. In "ab\r\ncd" offset 2 is
      // row 1, column 3, and offset 5 is row 2, column 2.
      if (text_[counted_] == '\n') {
        ++row_;
        rowStart_ = counted_ + 1;
      }
    }
    row = static_cast<uint16_t>(row_);
    column = static_cast<uint16_t>(position - rowStart_ + 1);
  }

 private:
  const std::string& text_;
  size_t counted_ = 0;
  size_t row_ = 1;
  size_t rowStart_ = 0;
};

}  // namespace

// Row 0 and column 0 are taken as 1. For "ab" with row 2, column 3, a row break is appended, the
// row starts at 4 and two blanks fill it, so the answer is 6. That equals the text's size: the
// offset may be a row's end, with no character there to overwrite.
size_t LayoutPositionEnsure(std::string& text, uint16_t row, uint16_t column) {
  size_t rowStart = 0;
  for (uint16_t r = 1; r < row; ++r) {
    const size_t end = text.find(kRowBreak, rowStart);
    if (end == std::string::npos) {
      text.append(kRowBreak);
      rowStart = text.size();
    } else {
      rowStart = end + kRowBreak.size();
    }
  }
  const size_t rowEnd = RowEnd(text, rowStart);
  const size_t wanted = rowStart + (column ? column - 1u : 0u);
  if (wanted > rowEnd) text.insert(rowEnd, wanted - rowEnd, ' ');
  return wanted;
}

void LayoutRowColumn(const std::string& text, size_t position, uint16_t& row, uint16_t& column) {
  RowCounter(text).At(position, row, column);
}

void LayoutMarksAdd(std::string& text, const ScreenFieldTable& fields) {
  for (const ScreenFieldDesc& field : fields) {
    const size_t at = LayoutPositionEnsure(text, field.row, field.column);
    // At a row's end the mark must be inserted: written over the CR it would destroy the row break
    // and join two rows.
    if (at == text.size() || text.compare(at, kRowBreak.size(), kRowBreak) == 0) {
      text.insert(at, 1, kFieldMark);
    } else {
      text[at] = kFieldMark;
    }
  }
}

// A mark exactly at the position is found by the forward search, not by the count, so it yields
// its own number. In "a|b|c" position 1 gives 1, position 2 gives 2, and position 4, with no mark
// after it, stays at 2.
uint16_t LayoutFieldAt(const std::string& text, size_t position, size_t fieldCount) {
  position = std::min(position, text.size());
  size_t number = MarksIn(text, 0, position);
  if (text.find(kFieldMark, position) != std::string::npos) ++number;
  if (number == 0 && fieldCount > 0) number = 1;
  return static_cast<uint16_t>(number);
}

LayoutChange LayoutTextChange(const std::string& oldText, const std::string& newText, ScreenFieldTable& fields) {
  const size_t shorter = std::min(oldText.size(), newText.size());
  size_t prefix = 0;
  while (prefix < shorter && oldText[prefix] == newText[prefix]) ++prefix;
  size_t suffix = 0;
  // The suffix may not reach into the prefix. From "a|b" to "a||b" the prefix is 2, so the suffix
  // stops at 1; a second match would put oldEnd before prefix and reverse the range counted below.
  while (suffix < shorter - prefix && oldText[oldText.size() - 1 - suffix] == newText[newText.size() - 1 - suffix])
    ++suffix;
  const size_t oldEnd = oldText.size() - suffix, newEnd = newText.size() - suffix;
  const size_t added = MarksIn(newText, prefix, newEnd);
  const size_t removed = MarksIn(oldText, prefix, oldEnd);
  // The text can hold more marks than the table has entries, so the index is capped to stay valid
  // for the insert and erase.
  const size_t at = std::min(MarksIn(newText, 0, prefix), fields.size());

  LayoutChange change;
  if (added) change.currentField = static_cast<uint16_t>(at + 1);
  change.addedOnly = added > 0 && removed == 0;
  change.at = at;
  // Only the difference in number changes the table. When a stretch with two marks is replaced by
  // another with two, both entries stay and just take new positions.
  if (added > removed) {
    const size_t room = kScreenFieldLimit - std::min(fields.size(), kScreenFieldLimit);
    const ScreenFieldDesc entry = NewEntry();
    change.inserted = std::min(added - removed, room);
    fields.insert(fields.begin() + static_cast<std::ptrdiff_t>(at), change.inserted, entry);
  } else if (removed > added) {
    change.removed = std::min(removed - added, fields.size() - at);
    fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(at),
                 fields.begin() + static_cast<std::ptrdiff_t>(at + change.removed));
  }
  if (oldEnd > prefix || newEnd > prefix) {
    size_t mark = 0;
    // Skips the marks of the entries before `at`. They all lie in the common prefix, so each
    // search succeeds and those entries keep their row and column.
    for (size_t n = 0; n < at; ++n) mark = newText.find(kFieldMark, mark) + 1;
    RowCounter rows(newText);
    for (size_t n = at; n < fields.size(); ++n) {
      const size_t found = newText.find(kFieldMark, mark);
      // With fewer marks than entries, the remaining entries keep the positions they had.
      if (found == std::string::npos) break;
      rows.At(found, fields[n].row, fields[n].column);
      mark = found + 1;
    }
  }
  return change;
}

std::vector<LayoutItem> LayoutItems(const std::string& header, const std::string& text,
                                    const ScreenFieldTable& fields) {
  std::vector<LayoutItem> items;
  const auto trimmed = [](const std::string& piece) {
    const size_t first = piece.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return piece.substr(first, piece.find_last_not_of(' ') - first + 1);
  };
  if (!trimmed(header).empty()) items.push_back({1, 1, trimmed(header), -1});
  size_t field = 0;
  size_t pos = 0;
  RowCounter rows(text);
  while (pos < text.size()) {
    const size_t rowEnd = RowEnd(text, pos);
    if (text[pos] == kFieldMark) {
      // Marks beyond the table's limit have no descriptor and write nothing.
      if (field < fields.size()) {
        LayoutItem item;
        rows.At(pos, item.row, item.column);
        item.field = static_cast<int>(field);
        items.push_back(item);
      }
      ++field;
      ++pos;
      continue;
    }
    // Without a further mark, find gives npos and the row's end wins. For "  Name: |\r\nEnd" the
    // items are "Name:" at (1,3), the field at (1,9) and "End" at (2,1).
    const size_t stop = std::min(rowEnd, text.find(kFieldMark, pos));
    const std::string run = text.substr(pos, stop - pos);
    const size_t first = run.find_first_not_of(' ');
    if (first != std::string::npos) {
      LayoutItem item;
      rows.At(pos + first, item.row, item.column);
      item.text = trimmed(run);
      items.push_back(item);
    }
    pos = stop;
    // Stepping over the row break also moves the walk on when the run is empty, as on a blank row
    // or after a mark that ends its row; otherwise the loop would never finish.
    if (pos == rowEnd && rowEnd < text.size()) pos += kRowBreak.size();
  }
  return items;
}

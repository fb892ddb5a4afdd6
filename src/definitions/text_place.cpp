// text_place.cpp - rows and columns of a CR LF layout text.
#include "definitions/text_place.h"

#include <cstring>

#include "kernel/pool.h"
#include "kernel/result_codes.h"

namespace {

// Offset where row `row` starts and its length; rowsFound counts the rows that exist up to it.
struct RowSpan {
  uint32_t start = 0;
  uint32_t length = 0;
  uint16_t rowsFound = 1;
};

RowSpan FindRow(TextRef layout, uint16_t row) {
  RowSpan span;
  uint32_t at = 0;
  for (;;) {
    const void* cr = nullptr;
    for (uint32_t i = at; i + 1 < layout.len; ++i) {
      if (layout[i] == '\r' && layout[i + 1] == '\n') {
        cr = layout.ptr + i;
        break;
      }
    }
    const uint32_t end = cr ? static_cast<uint32_t>(static_cast<const char*>(cr) - layout.ptr) : layout.len;
    span.start = at;
    span.length = end - at;
    if (span.rowsFound == row || !cr) return span;
    at = end + 2;
    ++span.rowsFound;
  }
}

}  // namespace

TextRef TextPlace(TextRef layout, uint16_t row, uint16_t column, TextRef piece, uint16_t* position) {
  if (layout.failed()) return layout;
  if (piece.failed()) return piece;
  if (row == 0 || column == 0) return TextRef::Fail(rc::kDataOutBound);
  const RowSpan span = FindRow(layout, row);
  const uint32_t newRows = row - span.rowsFound;  // rows to add after the last one
  const uint32_t rowStart = newRows ? layout.len + newRows * 2 : span.start;
  const uint32_t rowLength = newRows ? 0 : span.length;
  const uint32_t padding = column - 1u > rowLength ? column - 1u - rowLength : 0;
  const uint32_t total = layout.len + newRows * 2 + padding + piece.len;
  if (total > kMaxTextLength) return TextRef::Fail(rc::kStringTooLong);
  const uint32_t insertAt = rowStart + (padding ? rowLength : column - 1) + padding;
  const uint32_t gapAt = newRows ? layout.len : span.start + rowLength;  // where new bytes begin
  uint16_t mark = AcumMark();
  char* out = AcumNew(total);
  if (!out) return TextRef::Fail(rc::kOutOfMemory);
  // Layout before the insertion point (or up to the padded row's end), the new rows and blanks,
  // the piece, then the rest of the layout.
  const uint32_t keepBefore = padding || newRows ? gapAt : insertAt;
  std::memcpy(out, layout.ptr, keepBefore);
  char* w = out + keepBefore;
  for (uint32_t i = 0; i < newRows; ++i, w += 2) std::memcpy(w, "\r\n", 2);
  std::memset(w, ' ', padding);
  w += padding;
  std::memcpy(w, piece.ptr, piece.len);
  w += piece.len;
  std::memcpy(w, layout.ptr + keepBefore, layout.len - keepBefore);
  if (position) *position = static_cast<uint16_t>(insertAt);
  return AcumKeep(mark, TextRef(out, static_cast<uint16_t>(total)));
}

uint16_t TextPosition(TextRef layout, uint16_t row, uint16_t column) {
  if (layout.failed() || row == 0 || column == 0) return kNone;
  const RowSpan span = FindRow(layout, row);
  if (span.rowsFound != row || column - 1u > span.length) return kNone;
  return static_cast<uint16_t>(span.start + column - 1);
}

void TextRowColumn(TextRef layout, uint16_t position, uint16_t& row, uint16_t& column) {
  row = 1;
  uint32_t rowStart = 0;
  // A CR LF pair wholly before the position ends a row.
  for (uint32_t i = 0; i + 2 <= position && i + 1 < layout.len; ++i) {
    if (layout[i] == '\r' && layout[i + 1] == '\n') {
      ++row;
      rowStart = ++i + 1;
    }
  }
  column = static_cast<uint16_t>(position - rowStart + 1);
}

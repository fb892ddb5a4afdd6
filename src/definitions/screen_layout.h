// screen_layout.h - the layout file of a screen set (PAN): texts and input fields by row and column.
//
// One line per item, in double quotes: the screen number (two characters), a kind digit, the row
// and the column (two characters each), then for kind 0 the text, for kind 1 the data file and the
// field number, the display width (two characters each) and the type letter. Numbers are
// right-aligned and padded with blanks.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "definitions/field_descriptor.h"
#include "kernel/text_ref.h"

// ScreenLayoutRead flags.
namespace layoutflag {
inline constexpr uint16_t kEmptyIsNoScreen = 2;  // nothing read gives 0 fields instead of 164
}  // namespace layoutflag

// Receives a layout line's content that is not a field (from its kind digit on). A non-zero answer
// ends the read.
using LayoutTextHandler = std::function<ResultCode(TextRef content)>;

// Reads the layout lines of `screen` of the set: every field line fills the next of the `capacity`
// descriptors, every other line goes to the handler (without one it too is read as a field).
// Answers the field count, or a code: 164 when nothing was read (noted with the file name, unless
// flag 2, which answers 0); 147 for a short or garbled line, 168 for a number out of range or more
// fields than descriptors, each noted with the file and the line.
uint16_t ScreenLayoutRead(TextRef set, uint16_t screen, uint16_t flags, ScreenFieldDesc* fields, uint16_t capacity,
                          const LayoutTextHandler& handler);

// As ScreenLayoutRead with the contents of the screen's layout lines read before from the set's
// layout file `file` (a set read once rather than once per screen).
uint16_t ScreenLayoutReadFrom(TextRef file, uint16_t screen, const std::vector<std::string_view>& contents, uint16_t flags,
                              ScreenFieldDesc* fields, uint16_t capacity, const LayoutTextHandler& handler);
// A text item of the layout: its row, column and text (a view into the line's content).
struct LayoutText {
  uint16_t row = 0;
  uint16_t column = 0;
  TextRef text;
};
// Reads a text item's content (from its kind digit on: row and column of two characters each, then
// the text): 0; 147 for a content too short to hold them, 168 for a row or column of 0.
[[nodiscard]] ResultCode LayoutTextParse(TextRef content, LayoutText& item);
// True for the item that ends a screen's header: at row 1, column 1, its text beginning with "<".
bool LayoutTextIsHeader(const LayoutText& item);

// The written lines, prefix and quotes included: a text item (trimmed on both sides) and a field
// item. (null, 168) when a number does not fit in its two characters. New accumulators.
TextRef LayoutTextLine(uint16_t screen, uint16_t row, uint16_t column, TextRef text);
TextRef LayoutFieldLine(uint16_t screen, uint16_t row, uint16_t column, uint16_t file, uint16_t field,
                        uint16_t width, char type);

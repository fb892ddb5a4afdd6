// text_place.h - texts placed at a row and column of a layout text.
//
// A layout text (a screen's layout, a document) is rows separated by CR LF; rows and columns are
// counted from 1. Placing a text extends the layout as needed: missing rows are added as CR LF
// pairs and a row shorter than the column is padded with blanks.
#pragma once

#include <cstdint>

#include "kernel/text_ref.h"

// The layout with `piece` inserted at (row, column); `position` receives the offset where it was
// inserted. A new accumulator; (null, 168) for a row or column of 0, (null, 146) when the result
// would pass 65535 bytes. An empty piece only extends the layout.
TextRef TextPlace(TextRef layout, uint16_t row, uint16_t column, TextRef piece, uint16_t* position = nullptr);

// Offset of (row, column) in the layout; 0xFFFF when that row does not exist or is shorter than
// column - 1 characters.
uint16_t TextPosition(TextRef layout, uint16_t row, uint16_t column);

// Row and column of an offset of the layout (an offset at a row's end is one past its last column).
void TextRowColumn(TextRef layout, uint16_t position, uint16_t& row, uint16_t& column);

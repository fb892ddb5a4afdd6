// field_descriptor.h - the screen field descriptor: one input field of a screen or form.
//
// Screen layouts fill it from their field lines, input forms from their form specifications, and
// the screen runtime completes it from the screen's parameters and works on it while the screen
// runs. Spans point into the screen's parameter text (offset 0xFFFF: absent).
#pragma once

#include <cstdint>

#include "kernel/text_ref.h"

struct ScreenFieldDesc {
  uint16_t code = 0;         // 0 in a stored descriptor; a result code in one fetched out of range
  uint16_t row = 0;          // position in character cells, 1-based
  uint16_t column = 0;
  uint16_t size = 0;         // bytes of the value in the screen buffers
  uint16_t inputLength = 0;  // most characters typed into the field
  uint16_t width = 0;        // displayed width in characters
  uint16_t order = 0;        // tab order: 0 unreachable, 81 hidden, else its position
  uint8_t file = 0;          // data file of the field (0 none)
  uint16_t fieldNo = 0;      // field number in that file
  uint16_t flags = 0;
  TextSpan variable;         // its item of FD$
  TextSpan assign;           // ASSIGN$
  TextSpan alarm;            // ALARM$
  TextSpan perform;          // PERFORM$
  TextSpan update;           // UPDFIELDS$
  TextSpan windows;          // WINDOWS$
  uint16_t offset = 0;       // of the value in the screen buffers
  char type = 0;             // field type letter
};

// The stored value of a date field takes at most this many characters, and so does its display.
inline constexpr uint16_t kDateFieldWidth = 8;

// Sets the widths of a field of `type` entered with `width` characters: the input length is the
// width; a date ("D") keeps and shows at most 8 characters.
void FieldWidthsSet(ScreenFieldDesc& field, char type, uint16_t width);

// Cuts the displayed width to the room between the field's column and the right edge of a grid
// `columns` wide, so that its control ends inside the window; what is typed keeps its length. A
// field placed outside the grid keeps its width.
void FieldWidthCut(ScreenFieldDesc& field, int columns);

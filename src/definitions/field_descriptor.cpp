// field_descriptor.cpp - the width rules of screen fields.
#include "definitions/field_descriptor.h"

#include <algorithm>

// Derives a field's typed, stored and shown widths from one number; a separate step narrows only
// the shown one.
void FieldWidthsSet(ScreenFieldDesc& field, char type, uint16_t width) {
  const uint16_t kept = type == 'D' ? std::min(width, kDateFieldWidth) : width;
  field.type = type;
  field.inputLength = width;
  field.size = kept;
  field.width = kept;
}

void FieldWidthCut(ScreenFieldDesc& field, int columns) {
  if (field.column < 1 || field.column > columns) return;
  // The field's own column counts: column 75 of 80 leaves 6.
  field.width = static_cast<uint16_t>(std::min<int>(field.width, columns - field.column + 1));
}

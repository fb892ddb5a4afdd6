// screen_field_dialog.h - "Propiedades de Campo de Pantalla": the fields of the screen being designed,
// shown and edited one at a time.
#pragma once

#include <cstdint>

#include "platform/window.h"

// Works on the field numbered _CUREDFLD of the screen designer's current screen: shows its number,
// row and column, and lets the user change its type (one letter), size, data file and field number.
// "<-" and "->" keep the field and show the one before or after it (at either end the shown field
// stays), "CampoParms_" opens the field's attribute form, "Hecho" (or Enter) keeps the field and
// closes, Esc (wherever the focus is) closes without keeping. A type whose first character
// (upper-cased) is not one of "123456789ABCDFLNTV" is refused with a box naming the letters (message
// 1032), a number above 99 (what a layout line holds) is refused; either way its edit gets the focus
// with its text selected. Kept changes mark the screen modified; the designer's caret follows the
// field shown. The caption, labels and button captions are messages 0140, 0141 and 0142.
class CScrFields {
 public:
  static constexpr uint16_t kNumberId = 1011, kRowId = 1012, kColumnId = 1013, kTypeId = 1008, kSizeId = 1009,
                            kFileId = 1010, kFieldId = 1003;
  static constexpr uint16_t kPreviousId = 1014, kNextId = 1015, kParamsId = 1017, kDoneId = 1;
  // Runs the dialog over `owner` (the designer's window); true when closed with "Hecho" or Enter.
  bool DoModal(WindowHandle owner);
};

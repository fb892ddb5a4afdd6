// fonts.h - font records, the fonts made from them, and the fonts given to controls.
//
// Nothing in the designer selects a font record: the table is there for hosts that want the grid
// and the fields in a font of their own. With no record selected the grid follows the system font.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/text_ref.h"
#include "platform/window.h"

// 38 bytes as stored: height, width and weight (16-bit each), then the face name, NUL-terminated.
struct FontRecord {
  int16_t height = 0;
  int16_t width = 0;
  int16_t weight = 0;
  char face[32] = {};
};
static_assert(sizeof(FontRecord) == 38);

// Replaces the table of font records; no record is selected afterwards.
void FontTableSet(std::vector<FontRecord> records);
// Selects record `index` (0xFFFF or an index past the table: none).
void FontTableSelect(uint16_t index);
// The selected record, or null.
const FontRecord* FontRecordSelected();

// The font for a record: height - 3, width less its sixteenth (rounded, at least 1), the weight
// and the face name.
FontSpec FontCreate(const FontRecord& record);

// The modes of ControlFont.
inline constexpr int kFontSystem = 0;
inline constexpr int kFontScreen = 2;
// Gives a control its font. Mode 0: the system font; mode 2: the selected record's font, or the
// fixed-pitch font when none is selected. Other modes: 163 and nothing changes.
[[nodiscard]] ResultCode ControlFont(WindowHandle control, int mode);

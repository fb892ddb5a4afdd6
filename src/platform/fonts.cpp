// fonts.cpp - the font record table and the choice of a control's font.
#include "platform/fonts.h"

#include <algorithm>
#include <cstring>

#include "kernel/result_codes.h"
#include "kernel/scaled.h"

namespace {

// The table and the index of the selected record. Replacing the table drops the selection, since
// an old index could name a different record.
std::vector<FontRecord> gRecords;
uint16_t gSelected = kNone;

}  // namespace

void FontTableSet(std::vector<FontRecord> records) {
  gRecords = std::move(records);
  gSelected = kNone;
}

void FontTableSelect(uint16_t index) { gSelected = index < gRecords.size() ? index : kNone; }

// The pointer leads into the table itself, so it must not be kept across FontTableSet.
const FontRecord* FontRecordSelected() { return gSelected < gRecords.size() ? &gRecords[gSelected] : nullptr; }

FontSpec FontCreate(const FontRecord& record) {
  FontSpec spec;
  spec.height = record.height - 3;
  // Halves round away from zero: width 40 loses 3 (2.5 rounded) and gives 37, while width 4 loses
  // the minimum of 1 and gives 3.
  spec.width = record.width - static_cast<int>(std::max<int64_t>(DivRound(record.width, 16), 1));
  spec.weight = record.weight;
  // The length is bounded by the field, so a face name filling all 32 bytes without a NUL is not
  // read past its end.
  spec.face.assign(record.face, strnlen(record.face, sizeof(record.face)));
  return spec;
}

ResultCode ControlFont(WindowHandle control, int mode) {
  if (mode == 0) {
    WinSetStockFont(control, StockFont::System);
  } else if (mode == 2) {
    if (const FontRecord* record = FontRecordSelected())
      WinSetFont(control, FontCreate(*record));
    else
      WinSetStockFont(control, StockFont::Fixed);
  } else {
    return rc::kDataError;
  }
  return rc::kOk;
}

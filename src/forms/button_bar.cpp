// button_bar.cpp - laying out and creating the buttons of a button bar, and their values.
#include "forms/button_bar.h"

#include <algorithm>

#include "files/app_paths.h"
#include "files/folders.h"
#include "kernel/scaled.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "platform/fonts.h"
#include "platform/runtime_windows.h"
#include "platform/window.h"
#include "screens/screen_tables.h"

namespace {

// Turns a caption list into a grid of child controls. ButtonBar picks the number of columns and
// hands the untouched list to ButtonGrid, which takes off the value marker, resolves the sizes,
// gets one layout from ButtonLayoutFor and creates the buttons in order with rising identifiers.
// The marker goes back onto each caption as a suffix, and CreateButton reads it there and
// registers it through ButtonValue. Registered values live in the window's screen record, so that
// record must exist with attribute pairs before the buttons are made.
constexpr int kDefaultGap = 6;
constexpr int kWidthSlackDivisor = 16;   // a shrunk width keeps 1/16 of the room free
constexpr int kHeightSlackDivisor = 64;  // a shrunk height keeps 1/64 of the room free
constexpr int kCaptionExtraColumns = 5;
constexpr int kButtonRows = 2;
constexpr uint16_t kSysCompatPictures = 0x20;  // _SYSCOMPAT: a caption may name a picture file
constexpr int kNoMarker = -1;

// The marker of one item: "caption/#n" gives n and the caption; -1 otherwise.
int ItemMarker(TextRef item, TextRef& before) {
  // Without a marker `before` is left as it was, so a caption such as "Yes/No" keeps its slash and
  // whole text.
  if (StrItemCount(item, '/') < 2) return kNoMarker;
  const TextRef after = StrItem(item, '/', 2);
  if (!after.len || after[0] != '#') return kNoMarker;
  before = StrItem(item, '/', 1);
  return StrToInt(StrMid(after, 1, kNone));
}

// The full name of the first file caption + ".*" in the data folder; empty when there is none.
TextRef PictureFile(TextRef caption) {
  // An empty caption must stop here, because the pattern would be ".*" and match unrelated files.
  if (!IntVarTest(sysvar::kSysCompat, kSysCompatPictures) || !caption.len) return ""_t;
  const TextRef pattern = AppPathJoin(StrConcat(caption, ".*"_t), apppath::kData);
  if (pattern.failed() || FolderList(pattern)) return ""_t;
  // FolderList leaves its NUL-separated names on top of the accumulator, so nothing may be pushed
  // between that call and AcumTop.
  return AppPathJoin(StrItem(AcumTop(), '\0', 1), apppath::kData);
}

// Creates one button: a picture button for a picture file, an owner-drawn one registered with the
// caption's marker value, else a plain push button.
WindowHandle CreateButton(WindowHandle window, PixelPoint at, const ButtonLayout& layout, TextRef caption, uint16_t id) {
  PoolScope scope;
  TextRef shown = caption;
  const int marker = ItemMarker(caption, shown);
  shown = StrUnquote(StrTrim(shown, trim::kBoth));
  constexpr uint32_t kCommon = ws::kChild | ws::kVisible | ws::kTabStop;
  const TextRef picture = PictureFile(shown);
  uint32_t style = kCommon;
  // A picture takes precedence over a marker: the value of a picture button is not registered.
  if (picture.len) {
    style |= ws::kButtonBitmap;
    shown = picture;
  } else if (marker != kNoMarker && ButtonValue(window, id, marker) != kNoMarker) {
    // Drawn as a push button with its caption: no procedure of this system draws them otherwise.
    style |= ws::kButtonOwnerDraw;
  }
  return WinCreateControl(window, kClassButton, shown.view(), style, at.x, at.y, layout.buttonWidth,
                          layout.buttonHeight, id);
}

}  // namespace

PixelPoint ButtonLayout::position(int k) const {
  const int column = columns ? k % columns : 0;
  const int row = columns ? k / columns : 0;
  return {originX + column * (buttonWidth + gapX), originY + row * (buttonHeight + gapY)};
}

ButtonLayout ButtonLayoutFor(PixelPoint room, const GridGeometry& grid, int count, int columns, int width, int height,
                             uint16_t flags) {
  ButtonLayout layout;
  layout.flags = flags;
  layout.availWidth = room.x - grid.extraColumns;
  layout.availHeight = room.y - grid.topRows - grid.bottomRows;
  layout.count = count;
  layout.columns = std::max(columns, 1);
  // Rounded up so that a partly filled last row counts: 5 buttons in 2 columns give 3 rows.
  layout.rows = (count + layout.columns - 1) / layout.columns;
  layout.buttonWidth = width;
  layout.buttonHeight = height;
  // With 600 pixels for 4 buttons of 200, the width becomes (600 - 37) / 4 = 140.
  if (layout.availWidth < layout.buttonWidth * layout.columns) {
    layout.buttonWidth = (layout.availWidth - layout.availWidth / kWidthSlackDivisor) / layout.columns;
  }
  if (layout.rows && layout.availHeight < layout.buttonHeight * layout.rows) {
    layout.buttonHeight = (layout.availHeight - layout.availHeight / kHeightSlackDivisor) / layout.rows;
  }
  layout.gapX = kDefaultGap;
  layout.gapY = kDefaultGap;
  if (flags & buttonflag::kSpreadColumns) {
    const int used = std::min(layout.availWidth, layout.columns * layout.buttonWidth);
    // The leftover is divided by the columns, not by the spaces between them, since half a gap
    // lies at either edge: 600 - 4 * 140 = 40 gives gaps of 10 and a first button 5 pixels in.
    layout.gapX = static_cast<int>(DivRound(layout.availWidth - used, layout.columns));
  }
  if ((flags & buttonflag::kSpreadRows) && layout.rows) {
    const int used = std::min(layout.availHeight, layout.rows * layout.buttonHeight);
    layout.gapY = static_cast<int>(DivRound(layout.availHeight - used, layout.rows));
  }
  layout.originX = layout.gapX / 2 + ((flags & buttonflag::kNoLeftMargin) ? 0 : grid.extraColumns);
  layout.originY = layout.gapY / 2 + grid.topRows;
  return layout;
}

int ButtonValueMarker(TextRef& list) {
  TextRef before;
  if (StrItemCount(list, ',') == 1) {
    const int n = ItemMarker(list, before);
    if (n != kNoMarker) list = before;
    return n;
  }
  // In a longer list only a first item that is nothing but a marker counts: "/#2,Aceptar,Cancelar"
  // gives 2 and leaves "Aceptar,Cancelar".
  if (!list.len || list[0] != '/') return kNoMarker;
  const int n = ItemMarker(StrItem(list, ',', 1), before);
  if (n == kNoMarker || before.len) return kNoMarker;
  list = StrAfterItem(list, ',');
  return n;
}

int ButtonValue(WindowHandle window, uint16_t id, int value) {
  const uint16_t record = ScreenWindowOf(window);
  if (record == kNone) return kNoMarker;
  // The screen tables work on the selected window, so the selection is switched for the lookup and
  // put back before returning.
  const uint16_t before = ScreenCounts().currentWindow;
  ScreenWindowSelect(record);
  const ScreenRecord* screen = ScreenCurrent();
  int answer = kNoMarker;
  if (screen && screen->attrCount) {
    // Two parallel arrays: the identifier at one index of `attrs` has its value at the same index
    // of `attrsEnd`. Identifier 0 marks a free pair.
    uint16_t* ids = screen->attrs;
    uint16_t* values = screen->attrsEnd;
    uint16_t* pair = std::find(ids, ids + screen->attrCount, id);
    // A free pair is sought only when the identifier has none yet, so registering again overwrites
    // the old value instead of using a second pair.
    if (pair == ids + screen->attrCount && value != kNoMarker) pair = std::find(ids, ids + screen->attrCount, 0);
    if (pair != ids + screen->attrCount) {
      const size_t at = static_cast<size_t>(pair - ids);
      if (value != kNoMarker) {
        *pair = id;
        values[at] = static_cast<uint16_t>(value);
      }
      answer = value != kNoMarker || *pair == id ? values[at] : kNoMarker;
    }
  }
  if (before != kNone) ScreenWindowSelect(before);
  return answer;
}

ResultCode ButtonGrid(WindowHandle window, int columns, int width, int height, TextRef captions, uint16_t firstId,
                      uint16_t flags) {
  PoolScope scope;
  TextRef list = captions;
  const int marker = ButtonValueMarker(list);
  // The suffix belongs to the outer scope because every caption uses it, while the texts of each
  // button are released at the end of its turn. A caption with its own marker keeps that one:
  // "A/#1" becomes "A/#1/#2", and ItemMarker reads the part after the first slash.
  const TextRef suffix = marker == kNoMarker ? ""_t : StrFormat(16, "/#%d", marker);
  const int count = StrItemCount(list, ',');
  if (!count || columns < 1) return rc::kDataError;
  // Measured after the marker was removed, so a list marker doesn't widen the buttons.
  if (width < 0) width = ColumnsWidth(StrItemWidth(list, ',', 0) + kCaptionExtraColumns);
  if (height < 0) height = RowsHeight(kButtonRows);
  const ButtonLayout layout = ButtonLayoutFor(WinWorkArea(window), GridGet(), count, columns, width, height, flags);
  for (int k = 0; k < count; ++k) {
    const PoolScope itemScope;
    const TextRef caption = StrConcat(StrItem(list, ',', static_cast<uint16_t>(k + 1)), suffix);
    const WindowHandle button =
        CreateButton(window, layout.position(k), layout, caption, static_cast<uint16_t>(firstId + k));
    // Stops at the first failure; buttons already created stay in the window.
    if (button == kNoWindow) return rc::kOpenError;
    (void)ControlFont(button, kFontSystem);
  }
  return 0;
}

ResultCode ButtonBar(WindowHandle window, TextRef captions, uint16_t firstId, uint16_t flags) {
  // Must come before the kOneRow test, because 0xFF has that bit set and would otherwise give a
  // single row.
  if (flags == buttonflag::kBarDefault) flags = buttonflag::kSpreadRows | buttonflag::kSpreadColumns;
  TextRef list = captions;
  (void)ButtonValueMarker(list);
  // Counted without the marker item, so "/#2,Aceptar,Cancelar" gets 2 columns. ButtonGrid still
  // receives the full `captions`, as it reads the marker itself.
  const int columns = (flags & buttonflag::kOneRow) ? std::max<int>(StrItemCount(list, ','), 1) : 1;
  return ButtonGrid(window, columns, -1, -1, captions, firstId, flags);
}

// list_views.cpp - making, filling and reading the designers' list views.
#include "designers/list_views.h"

#include <array>

#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "platform/fonts.h"
#include "platform/list_view_look.h"

namespace {

// Manages the designers' list views through a table of window handles by index. Making a view
// drops the earlier one of its index, stores the new handle and then adds the columns; cells and
// selection are reached through ListViewOf, which checks the handle each time. Chosen keys go to
// the parent window as commands instead of to the list.
constexpr RgbColour kText = 0x000000;
constexpr RgbColour kBackground = 0xE0E0FF;  // red 224, green 224, blue 255
constexpr int kListChrome = 22;               // borders and the vertical scroll bar

std::array<WindowHandle, kListViewCount> gViews{};

intptr_t ListViewKeyProc(const WindowMessage& message) {
  if (message.code == wm::kKeyDown &&
      (message.wParam == vk::kReturn || message.wParam == vk::kEscape || message.wParam == vk::kDelete)) {
    // Control id in the low 16 bits, notification in the next 16: list view 1 (3201, 0x0C81) sends
    // 0x04000C81.
    const uint64_t command = WinControlId(message.window) | (uint64_t{kListKeyNotification} << 16);
    WinSend(WinParent(message.window), wm::kCommand, command, static_cast<int64_t>(message.wParam));
    return 1;
  }
  return WinDefaultProc(message);
}

bool ReadsAsNumber(TextRef caption) {
  const TextRef trimmed = StrTrim(caption, trim::kBoth);
  // The length test keeps a blank caption from counting as a number. " 12 " passes once trimmed,
  // "1.5" does not because of the point.
  return trimmed.len > 0 && StrAllIn(trimmed, "0123456789"_t);
}

}  // namespace

WindowHandle ListViewMake(WindowHandle window, uint16_t index, PixelRect rect, TextRef captions) {
  if (index >= kListViewCount) return kNoWindow;
  ListViewDrop(index);
  const uint32_t style = ws::kChild | ws::kVisible | ws::kBorder | ws::kTabStop;
  const WindowHandle view = WinCreateControl(window, kClassListView, "", style, rect.x, rect.y, rect.width,
                                             rect.height, static_cast<uint16_t>(kListViewFirstId + index));
  if (view == kNoWindow) return kNoWindow;
  gViews[index] = view;
  WinSetProc(view, ListViewKeyProc);
  ListViewSetLook(view, kText, kBackground, true);
  (void)ControlFont(view, 2);
  PoolScope scope;
  const uint16_t count = StrItemCount(captions, ',');
  int totalLength = 0;
  for (uint16_t n = 1; n <= count; ++n) totalLength += StrItem(captions, ',', n).len;
  const int usable = rect.width - kListChrome;
  for (uint16_t n = 1; n <= count; ++n) {
    const TextRef caption = StrItem(captions, ',', n);
    // Multiplying before dividing keeps the proportion in whole numbers. A list 322 wide has 300
    // usable, so "Name,Type,12" (10 characters) gives 120, 120 and 60. Remainders are dropped, so
    // the columns never add up to more than a non-negative usable width. The test avoids dividing
    // by zero when the captions are all empty.
    const int width = totalLength > 0 ? caption.len * usable / totalLength : 0;
    ListViewColumnAdd(view, caption.view(), width, ReadsAsNumber(caption));
  }
  return view;
}

WindowHandle ListViewOf(uint16_t index) {
  // A stored handle can outlive its window, for instance when the parent's controls are destroyed,
  // so it is checked before use.
  if (index >= kListViewCount || !WinExists(gViews[index])) return kNoWindow;
  return gViews[index];
}

void ListViewDrop(uint16_t index) {
  if (WindowHandle view = ListViewOf(index)) WinDestroy(view);
  // The handle is cleared even if the window was already gone. The index is tested again because
  // ListViewOf answers a bad index and a missing view alike.
  if (index < kListViewCount) gViews[index] = kNoWindow;
}

ResultCode ListViewSetCell(uint16_t index, uint16_t row, uint16_t column, TextRef text) {
  const WindowHandle view = ListViewOf(index);
  if (view == kNoWindow) return rc::kDataError;
  if (text.failed()) return text.code();
  ListViewCellSet(view, row, column, text.view());
  return rc::kOk;
}

uint16_t ListViewSelection(uint16_t index) {
  const int row = ListViewSelected(ListViewOf(index));
  // Row 0 is a real selection; only a negative row becomes kListViewNoRow.
  return row < 0 ? kListViewNoRow : static_cast<uint16_t>(row);
}

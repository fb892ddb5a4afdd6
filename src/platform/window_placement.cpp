// window_placement.cpp - where runtime windows go: work area, frames, centring, anchoring, fitting.
#include <algorithm>

#include "kernel/value_arrays.h"
#include "platform/grid.h"
#include "platform/runtime_windows.h"

namespace {

constexpr uint16_t kScrStatVar = 21;  // _SCRSTAT
constexpr uint16_t kWMaxRowVar = 40;  // _WMAXROW
constexpr int kScrollBarRoom = 24;

// Content of (cx, cy) pixels in a window of (w, h): which scroll bars it needs and their ranges.
void ShowScrollBars(WindowHandle window, PixelPoint requested, PixelPoint fitted) {
  const CellExtent cell = CellSize();
  PixelPoint content = requested;
  // A bar on one axis takes room from the other, which may then need a bar too. With cells of 8 by
  // 16, a request of 1000x600 fitted to 900x595 is too wide, so the height becomes 624; that
  // exceeds 611, so the width becomes 1024. Both sums start from the requested size, so the second
  // pass does not add the room twice.
  for (int tolerance : {cell.width / 2, int{cell.width}}) {
    if (content.x > fitted.x + tolerance) content.y = requested.y + kScrollBarRoom;
    if (content.y > fitted.y + cell.height) content.x = requested.x + kScrollBarRoom;
  }
  if (content.x > fitted.x + cell.width) {
    WinScrollRangeSet(window, 0, 0, content.x - fitted.x);
    WinScrollBarShow(window, 0, true);
  }
  // The range is the part of the content that does not fit: 624 in 595 gives 0 to 29.
  if (content.y > fitted.y + cell.height / 2) {
    WinScrollRangeSet(window, 1, 0, content.y - fitted.y);
    WinScrollBarShow(window, 1, true);
  }
}

}  // namespace

PixelPoint WinWorkArea(WindowHandle window) {
  return window == kNoWindow ? ScreenWorkArea() : WinClientSize(window);
}

PixelPoint WinFrameSize(int clientWidth, int clientHeight, bool menu) {
  const PixelPoint extra = WinFrameExtra(menu);
  return {clientWidth + extra.x, clientHeight + extra.y};
}

// Something larger than the work area starts at 0 instead of a negative position, so its top left
// corner stays in view.
PixelPoint WinCentre(int width, int height) {
  const PixelPoint area = WinWorkArea(kNoWindow);
  return {std::max(0, (area.x - width) / 2), std::max(0, (area.y - height) / 2)};
}

PixelPoint WinKeepOnScreen(PixelPoint position, int width, int height) {
  const PixelPoint kept = ClampPosition(position, {width, height}, WinWorkArea(kNoWindow));
  return {std::max(kept.x, 0), std::max(kept.y, 0)};
}

// With flag 64 the anchor is the top right corner of the focused control. Without the flag, a top
// window or a focused control, it is derived from the top window's corner or from a centred
// default window.
PixelPoint WinAnchor(int flags) {
  const WindowHandle current = WinTop();
  if ((flags & 64) && current != kNoWindow) {
    if (const WindowHandle control = WinFocusedChild(current); control != kNoWindow) {
      const PixelRect rect = WinRect(control);
      // A control's rectangle is relative to its parent's client area and must be converted before
      // it is compared with the window's screen position below.
      PixelPoint anchor = WinClientToScreen(WinParent(control), {rect.x + rect.width, rect.y});
      // A nonzero value limits how far down the anchor may lie: 25 rows of 16 pixels keep it
      // within 400 pixels of the window's top.
      if (const int maxRows = IntVarGet(kWMaxRowVar))
        anchor.y = std::min(anchor.y, WinRect(current).y + maxRows * CellSize().height);
      return anchor;
    }
  }
  PixelPoint base;
  if (current != kNoWindow) {
    const PixelRect rect = WinRect(current);
    base = {rect.x, rect.y};
  } else {
    // The screen runtime's default window: the default grid in the current cell size.
    const PixelPoint client = GridPixelSize(-1, -1, GridGet(), CellSize());
    const PixelPoint outer = WinFrameSize(client.x, client.y, false);
    base = WinCentre(outer.x, outer.y);
  }
  if (current != kNoWindow || IntVarTest(kScrStatVar, 8)) base = {base.x + 100, base.y + 60};
  return base;
}

// Some arguments are special values. A width of 0xFFFF keeps the current client size and ignores
// the height; an x of 0 centres the window and ignores y; an x of 0xFFFF keeps the present
// position, moved onto the screen if needed.
void WinPlace(int x, int y, int width, int height) {
  const WindowHandle window = WinTop();
  if (window == kNoWindow) return;
  if (width == 0xFFFF) {
    const PixelPoint client = WinClientSize(window);
    const PixelPoint outer = WinFrameSize(client.x, client.y, false);
    width = outer.x;
    height = outer.y;
  }
  PixelPoint position{x, y};
  if (x == 0) {
    position = WinCentre(width, height);
  } else if (x == 0xFFFF) {
    const PixelRect rect = WinRect(window);
    position = WinKeepOnScreen({rect.x, rect.y}, width, height);
  }
  // The position above is worked out from the size asked for, while the window itself gets the
  // fitted size; scroll bars make up for the difference.
  const PixelPoint requested{width, height};
  const PixelPoint fitted = CascadePosition(requested, WinWorkArea(kNoWindow));
  ShowScrollBars(window, requested, fitted);
  WinMove(window, position.x, position.y, fitted.x, fitted.y);
  WinRaise(window);
}

// screen_scroll.cpp - scrolling a screen window's contents, and where the current field ends on screen.
#include <algorithm>
#include <unordered_map>

#include "kernel/sys_var_numbers.h"
#include "kernel/value_arrays.h"
#include "platform/grid.h"
#include "platform/runtime_windows.h"
#include "screens/screen_controls.h"
#include "screens/screen_keys.h"

namespace {

constexpr int kLineStep = 2;

// How far each window's contents are scrolled now (horizontal, vertical).
std::unordered_map<WindowHandle, PixelPoint>& Scrolled() {
  static std::unordered_map<WindowHandle, PixelPoint> scrolled;
  return scrolled;
}

// The y coordinate takes the low 16 bits and x the high 16. Casting through uint16_t stops a
// negative y from spreading its sign bits into the x half: x 3, y -1 gives 0x0003FFFF.
uint32_t Packed(PixelPoint corner) {
  return static_cast<uint16_t>(corner.y) | (uint32_t{static_cast<uint16_t>(corner.x)} << 16);
}

}  // namespace

void ScreenScroll(WindowHandle window, int bar, int request, int position) {
  if (!WinExists(window) || bar < 0 || bar > 1) return;
  const CellExtent cell = CellSize();
  const PixelPoint client = WinClientSize(window);
  const int page = bar == 1 ? client.y / std::max<int>(cell.height, 1) : client.x / std::max<int>(cell.width, 1);
  const PixelPoint range = WinScrollRange(window, bar);
  // The first scroll of a window creates its entry here; the reference lets the new position be
  // written straight back into the map.
  PixelPoint& scrolled = Scrolled()[window];
  int& now = bar == 1 ? scrolled.y : scrolled.x;
  int wanted = now;
  switch (request) {
    case scrollreq::kLineBack: wanted = now - kLineStep; break;
    case scrollreq::kLineForward: wanted = now + kLineStep; break;
    case scrollreq::kPageBack: wanted = now - page; break;
    case scrollreq::kPageForward: wanted = now + page; break;
    case scrollreq::kThumb: wanted = position; break;
    case scrollreq::kTop: wanted = range.x; break;
    case scrollreq::kBottom: wanted = range.y; break;
    default: return;
  }
  // std::clamp needs an upper bound not below the lower one, hence the inner max for an inverted
  // range. With range 0 to 100 and position 99, a line forward wants 101 and gets 100, so the
  // children move by 1.
  wanted = std::clamp(wanted, range.x, std::max(range.x, range.y));
  const int delta = wanted - now;
  now = wanted;
  if (delta) {
    // Children move against the scroll: going from 10 to 30 puts a child at y 50 to y 30.
    for (WindowHandle child : WinChildren(window)) {
      const PixelRect rect = WinRect(child);
      WinMove(child, rect.x - (bar == 0 ? delta : 0), rect.y - (bar == 1 ? delta : 0), rect.width, rect.height);
    }
    WinRepaint(window);
  }
  if (WinScrollPos(window, bar) != wanted) WinScrollPosSet(window, bar, wanted);
}

// Called when the window is destroyed, so a later window given the same handle does not start from
// the old offset.
void ScreenScrollForget(WindowHandle window) { Scrolled().erase(window); }

uint32_t ScreenCaretRect() {
  // A negative field number becomes 0 first; cast directly, -1 would turn into 65535.
  const WindowHandle control = ScreenFieldControl(static_cast<uint16_t>(std::max<int16_t>(IntVarGet(sysvar::kCurEdFld), 0)));
  if (IntVarGet(sysvar::kLastKey) == keycode::kNone || control == kNoWindow) return Packed(WinAnchor(0));
  const PixelRect rect = WinRect(control);
  return Packed(WinClientToScreen(WinParent(control), {rect.x + rect.width, rect.y + rect.height}));
}

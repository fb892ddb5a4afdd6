// runtime_windows.cpp - the registry of runtime windows, their stacking order, texts and message loops.
#include "platform/runtime_windows.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

struct WinRecord {
  WindowHandle window = kNoWindow;
  uint16_t value = 0;
  uint16_t showState = 0;
};

// A window keeps its record number while it is registered; only the numbers in `order` move. Each
// number stands there at most once.
struct Registry {
  std::array<WinRecord, kWinRecords> records{};
  std::vector<uint16_t> order;  // record numbers; the back is the current window
};

Registry gRegistry;

WinRecord* Current() {
  return gRegistry.order.empty() ? nullptr : &gRegistry.records[gRegistry.order.back()];
}

void OrderRemove(uint16_t record) {
  auto& order = gRegistry.order;
  order.erase(std::remove(order.begin(), order.end(), record), order.end());
}

}  // namespace

WindowHandle WinCreate(TextRef className, TextRef title, uint32_t style, int x, int y, int width, int height,
                       WindowProc proc) {
  const std::string name(className.view());
  // The procedure is registered with the class on the first use of its name; a failure here
  // returns before the owner has been disabled.
  if (!WinClassKnown(name) && !WinClassRegister(name, proc)) return kNoWindow;
  // Read before the new window is registered, since from then on WinTop answers the new one.
  const WindowHandle owner = WinTop();
  const bool modal = style & ws::kModal;
  // A modal window blocks the window below it. The owner is enabled again if creation fails, or by
  // WinClose through WinActivate once it is current again.
  if (modal) WinEnable(owner, false);
  const PixelPoint area = WinWorkArea(kNoWindow);
  // 0xFFFF asks for two thirds of the work area: 1200 pixels across give a width of 800.
  if (width == 0xFFFF) width = area.x * 2 / 3;
  if (height == 0xFFFF) height = area.y * 2 / 3;
  const WindowHandle window = WinCreateWindow(name, title.view(), style, x, y, width, height, owner, proc);
  if (window == kNoWindow) {
    if (modal) WinEnable(owner, true);
    return kNoWindow;
  }
  WinRegister(window, 0xFFFF);
  return window;
}

// Makes the window current. One already registered keeps its record and show state, takes the new
// value and moves to the back of the order; with no record free, nothing changes.
void WinRegister(WindowHandle window, uint16_t value) {
  if (window == kNoWindow) return;
  uint16_t record = WinFind(window);
  if (record >= kWinRecords) {
    auto free = std::find_if(gRegistry.records.begin(), gRegistry.records.end(),
                             [](const WinRecord& r) { return r.window == kNoWindow; });
    if (free == gRegistry.records.end()) return;
    record = static_cast<uint16_t>(free - gRegistry.records.begin());
    *free = WinRecord{window, value, 0};
  }
  gRegistry.records[record].value = value;
  OrderRemove(record);
  gRegistry.order.push_back(record);
}

uint16_t WinFind(WindowHandle window) {
  // Free records hold kNoWindow, so searching for it would find one of them. kWinRecords, one past
  // the last index, means not found.
  if (window == kNoWindow) return kWinRecords;
  for (uint16_t i = 0; i < kWinRecords; ++i)
    if (gRegistry.records[i].window == window) return i;
  return kWinRecords;
}

WindowHandle WinTop() {
  const WinRecord* current = Current();
  return current ? current->window : kNoWindow;
}

uint16_t WinValue(WindowHandle window) {
  const uint16_t record = WinFind(window);
  return record < kWinRecords ? gRegistry.records[record].value : 0xFFFF;
}

// Windows normally close in stacking order; one closed out of order leaves the order, wherever it
// stands, so that the windows above it keep their records.
bool WinClose(WindowHandle window) {
  const uint16_t record = WinFind(window);
  if (record < kWinRecords) {
    gRegistry.records[record] = WinRecord{};
    OrderRemove(record);
    // The window now current may have been disabled by a modal one, so it is enabled as well as
    // focused. The answer is true once no registered window remains.
    if (!gRegistry.order.empty()) WinActivate(WinTop());
  }
  return gRegistry.order.empty();
}

void WinShow(uint16_t mode) {
  WinRecord* current = Current();
  if (!current) return;
  // Only 0xFFFF and 2 show the window at once. Mode 1 clears the remembered state and other modes
  // are stored in it, for a later 0xFFFF to choose between maximised and normal.
  switch (mode) {
    case 0xFFFF:
      WinShowWindow(current->window, current->showState == kShowMaximised ? ShowMode::Maximised : ShowMode::Normal);
      WinRepaint(current->window);
      break;
    case 2: WinShowWindow(current->window, ShowMode::Normal); break;
    case 1: current->showState = 0; break;
    default: current->showState = mode; break;
  }
}

void WinActivate(WindowHandle window) {
  if (window == kNoWindow) return;
  // Enabled first, because a disabled widget cannot take the focus.
  WinEnable(window, true);
  WinFocus(window);
}

// Runs until a quit, or until `window` is no longer the current one; kNoWindow runs until no
// window is left. WinShow acts on the current window, so `window` should be on top when this is
// called.
void WinRun(WindowHandle window) {
  WinShow(0xFFFF);
  bool quit = false;
  while (!quit && WinTop() != kNoWindow && (window == kNoWindow || WinTop() == window)) quit = PumpDispatch(true);
  PumpDispatch(false);
}

bool WinPump(WindowHandle) {
  const bool quit = PumpDispatch(false);
  return quit || WinTop() == kNoWindow;
}

void WinQuit(WindowHandle) { PumpPostQuit(); }

TextRef WinGetText(WindowHandle window, uint16_t maximum) {
  if (!WinExists(window)) return TextRef::Fail(rc::kDataError);
  // 0xFFFF stands for the default limit of 383 bytes; longer texts are cut at the limit.
  if (maximum == 0xFFFF) maximum = 383;
  // The mark is taken before anything is allocated, and both later exits hand it to AcumKeep
  // together with their result.
  const uint16_t m = AcumMark();
  const std::string text = WinTextGet(window);
  const uint16_t length = static_cast<uint16_t>(std::min<size_t>(text.size(), maximum));
  char* bytes = AcumNew(length);
  if (!bytes) return AcumKeep(m, TextRef::Fail(rc::kOutOfMemory));
  std::copy_n(text.data(), length, bytes);
  return AcumKeep(m, TextRef(bytes, length));
}

void WinSetText(WindowHandle window, TextRef text) { WinTextSet(window, text.view()); }

void WinDestroyControls(WindowHandle window) {
  // The list is fetched again after each destruction, so a handle that went away with an earlier
  // control is never used.
  for (std::vector<WindowHandle> children = WinChildren(window); !children.empty(); children = WinChildren(window))
    WinDestroy(children.front());
}

PixelPoint CursorPosition() {
  const PixelPoint mouse = MousePosition();
  // Coordinates are narrowed to 16 signed bits: 40000 would come out as -25536.
  return {static_cast<int16_t>(mouse.x), static_cast<int16_t>(mouse.y)};
}

// `type` is also an output: an editable 'P' field comes back as 'A' with the password style. 'L'
// is right-aligned in every case, 'N' and the digits 1 to 9 only when the field can be edited.
uint32_t FieldEditStyle(char& type, bool editable, bool readOnly) {
  uint32_t style = ws::kChild | ws::kVisible | ws::kTabStop | ws::kEditAutoHScroll;
  if (type == 'L') style |= ws::kEditRight;
  if (!editable || readOnly) {
    style |= ws::kEditReadOnly;
  } else if (type == 'P') {
    type = 'A';
    style |= ws::kEditPassword;
  } else if (std::string_view("NL123456789").find(type) != std::string_view::npos) {
    style |= ws::kEditRight;
  }
  return style;
}

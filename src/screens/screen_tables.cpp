// screen_tables.cpp - screens and windows in value arrays 4 and 5: adding, selecting, closing.
#include "screens/screen_tables.h"

#include <algorithm>
#include <cstring>

#include "definitions/dictionary.h"
#include "kernel/memory.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/value_arrays.h"
#include "screens/screen_runtime.h"

namespace {

// The current numbers; the counts are the arrays' own.
uint16_t gCurrentScreen = 0;
// 0 is both the first window and the value with no windows, so a lookup in the array has to tell
// them apart.
uint16_t gCurrentWindow = 0;

constexpr char kBlank = ' ';

uint16_t ScreenTotal() { return ArrayInfo(varray::kScreens, 0); }
uint16_t WindowTotal() { return ArrayInfo(varray::kWindows, 0); }

ScreenRecord* ScreenAt(uint16_t n) { return static_cast<ScreenRecord*>(ArrayGet(varray::kScreens, n)); }

ScreenTableCounts CountsReader() { return ScreenCounts(); }

// File 0 and a file without a dictionary record both give 0, which leaves the window's record
// buffers empty.
uint16_t MainRecordLength(uint8_t file) {
  DictFileRec record;
  return file && DictFileRecord(file, record) ? record.recordLength : 0;
}

// Frees screen n and moves the later screens (and the windows showing them) down.
void ScreenRemove(uint16_t n) {
  // The block goes first, because the only pointer to it is in the element removed next.
  if (ScreenRecord* screen = ScreenAt(n)) (void)MemFree(owner::kScreens, screen->block);
  (void)ArrayRemove(varray::kScreens, n);
  // Windows hold screen numbers, so those above n must follow the shift: after removing screen 1,
  // windows showing 0, 2 and 3 show 0, 1 and 2.
  for (uint16_t w = 0; w < WindowTotal(); ++w)
    if (ScreenWindowRec* window = ScreenWindowAt(w); window->screen > n) --window->screen;
  if (gCurrentScreen > n || gCurrentScreen >= ScreenTotal()) gCurrentScreen = gCurrentScreen ? gCurrentScreen - 1 : 0;
}

}  // namespace

ScreenTableCounts ScreenCounts() {
  return {gCurrentScreen, ScreenTotal(), gCurrentWindow, WindowTotal()};
}

// The number stays 0 when the table is empty, so it is checked against the count.
ScreenRecord* ScreenCurrent() { return gCurrentScreen < ScreenTotal() ? ScreenAt(gCurrentScreen) : nullptr; }

ScreenWindowRec* ScreenWindowAt(uint16_t n) {
  return static_cast<ScreenWindowRec*>(ArrayGet(varray::kWindows, n));
}

ScreenWindowRec* ScreenWindowCurrent() { return ScreenWindowAt(gCurrentWindow); }

uint16_t ScreenWindowOf(WindowHandle window) {
  // A record not yet tied to a window holds kNoWindow too, and would match in the search below.
  if (window == kNoWindow) return kNone;
  for (uint16_t n = 0; n < WindowTotal(); ++n)
    if (ScreenWindowAt(n)->window == window) return n;
  return kNone;
}

ResultCode ScreenTableAdd(const ScreenRecord& record) {
  MemReportScreenReader(CountsReader);
  const uint16_t n = ScreenTotal();
  // Setting the element just past the end appends it. The current screen and _KEYMAP change only
  // once this has succeeded.
  if (!ArraySet(varray::kScreens, n, &record, sizeof record)) return rc::kStructMemError;
  gCurrentScreen = n;
  (void)IntVarSet(sysvar::kKeyMap, record.keyMap);
  return rc::kOk;
}

ResultCode ScreenWindowCreate() {
  ScreenRecord* screen = ScreenCurrent();
  if (!screen) return rc::kScreenStructErr;
  ScreenWindowRec window;
  window.screen = gCurrentScreen;
  window.mainFile = screen->mainFile;
  window.cell = CellSize();
  window.index = static_cast<uint16_t>(std::max<int>(1, ScreenParamInt(screen->paramText(), kParamIndex)));
  window.recordLength = MainRecordLength(screen->mainFile);
  // One block holds two copies of the field texts and two of the file record. With bufferSize 100
  // and recordLength 60 it is 320 bytes, the parts starting at 0, 100, 200 and 260.
  const uint32_t bufferBytes = 2u * screen->bufferSize + 2u * window.recordLength;
  window.buffer = MemAlloc(owner::kScreens, std::max<uint32_t>(bufferBytes, 1));
  if (!window.buffer) return rc::kOutOfMemory;
  std::memset(window.buffer, kBlank, bufferBytes);
  window.values = window.buffer;
  window.previous = window.values + screen->bufferSize;
  window.record = window.previous + screen->bufferSize;
  window.recordPrevious = window.record + window.recordLength;
  const uint16_t n = WindowTotal();
  // No record owns the block if the array refuses the element, so it is freed here; the user count
  // and the current window are still untouched.
  if (!ArraySet(varray::kWindows, n, &window, sizeof window)) {
    (void)MemFree(owner::kScreens, window.buffer);
    return rc::kStructMemError;
  }
  ++screen->users;
  gCurrentWindow = n;
  return rc::kOk;
}

ResultCode ScreenWindowClose(int which) {
  const uint16_t n = which < 0 ? gCurrentWindow : static_cast<uint16_t>(which);
  // The range check is on the int, since the cast would turn 65536 into window 0.
  ScreenWindowRec* window = which > 0xFFFF ? nullptr : ScreenWindowAt(n);
  if (!window) return rc::kScreenStructErr;
  // Copied now, because the record is gone after the removal below.
  const uint16_t screenNumber = window->screen;
  (void)MemFree(owner::kScreens, window->buffer);
  (void)ArrayRemove(varray::kWindows, n);
  // With window 2 current, closing window 0 makes it 1. Closing the current window keeps the
  // number, which then names the next window, unless it was the last: then the one before becomes
  // current.
  if (gCurrentWindow > n || (gCurrentWindow >= WindowTotal() && gCurrentWindow > 0)) --gCurrentWindow;
  if (ScreenRecord* screen = ScreenAt(screenNumber); screen && screen->users > 0 && --screen->users == 0)
    ScreenRemove(screenNumber);
  // Read only after ScreenRemove, which may have renumbered the window's screen.
  if (ScreenWindowRec* current = ScreenWindowCurrent()) gCurrentScreen = current->screen;
  return rc::kOk;
}

uint16_t ScreenWindowSelect(int which) {
  const uint16_t n = which < 0 ? gCurrentWindow : static_cast<uint16_t>(which);
  ScreenWindowRec* window = which > 0xFFFF ? nullptr : ScreenWindowAt(n);
  // An unknown number leaves the selection as it was.
  if (!window) return ScreenWindowCurrent() ? gCurrentWindow : kNone;
  gCurrentWindow = n;
  gCurrentScreen = window->screen;
  if (ScreenRecord* screen = ScreenCurrent()) (void)IntVarSet(sysvar::kKeyMap, screen->keyMap);
  return gCurrentWindow;
}

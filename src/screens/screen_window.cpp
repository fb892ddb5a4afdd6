// screen_window.cpp - opening the screen window, creating its field controls and labels.
#include <algorithm>

#include "format/field_value.h"
#include "kernel/env_table.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "platform/edit_selection.h"
#include "platform/fonts.h"
#include "platform/grid.h"
#include "platform/runtime_windows.h"
#include "screens/screen_controls.h"
#include "screens/screen_procs.h"
#include "screens/screen_runtime.h"

namespace {

constexpr uint16_t kWindowKindNoActivate = 11;
constexpr uint16_t kKindsOnTop = 6;            // kinds with bit 2 or 4: controls on top, no indent
constexpr uint16_t kSetWinQueueOnly = 1;
constexpr uint16_t kSetWinQueue = 38;
constexpr uint16_t kCompatOwnProcs = 0x200;    // _COMPAT: controls keep their own procedures
constexpr uint16_t kAuxStatCheckBoxes = 0x10;
constexpr int kCheckBoxCells = 4;
constexpr int kMinEditWidth = 15;
constexpr int kFontScreen = 2;

// Window styles of the four style classes.
constexpr uint32_t kStyleClass[4] = {
    ws::kPopup | ws::kCaption | ws::kSysMenu,
    ws::kPopup | ws::kCaption | ws::kSysMenu | ws::kModal,
    ws::kPopup | ws::kCaption | ws::kSysMenu | ws::kModal,
    ws::kPopup | ws::kBorder,
};

bool IsCheckBox(const ScreenFieldDesc& field) {
  return field.type == 'L' && IntVarTest(sysvar::kAuxStat, kAuxStatCheckBoxes);
}

// The text a control starts with: the field's value as shown.
TextRef ShownValue(const ScreenWindowRec& window, const ScreenFieldDesc& field) {
  // A value that cannot be formatted gives an empty control instead of stopping the window. Type
  // 'F' keeps its trailing blanks; other types lose them.
  const TextRef shown = FieldDisplay(field.type, TextRef(window.values + field.offset, field.size), field.inputLength);
  if (shown.failed()) return ""_t;
  return field.type == 'F' ? shown : StrTrim(shown, trim::kRight);
}

// The check box's caption: the logical value 1 as shown when checked, else nothing.
TextRef CheckBoxCaption(bool checked) { return checked ? FieldDisplay('L', "1"_t, 1) : ""_t; }

// Makes the control of field n, counted from 1, and returns kNoWindow when it cannot be created.
// The control's id is n + kFieldIdOffset; ScreenFieldControl and ScreenControlShow find it again
// by the same sum, so the three must change together.
WindowHandle CreateFieldControl(const ScreenWindowRec& window, const ScreenFieldDesc& field, uint16_t n) {
  PoolScope scope;
  const CellExtent cell = CellSize();
  int x = ColumnX(field.column);
  const int y = RowY(field.row);
  // Without bit 2 or 4 in the kind, the control starts a quarter of a cell further left, and at
  // least one pixel: a cell 8 wide gives 2, a cell 3 wide gives 0, raised to 1.
  if (!(window.kind & kKindsOnTop)) x -= std::max(cell.width / 4, 1);
  const uint16_t id = static_cast<uint16_t>(n + kFieldIdOffset);
  const uint32_t common = ws::kChild | ws::kVisible | ws::kTabStop;
  WindowHandle control;
  WindowProc proc;
  if (IsCheckBox(field)) {
    // Any value whose number is not zero counts as checked. The caption and the button's state
    // both come from this one flag, so they agree from the start.
    const bool checked = StrToInt(TextRef(window.values + field.offset, field.size)) != 0;
    control = WinCreateControl(window.window, kClassButton, CheckBoxCaption(checked).view(), common | ws::kButtonCheckBox,
                               x, y, kCheckBoxCells * cell.width, cell.height, id);
    ButtonSetChecked(control, checked);
    proc = ScreenCheckBoxProc;
  } else {
    char type = field.type;
    const uint32_t style = FieldEditStyle(type, field.order != order::kNotEditable, false);
    // The width is counted in grid cells but has a floor in pixels: one cell of 8 pixels would
    // give 8 and becomes 15, while five cells give 40 and stay so.
    control = WinCreateControl(window.window, kClassEdit, ShownValue(window, field).view(), style, x, y,
                               std::max(field.width * cell.width, kMinEditWidth), cell.height, id);
    EditLimitSet(control, field.inputLength);
    proc = ScreenEditProc;
  }
  if (control == kNoWindow) return control;
  (void)ControlFont(control, kFontScreen);
  // What WinSetProc hands back goes to ScreenProcKeep together with the control. With the _COMPAT
  // bit set neither call is made and the control stays with the procedure it was created with.
  if (!IntVarTest(sysvar::kCompat, kCompatOwnProcs)) ScreenProcKeep(control, WinSetProc(control, proc));
  if (window.kind & kKindsOnTop) WinRaise(control);
  return control;
}

}  // namespace

ScreenWindowOpened ScreenWindowOpen(uint16_t kind, uint16_t colourSet, TextRef title, WindowHandle owner, int column,
                                    int row, WindowProc proc) {
  (void)colourSet;  // the window layer draws in the system's colours
  (void)owner;      // the current runtime window owns the new one
  // The kind is checked before WindowKindInfo is asked for it, and before anything is created.
  if (kind >= kScreenWindowKinds) return {rc::kDataError, kNoWindow};
  ScreenWindowRec* record = ScreenWindowCurrent();
  // The current window record must exist before this call, which only fills it in.
  if (!record) return {rc::kScreenStructErr, kNoWindow};
  PoolScope scope;
  const WindowKind info = WindowKindInfo(kind, "Screen"_t, true);
  // The name is printed by its length, so it needs no terminator. The kind's number is part of the
  // class name, which keeps the names of different kinds apart.
  const TextRef className = StrFormat(80, "KestrionScreen%u%.*s", unsigned{kind}, info.name.len, info.name.ptr);
  const PixelPoint content = GridPixelSize(-1, -1, GridGet(), CellSize());
  const PixelPoint outer = WinFrameSize(content.x, content.y, false);
  // A column or row of zero or less places the window at pixel 0 on that axis.
  const int x = column > 0 ? ColumnX(column) : 0;
  const int y = row > 0 ? RowY(row) : 0;
  const WindowHandle window = WinCreate(className, title, kStyleClass[info.styleClass], x, y, outer.x, outer.y,
                                        proc ? proc : ScreenWindowProc);
  if (window == kNoWindow) return {rc::kOpenError, kNoWindow};
  // The record made before the window learns which kind shows it: the after routine, the
  // controls' placement and the kind-4 jump past the lines block all read it from there.
  record = ScreenWindowCurrent();
  // ScreenSetWin creates the fields' controls in this window and ScreenFieldControl searches it,
  // so both depend on the handle being stored here.
  record->window = window;
  record->kind = static_cast<uint8_t>(kind);
  WinPlace(x, y, outer.x, outer.y);
  WinShowWindow(window, kind == kWindowKindNoActivate ? ShowMode::NoActivate : ShowMode::Normal);
  return {rc::kOk, window};
}

// Creates the controls of the current screen's fields in the window that ScreenWindowOpen stored.
// The mode is recorded on the screen first, whichever way the call then goes.
ResultCode ScreenSetWin(uint16_t mode) {
  ScreenRecord* screen = ScreenCurrent();
  const ScreenWindowRec* window = ScreenWindowCurrent();
  if (!screen || !window) return rc::kScreenStructErr;
  screen->setWinMode = static_cast<uint8_t>(mode);
  // With bit 1 set the call ends here: only the environment group is trimmed, no control is made,
  // and the window need not exist.
  if (mode & kSetWinQueueOnly) return EnvTrimTo(kSetWinQueue, 0);
  if (!WinExists(window->window)) return rc::kScreenStructErr;
  for (uint16_t n = 1; n <= screen->fieldCount; ++n) {
    const ScreenFieldDesc& field = screen->fields[n - 1];
    // Fields of the lines block get no control here. A linesFirst of 0 means there is no block;
    // with 4 and 6, fields 4, 5 and 6 are passed over. Their numbers stay used, so field 7 still
    // gets the id of 7.
    const bool inLines = screen->linesFirst && n >= screen->linesFirst && n <= screen->linesLast;
    if (inLines || field.order == order::kHidden) continue;
    // The first failure ends the loop. Controls made for earlier fields stay in the window.
    if (CreateFieldControl(*window, field, n) == kNoWindow) return rc::kOpenError;
  }
  return rc::kOk;
}

// Puts a text at a grid cell, replacing the label made there before. The id is worked out from the
// cell: in a grid of 80 columns, row 2 and column 5 give kLabelIdBase + 165. The same cell thus
// leads to the same id as long as the grid's column count stays the same.
WindowHandle ScreenLabel(WindowHandle parent, int row, int column, TextRef text) {
  const uint16_t id = static_cast<uint16_t>(kLabelIdBase + column + row * GridGet().columns);
  if (WindowHandle old = WinChildById(parent, id)) WinDestroy(old);
  const CellExtent cell = CellSize();
  const int x = ColumnX(column), y = RowY(row), cells = text.len * cell.width;
  const WindowHandle label = WinCreateControl(parent, kClassStatic, text.view(),
                                              ws::kChild | ws::kVisible | ws::kStaticRight, x, y, cells, cell.height, id);
  if (label == kNoWindow) return label;
  (void)ControlFont(label, kFontScreen);
  // The screen font may be wider than the grid's cells: the label then grows to the left, keeping
  // its right edge, so that no character is cut off.
  const int needed = WinTextWidth(label, text.view());
  if (needed > cells) {
    // Ten characters in cells of 8 take 80 pixels. At x 100 with 92 needed, the label moves to 88
    // and is 92 wide, so its right edge stays at 180. At x 5 the left edge stops at 0, and the
    // width of 92 carries the right edge from 85 to 92.
    const int left = std::max(x - (needed - cells), 0);
    WinMove(label, left, y, std::max(x + cells - left, needed), cell.height);
  }
  return label;
}

// Field numbers start at 1, so 0 gives kNoWindow, as does having no current window.
WindowHandle ScreenFieldControl(uint16_t n) {
  const ScreenWindowRec* window = ScreenWindowCurrent();
  return window && n ? WinChildById(window->window, static_cast<uint16_t>(n + kFieldIdOffset)) : kNoWindow;
}

void ScreenControlShow(const ScreenWindowRec& window, uint16_t n, TextRef shown, bool checkBox, bool checked) {
  const WindowHandle control = WinChildById(window.window, static_cast<uint16_t>(n + kFieldIdOffset));
  if (control == kNoWindow) return;
  PoolScope scope;
  const TextRef text = checkBox ? CheckBoxCaption(checked) : shown;
  // The state is set before the comparison of texts below, which may return early.
  if (checkBox) ButtonSetChecked(control, checked);
  // A control that already shows this text is not written again.
  if (WinTextGet(control) == text.view()) return;
  // The guard has to be declared before WinTextSet, so that it is alive while the text changes; it
  // ends with the function.
  const ProgrammaticText quiet;
  WinTextSet(control, text.view());
}

// screen_controls.h - screen windows, their field controls and labels, keys, focus and actions.
//
// The control of field n has the identifier 2000 + n - 1; a label at (row, column) has 4000 +
// column + row x the grid's columns. The window procedures below turn keys, focus changes, commands
// and scrolling into action codes (screen_keys.h), all of which go through ScreenEvent; an action
// is handled by the current window's handler (ScreenActionSet) or by the default handler.
#pragma once

#include <cstdint>

#include "kernel/text_ref.h"
#include "platform/window.h"
#include "screens/screen_tables.h"

inline constexpr uint16_t kFieldControlFirst = 2000;
inline constexpr uint16_t kFieldControlLast = 2999;
inline constexpr uint16_t kFieldIdOffset = 1999;      // identifier = field number + 1999
inline constexpr uint16_t kCurrentFieldId = 2080;     // identifiers beyond stand for the current field
inline constexpr uint16_t kLabelIdBase = 4000;
inline constexpr uint16_t kScreenWindowKinds = 12;
// The runtime's own messages to a screen window.
inline constexpr uint32_t kMsgScreenCustom = 35040;   // wParam n: action 23 + 256 x n
inline constexpr uint32_t kMsgScreenRefresh = 35041;  // action 18

struct ScreenWindowOpened {
  ResultCode code = 0;  // 163 for a kind beyond 11; 0 otherwise
  WindowHandle window = kNoWindow;
};

// Opens the window that shows the current screen (kinds 0-11) at a cell position, sized from the
// grid and the cell size, fitted into the work area with scroll bars for what does not fit, with
// `proc` (null: ScreenWindowProc). The current window record shows it afterwards and keeps its kind.
ScreenWindowOpened ScreenWindowOpen(uint16_t kind, uint16_t colourSet, TextRef title, WindowHandle owner, int column,
                                    int row, WindowProc proc);
// Records the mode in the current screen; with bit 1 only empties group 38, otherwise creates the
// current window's field controls (not for the lines block nor hidden fields).
[[nodiscard]] ResultCode ScreenSetWin(uint16_t mode);
// A label at (row, column) of `parent` (an older label with the same identifier goes first).
WindowHandle ScreenLabel(WindowHandle parent, int row, int column, TextRef text);
// The control of field n in the current window; kNoWindow when there is none.
WindowHandle ScreenFieldControl(uint16_t n);
// Shows a field's text in its control (a check box takes the check state and its caption).
void ScreenControlShow(const ScreenWindowRec& window, uint16_t n, TextRef shown, bool checkBox, bool checked);

// The window procedures.
intptr_t ScreenWindowProc(const WindowMessage& message);
intptr_t ScreenEditProc(const WindowMessage& message);
intptr_t ScreenButtonProc(const WindowMessage& message);
intptr_t ScreenCheckBoxProc(const WindowMessage& message);

// Installs the current window's handler (nothing when the window is flagged 0x80).
void ScreenActionSet(ScreenActionFn action, ScreenAfterFn after, void* extra);
// The single entry of the window procedures: stores the control's text under the store rule, runs
// the action and closes the window when the result asks so (the answer then no longer does, and
// its action code loses bits 4 and 16). Result codes a handler answers are shown.
ActionResult ScreenEvent(WindowHandle source, int code);
// The handler, or the default handler when there is none.
ActionResult ScreenAction(int code);
// The default handler; codes it does not know are not handled.
ActionResult ScreenActionDefault(int code);
// The forms' window-level defaults: 29 closes, 95 focuses the first field; others not handled.
ActionResult ScreenActionWinDefault(int code);
// Gives the control the focus; 32 when that changed the current window.
int ScreenFocusField(uint16_t id);
// Selects the control's whole text and makes its field current (beyond 2080: the current field).
void ScreenSelectField(uint16_t id);
// The next (+1) or previous (-1) field in tab order, or -1.
int ScreenNextField(int field, int step);

// Scroll requests of ScreenScroll.
namespace scrollreq {
inline constexpr int kLineBack = 0;
inline constexpr int kLineForward = 1;
inline constexpr int kPageBack = 2;
inline constexpr int kPageForward = 3;
inline constexpr int kThumb = 4;
inline constexpr int kTop = 6;
inline constexpr int kBottom = 7;
}  // namespace scrollreq
// Scrolls the window's contents on bar 0 (horizontal) or 1 (vertical); `position` for kThumb.
void ScreenScroll(WindowHandle window, int bar, int request, int position = 0);
// Forgets how far a window going away was scrolled.
void ScreenScrollForget(WindowHandle window);
// The bottom-right corner of the current field's control on screen (bottom low 16 bits, right high
// 16 bits), or the default popup position when _LASTKEY is 4 or there is no such control.
uint32_t ScreenCaretRect();

// Appends the text to the file named by the OUTPUT option (nothing without it). 0 or 131.
[[nodiscard]] ResultCode ScreenLogText(TextRef text);
// With _OUTHND set: the current window's field values, trimmed and each quoted, joined with "," and ended by
// CR LF, appended to the OUTPUT file.
[[nodiscard]] ResultCode ScreenValuesLog();

// runtime_windows.h - the runtime's own top-level windows: registry, stacking order, placement, pump.
//
// The designers' editing windows, the input forms, the screens and the choice window are plain
// top-level windows made at run time. The registry keeps up to 32 of them in stacking order: the
// last opened is the current one and the owner of the next. Their message loops nest on the
// caller's stack (WinRun) until the window in question is gone.
#pragma once

#include <cstdint>

#include "kernel/text_ref.h"
#include "platform/window.h"

inline constexpr uint16_t kWinRecords = 32;
inline constexpr uint16_t kShowMaximised = 4;  // showState asking for a maximised window

// Makes a top-level window of `className` (registered with `proc`, or the default procedure, when
// unknown). Style ws::kModal disables the current window first; the current window owns the new one;
// a width or height of 0xFFFF takes the system's default. Registered with the value 0xFFFF (-1).
// kNoWindow on failure (the current window is then enabled again).
WindowHandle WinCreate(TextRef className, TextRef title, uint32_t style, int x, int y, int width, int height,
                       WindowProc proc);
// A registered window moves to the top of the order and takes the value; a new one takes the first
// free record and goes on top. A 33rd window stays out of the registry.
void WinRegister(WindowHandle window, uint16_t value);
// The window's record number; 32 or more when absent.
uint16_t WinFind(WindowHandle window);
// The current window (top of the order), kNoWindow when none.
WindowHandle WinTop();
// The owner's value for the window; 0xFFFF when not registered.
uint16_t WinValue(WindowHandle window);
// Takes the window out of the registry and activates the new current window. True when no window
// remains (also when none was registered).
bool WinClose(WindowHandle window);
// 0xFFFF: shows the current window (maximised when its showState is 4) and repaints it; 2: shows it
// normally; 1: its showState becomes 0; other modes become its showState.
void WinShow(uint16_t mode);
// Enables the window and gives it the focus.
void WinActivate(WindowHandle window);
// Shows the current window, then dispatches messages until a quit message arrives, no window is
// left, or (with a window given) the current window is no longer that window; then dispatches what
// is still queued.
void WinRun(WindowHandle window);
// Dispatches the queued messages (of every window: the toolkit keeps one queue). True when a quit
// message was among them or no window is registered.
bool WinPump(WindowHandle window);
// Queues a quit message, which ends the innermost WinRun.
void WinQuit(WindowHandle window);
// The window's text, at most `maximum` characters (0xFFFF: 383); (null, 163) without a window.
TextRef WinGetText(WindowHandle window, uint16_t maximum);
void WinSetText(WindowHandle window, TextRef text);
// Destroys the window's controls, first to last.
void WinDestroyControls(WindowHandle window);
// The mouse position.
PixelPoint CursorPosition();

// The client size of the window; without one, the size of the screen's work area.
PixelPoint WinWorkArea(WindowHandle window);
// The outer size of a captioned window with that client size (and a menu bar with `menu`).
PixelPoint WinFrameSize(int clientWidth, int clientHeight, bool menu);
// The position centring a window of that size in the work area (never negative).
PixelPoint WinCentre(int width, int height);
// The position moved left or up so that the window fits the work area (never negative).
PixelPoint WinKeepOnScreen(PixelPoint position, int width, int height);
// The position for a new popup: with flag 64, just right of the focused control of the current
// window (no lower than _WMAXROW rows below the window's top when that is set); otherwise the
// current window's position (or the centre for the default window size) moved by (100, 60) when
// there is a current window or bit 8 of _SCRSTAT is set.
PixelPoint WinAnchor(int flags);
// Places and sizes the current window: width 0xFFFF keeps its client size; x 0 centres it, x 0xFFFF
// keeps its position on screen. The size is fitted to the work area and scroll bars are shown for
// the content that does not fit.
void WinPlace(int x, int y, int width, int height);

// The edit style of a screen field of `type`: a visible tab-stop child edit scrolling horizontally;
// read-only when the field is not editable or `readOnly` is set; otherwise type "P" becomes "A" with
// the password style; types L, N and 1-9 are right-aligned.
uint32_t FieldEditStyle(char& type, bool editable, bool readOnly);

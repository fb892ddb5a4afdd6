// window.h - windows and controls of the runtime, their messages and their procedures.
//
// This is the window system as the rest of the designer sees it, in its own terms: windows are
// WindowHandle numbers, messages are plain WindowMessage records, procedures are plain functions,
// positions and sizes are pixels, texts are Windows-1252. No toolkit type appears here.
//
// Every window delivers its messages to its procedure. A procedure answers the messages it handles
// and hands the others to the procedure it replaced (WinCallProc), which ends in WinDefaultProc: the
// window system's own handling. Replacing a control's procedure (WinSetProc) therefore changes only
// the messages the new procedure takes for itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "os/window_handle.h"

// ---- Classes and styles ------------------------------------------------------------------------
// Control classes. Any other class name is a top-level window class (see WinClassRegister).
inline constexpr std::string_view kClassEdit = "EDIT";
inline constexpr std::string_view kClassButton = "BUTTON";
inline constexpr std::string_view kClassStatic = "STATIC";
inline constexpr std::string_view kClassListBox = "LISTBOX";
inline constexpr std::string_view kClassListView = "SysListView32";

namespace ws {
// Every window.
inline constexpr uint32_t kPopup = 0x80000000;
inline constexpr uint32_t kChild = 0x40000000;
inline constexpr uint32_t kVisible = 0x10000000;
inline constexpr uint32_t kDisabled = 0x08000000;
inline constexpr uint32_t kCaption = 0x00C00000;
inline constexpr uint32_t kBorder = 0x00800000;
inline constexpr uint32_t kVScroll = 0x00200000;
inline constexpr uint32_t kHScroll = 0x00100000;
inline constexpr uint32_t kSysMenu = 0x00080000;
inline constexpr uint32_t kTabStop = 0x00010000;
// Top-level windows: the window is modal, no other window takes input while it is shown (and
// WinCreate also disables the current runtime window).
inline constexpr uint32_t kModal = 0x80;
// "EDIT"
inline constexpr uint32_t kEditCenter = 0x0001;
inline constexpr uint32_t kEditRight = 0x0002;
inline constexpr uint32_t kEditMultiline = 0x0004;
inline constexpr uint32_t kEditPassword = 0x0020;
inline constexpr uint32_t kEditAutoHScroll = 0x0080;
inline constexpr uint32_t kEditReadOnly = 0x0800;
inline constexpr uint32_t kEditNumber = 0x2000;  // the edit refuses anything but digits
// "STATIC"
inline constexpr uint32_t kStaticRight = 0x0002;
// "BUTTON"
inline constexpr uint32_t kButtonDefault = 0x0001;
inline constexpr uint32_t kButtonCheckBox = 0x0002;  // a check box; see ButtonSetChecked
inline constexpr uint32_t kButtonOwnerDraw = 0x000B;
inline constexpr uint32_t kButtonBitmap = 0x0080;
}  // namespace ws

// ---- Messages ----------------------------------------------------------------------------------
namespace wm {
inline constexpr uint32_t kCreate = 0x0001;     // after creation, before the window is shown
inline constexpr uint32_t kDestroy = 0x0002;    // the window is going; its children follow
inline constexpr uint32_t kSize = 0x0005;       // top-level windows: the client area has its new size
inline constexpr uint32_t kSetFocus = 0x0007;
inline constexpr uint32_t kKillFocus = 0x0008;
inline constexpr uint32_t kClose = 0x0010;      // asked to close; the default destroys the window
inline constexpr uint32_t kKeyDown = 0x0100;    // wParam: virtual key; lParam: kKeyWithControl when Ctrl is held
inline constexpr uint32_t kKeyUp = 0x0101;      // wParam: virtual key
// wParam: the Windows-1252 character; Ctrl with "@" to "_" types the control characters 0-31.
inline constexpr uint32_t kChar = 0x0102;
inline constexpr uint32_t kCommand = 0x0111;    // wParam: control id | notification << 16; lParam: control
inline constexpr uint32_t kHScroll = 0x0114;    // wParam: the new position of the horizontal bar
inline constexpr uint32_t kInitMenu = 0x0117;   // a menu of the menu bar is about to open
inline constexpr uint32_t kVScroll = 0x0115;    // wParam: the new position of the vertical bar
inline constexpr uint32_t kUser = 0x8000;       // this and above: the runtime's own messages
inline constexpr int64_t kKeyWithControl = 1;   // kKeyDown's lParam while Ctrl is held
}  // namespace wm

// Notifications carried by wm::kCommand.
namespace wn {
inline constexpr uint16_t kClicked = 0;          // "BUTTON"
inline constexpr uint16_t kListSelect = 1;       // "LISTBOX", list view: the user moved the selected row
inline constexpr uint16_t kListDoubleClick = 2;  // "LISTBOX", list view: a row was double-clicked
// List view: right click. The row under the pointer becomes the selected one (no row selected when
// the click was below the rows), so the handler reads it with ListViewSelected.
inline constexpr uint16_t kListRightClick = 3;
inline constexpr uint16_t kEditChange = 0x0300;  // "EDIT": the text changed
}  // namespace wn

// Virtual keys.
namespace vk {
inline constexpr uint16_t kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kEscape = 0x1B, kSpace = 0x20;
inline constexpr uint16_t kShift = 0x10, kControl = 0x11;
inline constexpr uint16_t kPageUp = 0x21, kPageDown = 0x22, kEnd = 0x23, kHome = 0x24;
inline constexpr uint16_t kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;
inline constexpr uint16_t kInsert = 0x2D, kDelete = 0x2E, kF1 = 0x70;  // F1 to F12: 0x70-0x7B
// Letters and digits are their upper-case character.
}  // namespace vk

struct WindowMessage {
  WindowHandle window = kNoWindow;
  uint32_t code = 0;
  uint64_t wParam = 0;
  int64_t lParam = 0;
};

// A window procedure: answers the message (0 when the message has no answer).
using WindowProc = intptr_t (*)(const WindowMessage& message);

inline uint16_t CommandId(const WindowMessage& m) { return static_cast<uint16_t>(m.wParam & 0xFFFF); }
inline uint16_t CommandNotification(const WindowMessage& m) { return static_cast<uint16_t>(m.wParam >> 16); }

// ---- Creating and destroying -------------------------------------------------------------------
// Makes `name` a top-level window class whose windows use `proc` unless their creator gives one.
// False when the name is empty or a control class.
bool WinClassRegister(std::string_view name, WindowProc proc);
bool WinClassKnown(std::string_view name);

// A top-level window of a registered class: outer position and size in pixels, owned by `owner`
// (kept above it), using `proc` (null: the class's). Receives wm::kCreate. kNoWindow on failure.
WindowHandle WinCreateWindow(std::string_view className, std::string_view title, uint32_t style, int x, int y,
                             int width, int height, WindowHandle owner, WindowProc proc);
// A control of one of the control classes inside `parent`, at a client position. kNoWindow on failure.
WindowHandle WinCreateControl(WindowHandle parent, std::string_view className, std::string_view text,
                              uint32_t style, int x, int y, int width, int height, uint16_t id);
// Sends wm::kDestroy to the window and then to its controls and owned windows, and removes them all.
void WinDestroy(WindowHandle window);
bool WinExists(WindowHandle window);

// ---- Procedures and messages -------------------------------------------------------------------
// Replaces the window's procedure; answers the one replaced (null for no window).
WindowProc WinSetProc(WindowHandle window, WindowProc proc);
// Hands a message to the procedure a replacement kept.
intptr_t WinCallProc(WindowProc previous, const WindowMessage& message);
// The window system's own handling of a message.
intptr_t WinDefaultProc(const WindowMessage& message);
// Runs the window's procedure now and answers its result (0 for no window).
intptr_t WinSend(WindowHandle window, uint32_t code, uint64_t wParam = 0, int64_t lParam = 0);
// Queues the message for the window's procedure; false for no window.
bool WinPost(WindowHandle window, uint32_t code, uint64_t wParam = 0, int64_t lParam = 0);

// ---- The message pump --------------------------------------------------------------------------
// Dispatches the queued messages; with `wait`, first waits until there is one. True when a quit
// message (PumpPostQuit) was among them; the quit message is taken off the queue.
bool PumpDispatch(bool wait);
// Queues a quit message.
void PumpPostQuit();

// ---- Relations, texts and state ----------------------------------------------------------------
WindowHandle WinParent(WindowHandle control);                 // kNoWindow for a top-level window
std::vector<WindowHandle> WinChildren(WindowHandle window);   // controls in tab order
WindowHandle WinChildById(WindowHandle window, uint16_t id);
uint16_t WinControlId(WindowHandle control);

std::string WinTextGet(WindowHandle window);                 // caption, or a control's text
void WinTextSet(WindowHandle window, std::string_view text);

enum class ShowMode { Hide, Normal, Maximised, NoActivate };
void WinShowWindow(WindowHandle window, ShowMode mode);
bool WinIsVisible(WindowHandle window);
bool WinIsMaximised(WindowHandle window);
void WinEnable(WindowHandle window, bool enable);
bool WinIsEnabled(WindowHandle window);
void WinRepaint(WindowHandle window);
// Gives the window the keyboard focus (bringing its top-level window forward).
void WinFocus(WindowHandle window);
// Whether a top-level window takes the focus itself (Tab stops on it); a dialog whose controls take
// every key does not.
void WinFocusable(WindowHandle window, bool focusable);
// The control that has (or last had) the focus inside the top-level window; kNoWindow for none.
WindowHandle WinFocusedChild(WindowHandle window);
// Brings a top-level window to the top of the stacking order.
void WinRaise(WindowHandle window);

// ---- Geometry ----------------------------------------------------------------------------------
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};
// Top-level windows: screen position and outer size (frame included). Controls: client position in
// the parent and size.
PixelRect WinRect(WindowHandle window);
void WinMove(WindowHandle window, int x, int y, int width, int height);
// The size of the client area (inside the frame and the scroll bars).
PixelPoint WinClientSize(WindowHandle window);
// A point of the window's client area in screen pixels.
PixelPoint WinClientToScreen(WindowHandle window, PixelPoint point);
// Frame thickness added around a client area by a captioned window: left+right and top+bottom.
PixelPoint WinFrameExtra(bool menu);
// The screen's work area (the desktop less the task bars) and the mouse position.
PixelPoint ScreenWorkArea();
PixelPoint MousePosition();

// ---- Scroll bars of top-level windows (bar 0 horizontal, 1 vertical) ---------------------------
void WinScrollBarShow(WindowHandle window, int bar, bool show);
bool WinScrollBarVisible(WindowHandle window, int bar);
void WinScrollRangeSet(WindowHandle window, int bar, int minimum, int maximum);
PixelPoint WinScrollRange(WindowHandle window, int bar);  // (minimum, maximum)
int WinScrollPos(WindowHandle window, int bar);
void WinScrollPosSet(WindowHandle window, int bar, int position);

// ---- Buttons, list boxes and list views ---------------------------------------------------------
// The pushed (highlighted) state of a push button.
void ButtonSetPushed(WindowHandle button, bool pushed);
bool ButtonPushed(WindowHandle button);
// The check state of a check box ("BUTTON" with ws::kButtonCheckBox). A click toggles it and
// reports wn::kClicked; the Space key is left to the control's procedure.
void ButtonSetChecked(WindowHandle checkBox, bool checked);
bool ButtonChecked(WindowHandle checkBox);

int ListBoxAdd(WindowHandle list, std::string_view text);   // the new row's number (0-based)
int ListBoxCount(WindowHandle list);
int ListBoxSelected(WindowHandle list);                      // -1 for none
void ListBoxSelect(WindowHandle list, int row);
void ListBoxRowHeight(WindowHandle list, int height);

// Report-style list view: columns with captions, cells addressed by row and column (0-based).
void ListViewColumnAdd(WindowHandle view, std::string_view caption, int width, bool rightAligned);
// Sets a cell; a row beyond the last adds empty rows up to it.
void ListViewCellSet(WindowHandle view, int row, int column, std::string_view text);
std::string ListViewCell(WindowHandle view, int row, int column);
int ListViewRowCount(WindowHandle view);
int ListViewSelected(WindowHandle view);                     // -1 for none
void ListViewClear(WindowHandle view);
// Selects the row and makes it current, without a kListSelect notification (the program chose it);
// a negative row leaves no row selected or current.
void ListViewSelect(WindowHandle view, int row);
// The first row shown (scrolled to), and scrolling so that a row is the first shown.
int ListViewTopRow(WindowHandle view);
void ListViewScrollToTop(WindowHandle view, int row);
// The height that shows the header and `rows` rows in the view's font, frame included.
int ListViewHeightForRows(WindowHandle view, int rows);

// ---- Fonts -------------------------------------------------------------------------------------
// A font as created from a font record (see fonts.h).
struct FontSpec {
  int height = 0;
  int width = 0;
  int weight = 0;
  std::string face;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};
enum class StockFont { System, Fixed };
void WinSetStockFont(WindowHandle window, StockFont font);
void WinSetFont(WindowHandle window, const FontSpec& font);
// Average character width and character height of the system font.
PixelPoint SystemFontMetrics();
// The width in pixels of the text in the system font.
int SystemFontTextWidth(std::string_view text);
// The width in pixels of the text in the window's own font (0 without the window).
int WinTextWidth(WindowHandle window, std::string_view text);

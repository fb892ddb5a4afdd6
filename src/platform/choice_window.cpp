// choice_window.cpp - the choice window, written on the runtime windows like any other of them.
#include "platform/choice_window.h"

#include <algorithm>

#include "kernel/value_arrays.h"
#include "platform/grid.h"
#include "platform/runtime_windows.h"

namespace {

// Shows a modal window with a list or a column of buttons and returns the 1-based number of the
// choice taken, or 0 when cancelled. ChoiceWindowRun measures and creates the window, AddControls
// fills it and puts ChoiceKeyProc in front of the controls' own procedure, and messages are then
// handled until Finish is called. The answer travels through this runtime variable, since the
// window procedures have no other way back to ChoiceWindowRun.
constexpr uint16_t kStatVar = 10;  // _STAT: the answer of the designer's list windows
constexpr std::string_view kChoiceClass = "KestrionChoice";

// The procedure the choice window's controls had before it took their keys.
WindowProc gControlProc = nullptr;

// The single way out for keys, clicks and double clicks. The answer is stored first because the
// window no longer exists when ChoiceWindowRun reads it.
void Finish(WindowHandle window, int choice) {
  (void)IntVarSet(kStatVar, static_cast<int16_t>(choice));
  WinQuit(window);
  WinDestroy(window);
}

// Filters the list out by its id, so any other child counts as a button; the order of WinChildren
// is the order the arrow keys follow.
std::vector<WindowHandle> Buttons(WindowHandle window) {
  std::vector<WindowHandle> buttons = WinChildren(window);
  buttons.erase(std::remove_if(buttons.begin(), buttons.end(),
                               [](WindowHandle b) { return WinControlId(b) == kChoiceListId; }),
                buttons.end());
  return buttons;
}

// Up and Down move the highlight round the buttons; without one, Up takes the first, Down the last.
void MoveHighlight(WindowHandle window, bool down) {
  const std::vector<WindowHandle> buttons = Buttons(window);
  if (buttons.empty()) return;
  const int count = static_cast<int>(buttons.size());
  auto pushed = std::find_if(buttons.begin(), buttons.end(), ButtonPushed);
  int next;
  if (pushed == buttons.end()) {
    next = down ? count - 1 : 0;
  } else {
    const int at = static_cast<int>(pushed - buttons.begin());
    // Cleared before the new one is set: with a single button both are the same, and it must end
    // up pushed.
    ButtonSetPushed(*pushed, false);
    // Adding count - 1 steps back without a negative remainder: with 3 buttons, Up from index 0
    // gives (0 + 2) % 3 = 2, and Down from 2 gives 0.
    next = (at + (down ? 1 : count - 1)) % count;
  }
  ButtonSetPushed(buttons[next], true);
  WinFocus(buttons[next]);
}

bool TakeEnter(WindowHandle window) {
  if (const WindowHandle list = WinChildById(window, kChoiceListId); list != kNoWindow) {
    const int row = ListBoxSelected(list);
    // Without a selected row Enter is not taken, and ChoiceKeyProc passes it on to the control.
    if (row < 0) return false;
    Finish(window, row + 1);
    return true;
  }
  const std::vector<WindowHandle> buttons = Buttons(window);
  auto pushed = std::find_if(buttons.begin(), buttons.end(), ButtonPushed);
  if (pushed == buttons.end()) return false;
  // Button ids run on from kChoiceFirstButtonId, so the third button, at that id plus 2, answers
  // 3.
  Finish(window, WinControlId(*pushed) - kChoiceFirstButtonId + 1);
  return true;
}

// Runs for the control that has the focus, so the choice window is its parent. Keys handled here
// return at once, because Finish has already destroyed that window; the rest go to the control's
// former procedure.
intptr_t ChoiceKeyProc(const WindowMessage& message) {
  const WindowHandle window = WinParent(message.window);
  if (message.code == wm::kKeyDown) {
    const bool isList = WinControlId(message.window) == kChoiceListId;
    switch (message.wParam) {
      case vk::kEscape: Finish(window, 0); return 0;
      case vk::kReturn:
        if (TakeEnter(window)) return 0;
        break;
      case vk::kUp:
      case vk::kDown:
        // The list moves its own selection, so its arrow keys are passed on.
        if (isList) break;
        MoveHighlight(window, message.wParam == vk::kDown);
        return 0;
      default: break;
    }
  }
  return WinCallProc(gControlProc, message);
}

intptr_t ChoiceWindowProc(const WindowMessage& message) {
  switch (message.code) {
    case wm::kCommand: {
      const uint16_t id = CommandId(message);
      const uint16_t notification = CommandNotification(message);
      if (id == kChoiceListId && notification == wn::kListDoubleClick) {
        Finish(message.window, ListBoxSelected(static_cast<WindowHandle>(message.lParam)) + 1);
      } else if (id != kChoiceListId && notification == wn::kClicked) {
        Finish(message.window, id - kChoiceFirstButtonId + 1);
      }
      return 0;
    }
    // Catches Escape when the key goes to the window itself and not to a control.
    case wm::kKeyDown:
      if (message.wParam == vk::kEscape) {
        Finish(message.window, 0);
        return 0;
      }
      break;
    case wm::kDestroy:
      // The owner comes back: enabled, with the focus.
      WinClose(message.window);
      return 0;
    default: break;
  }
  return WinDefaultProc(message);
}

void AddControls(WindowHandle window, const std::vector<std::string>& choices, bool asList, int widthPixels,
                 CellExtent cell) {
  // Margins, row heights and gaps here must match ClientSize, which computes the window's size
  // from the same formulas before any control exists.
  const int margin = cell.height / 2;
  if (asList) {
    const WindowHandle list = WinCreateControl(window, kClassListBox, "", ws::kChild | ws::kVisible | ws::kTabStop,
                                               margin, margin, widthPixels, static_cast<int>(choices.size()) * (cell.height - 3) + 6,
                                               kChoiceListId);
    ListBoxRowHeight(list, cell.height - 3);
    for (const std::string& choice : choices) ListBoxAdd(list, choice);
    ListBoxSelect(list, 0);
    gControlProc = WinSetProc(list, ChoiceKeyProc);
    WinFocus(list);
    return;
  }
  const int buttonHeight = cell.height + cell.height / 2;
  for (size_t k = 0; k < choices.size(); ++k) {
    const int y = margin + static_cast<int>(k) * (buttonHeight + margin / 2);
    const WindowHandle button = WinCreateControl(window, kClassButton, choices[k], ws::kChild | ws::kVisible | ws::kTabStop,
                                                 margin, y, widthPixels, buttonHeight,
                                                 static_cast<uint16_t>(kChoiceFirstButtonId + k));
    // One variable holds the former procedure for all the buttons, which relies on their sharing
    // one, being of the same class.
    gControlProc = WinSetProc(button, ChoiceKeyProc);
    if (k == 0) WinFocus(button);  // the keys reach the buttons from the start
  }
}

// With a cell height of 16 and 3 choices, the margin is 8: a list needs 3 * 13 + 6 = 45 plus 16,
// so 61 pixels; buttons need 3 * 24 + 2 * 4 = 80 plus 16, so 96.
PixelPoint ClientSize(size_t count, bool asList, int widthPixels, CellExtent cell) {
  const int margin = cell.height / 2;
  const int n = static_cast<int>(count);
  const int inner = asList ? n * (cell.height - 3) + 6 : n * (cell.height + cell.height / 2) + (n - 1) * (margin / 2);
  return {widthPixels + 2 * margin, inner + 2 * margin};
}

}  // namespace

uint16_t ChoiceWindowRun(std::string_view title, const std::vector<std::string>& choices, int flags,
                         const PixelPoint* at) {
  // Returns before the runtime variable is touched, so its earlier value survives an empty call.
  if (choices.empty()) return 0;
  size_t longest = 0;
  for (const std::string& choice : choices) longest = std::max(longest, choice.size());
  const CellExtent cell = CellSize();
  // Lengths are counted in bytes. A longest choice of 20 gives 25 cells, while one of 8 gives 13
  // and is raised to 15.
  const int widthPixels = static_cast<int>(std::max<size_t>(longest + 5, 15)) * cell.width;
  const bool asList = flags & 2;
  const PixelPoint client = ClientSize(choices.size(), asList, widthPixels, cell);
  const PixelPoint outer = WinFrameSize(client.x, client.y, false);
  // A given point wins over the flag; bit 4 only selects which anchor is used without one.
  const PixelPoint position = WinKeepOnScreen(at ? *at : WinAnchor((flags & 4) ? 64 : 0), outer.x, outer.y);
  const WindowHandle window =
      WinCreate(TextRef(kChoiceClass.data(), static_cast<uint16_t>(kChoiceClass.size())),
                TextRef(title.data(), static_cast<uint16_t>(std::min<size_t>(title.size(), kMaxTextLength))),
                ws::kModal | ws::kPopup | ws::kCaption | ws::kSysMenu, position.x, position.y, outer.x, outer.y,
                ChoiceWindowProc);
  if (window == kNoWindow) return 0;
  AddControls(window, choices, asList, widthPixels, cell);
  (void)IntVarSet(kStatVar, 0);
  // The variable was set to 0 just before, so a loop that ends without Finish reads as cancelled
  // and not as an older answer.
  WinRun(window);
  return static_cast<uint16_t>(IntVarGet(kStatVar));
}

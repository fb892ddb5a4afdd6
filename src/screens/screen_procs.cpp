// screen_procs.cpp - the window procedures of screen windows and of their edit, button and check-box
// controls: keys, focus changes, commands and scrolling become events (ScreenEvent).
#include "screens/screen_procs.h"

#include <string>
#include <unordered_map>

#include "format/field_value.h"
#include "kernel/env_table.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "platform/runtime_windows.h"
#include "screens/screen_controls.h"
#include "screens/screen_keys.h"

namespace {

constexpr char kTypedCommandStart = 29;  // Ctrl+]
constexpr char kFirstPrintable = 0x20;
constexpr uint16_t kTypedCommandGroup = 30;

// Shared by every control: modifiers as held, and a typed command being collected.
bool gShift = false;
bool gCtrl = false;
bool gCollecting = false;
std::string gCollected;
int gProgrammatic = 0;

std::unordered_map<WindowHandle, WindowProc>& Previous() {
  static std::unordered_map<WindowHandle, WindowProc> previous;
  return previous;
}

// Shift and Ctrl are remembered while held. True when the key was one of them.
bool ModifierKey(uint16_t virtualKey, bool down) {
  if (virtualKey == vk::kShift) gShift = down;
  else if (virtualKey == vk::kControl) gCtrl = down;
  else return false;
  return true;
}

// The key's code goes to _LASTKEY and, unless it is 4, through the key map to an event. True when
// the key is the runtime's (not passed on to the control).
bool KeyToEvent(WindowHandle control, uint16_t virtualKey) {
  const uint16_t code = KeyCode(virtualKey, gShift, gCtrl);
  (void)IntVarSet(sysvar::kLastKey, static_cast<int16_t>(code));
  if (code == keycode::kNone) return false;
  if (const int action = KeyMapAction(IntVarGet(sysvar::kKeyMap), code)) {
    gCtrl = false;
    ScreenEvent(control, action);
  }
  return true;
}

// Ctrl+] starts a typed command; a control character ends it: the text goes on group 30 and
// event 24 follows. True when the character was taken.
bool TypedCommandChar(WindowHandle control, uint16_t character) {
  if (!gCollecting) {
    if (character != kTypedCommandStart) return false;
    gCollecting = true;
    gCollected.clear();
    return true;
  }
  if (character >= static_cast<uint16_t>(kFirstPrintable)) {
    gCollected.push_back(static_cast<char>(character));
    return true;
  }
  gCollecting = false;
  (void)EnvPush(kTypedCommandGroup, TextRef(gCollected.data(), static_cast<uint16_t>(gCollected.size())));
  ScreenEvent(control, action::kTypedCommand);
  return true;
}

// Focus changes of field controls. True when the message stops here.
bool FocusMessage(const WindowMessage& message) {
  if (message.code == wm::kSetFocus) return ScreenEvent(message.window, action::kFocusGained) == rc::kBadData;
  if (message.code == wm::kKillFocus) ScreenEvent(message.window, action::kFocusLost);
  return false;
}

// Focus changes and released modifiers, alike for edits and check boxes. True when the message
// stops here.
bool SharedControlMessage(const WindowMessage& message) {
  if (message.code == wm::kSetFocus || message.code == wm::kKillFocus) return FocusMessage(message);
  if (message.code == wm::kKeyUp) ModifierKey(static_cast<uint16_t>(message.wParam), false);
  return false;
}

intptr_t PassOn(const WindowMessage& message) {
  const WindowProc previous = ScreenProcPrevious(message.window);
  const intptr_t result = WinCallProc(previous, message);
  if (message.code == wm::kDestroy) Previous().erase(message.window);
  return result;
}

void CheckBoxToggle(WindowHandle box, bool checked) {
  PoolScope scope;
  ButtonSetChecked(box, checked);
  WinTextSet(box, checked ? FieldDisplay('L', "1"_t, 1).view() : std::string_view());
}

// The window record of a screen window gaining the focus: a window not yet entered with its record
// is entered now (event 95); otherwise its record becomes current (event 91).
void WindowFocus(WindowHandle window) {
  const uint16_t record = ScreenWindowOf(window);
  if (record != kNone && WinValue(window) == kNone) {
    WinRegister(window, record);
    ScreenEvent(window, action::kActivated);
    return;
  }
  if (record != kNone) ScreenWindowSelect(record);
  ScreenEvent(window, action::kFocusGained);
}

void ScrollMessage(const WindowMessage& message) {
  ScreenScroll(message.window, message.code == wm::kHScroll ? 0 : 1, scrollreq::kThumb, static_cast<int>(message.wParam));
}

// Commands: a check box's click shows its new state, a changed edit is event 94, notification 2
// stands for the OK command, and menu, accelerator and button identifiers become actions.
void CommandMessage(const WindowMessage& message) {
  const uint16_t id = CommandId(message);
  const uint16_t notification = CommandNotification(message);
  const auto control = static_cast<WindowHandle>(message.lParam);
  if (notification == wn::kEditChange) {
    if (ProgrammaticText::active()) return;
    (void)IntVarSet(sysvar::kLastKey, keycode::kNone);
    ScreenEvent(control ? control : message.window, action::kEditChanged);
  } else if (notification == wn::kListDoubleClick) {
    WinSend(message.window, wm::kCommand, kCommandOk);
  } else if (notification == wn::kClicked) {
    if (id >= kFieldControlFirst && id <= kFieldControlLast && control) CheckBoxToggle(control, ButtonChecked(control));
    if (const int action = CommandAction(id)) {
      (void)IntVarSet(sysvar::kLastKey, keycode::kNone);
      ScreenEvent(message.window, action);
    }
  }
}

}  // namespace

ProgrammaticText::ProgrammaticText() { ++gProgrammatic; }
ProgrammaticText::~ProgrammaticText() { --gProgrammatic; }
bool ProgrammaticText::active() { return gProgrammatic > 0; }

void ScreenProcKeep(WindowHandle control, WindowProc previous) { Previous()[control] = previous; }

WindowProc ScreenProcPrevious(WindowHandle control) {
  const auto found = Previous().find(control);
  return found == Previous().end() ? nullptr : found->second;
}

intptr_t ScreenEditProc(const WindowMessage& message) {
  if (SharedControlMessage(message)) return 0;
  const auto key = static_cast<uint16_t>(message.wParam);
  if (message.code == wm::kKeyDown && !ModifierKey(key, true) && !gCollecting && KeyToEvent(message.window, key))
    return 0;
  if (message.code == wm::kChar && TypedCommandChar(message.window, key)) return 0;
  return PassOn(message);
}

intptr_t ScreenButtonProc(const WindowMessage& message) {
  if (message.code == wm::kKeyDown && message.wParam == vk::kReturn) {
    WinSend(WinParent(message.window), wm::kCommand, kCommandOk, message.window);
    return 0;
  }
  if (message.code == wm::kKeyDown && message.wParam == vk::kEscape) {
    (void)IntVarSet(sysvar::kLastKey, keycode::kEsc);
    ScreenEvent(message.window, KeyMapAction(IntVarGet(sysvar::kKeyMap), keycode::kEsc));
    return 0;
  }
  return PassOn(message);
}

intptr_t ScreenCheckBoxProc(const WindowMessage& message) {
  if (SharedControlMessage(message)) return 0;
  const auto key = static_cast<uint16_t>(message.wParam);
  if (message.code != wm::kKeyDown || ModifierKey(key, true)) return PassOn(message);
  if (key == vk::kSpace) {
    CheckBoxToggle(message.window, !ButtonChecked(message.window));
    return 0;
  }
  // Enter, Tab, Shift+Tab and Esc each send the action of their own key code.
  if (key == vk::kReturn || key == vk::kTab || key == vk::kEscape) {
    KeyToEvent(message.window, key);
    return 0;
  }
  return PassOn(message);
}

intptr_t ScreenWindowProc(const WindowMessage& message) {
  switch (message.code) {
    case wm::kClose:
      if (ScreenEvent(message.window, action::kCloseAsked) != 0) return WinDefaultProc(message);
      return 0;
    case wm::kCommand:
      CommandMessage(message);
      return 0;
    case wm::kHScroll:
    case wm::kVScroll:
      ScrollMessage(message);
      return 0;
    case wm::kSetFocus:
      WindowFocus(message.window);
      return 0;
    case wm::kKeyDown:
      if (message.wParam != vk::kEscape) break;
      WinSend(message.window, wm::kClose);
      return 0;
    case kMsgScreenCustom:
      ScreenEvent(message.window, action::kMessage35040 + 256 * static_cast<int>(message.wParam));
      return 0;
    case kMsgScreenRefresh:
      ScreenEvent(message.window, action::kMessage35041);
      return 0;
    case wm::kDestroy: {
      const uint16_t record = ScreenWindowOf(message.window);
      if (record != kNone) ScreenWindowAt(record)->window = kNoWindow;
      ScreenScrollForget(message.window);
      if (WinClose(message.window)) WinQuit(message.window);
      break;
    }
    default:
      break;
  }
  return WinDefaultProc(message);
}

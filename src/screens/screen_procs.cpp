// screen_procs.cpp - the window procedures of screen windows and of their edit, button and check-box
// controls: keys, focus changes, commands and scrolling become events (ScreenEvent).
#include "screens/screen_procs.h"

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

// The shared state of the screen window `window` or of the window holding the control `window`;
// null when no window record shows it. Found afresh each time: an event may move the records.
ScreenControlState* StateOf(WindowHandle window) {
  const WindowHandle parent = WinParent(window);
  const uint16_t record = ScreenWindowOf(parent != kNoWindow ? parent : window);
  ScreenWindowRec* rec = record == kNone ? nullptr : ScreenWindowAt(record);
  return rec ? &rec->controls : nullptr;
}

// Shift and Ctrl are remembered while held. True when the key was one of them.
bool ModifierKey(WindowHandle control, uint16_t virtualKey, bool down) {
  if (virtualKey != vk::kShift && virtualKey != vk::kControl) return false;
  if (ScreenControlState* state = StateOf(control)) (virtualKey == vk::kShift ? state->shift : state->ctrl) = down;
  return true;
}

// The key's code goes to _LASTKEY and, unless it is 4, through the key map to an event. True when
// the key is the runtime's (not passed on to the control).
bool KeyToEvent(WindowHandle control, uint16_t virtualKey) {
  ScreenControlState* state = StateOf(control);
  const uint16_t code = KeyCode(virtualKey, state && state->shift, state && state->ctrl);
  (void)IntVarSet(sysvar::kLastKey, static_cast<int16_t>(code));
  if (code == keycode::kNone) return false;
  if (const int action = KeyMapAction(IntVarGet(sysvar::kKeyMap), code)) {
    if (state) state->ctrl = false;
    (void)ScreenEvent(control, action);
  }
  return true;
}

bool Collecting(WindowHandle control) {
  const ScreenControlState* state = StateOf(control);
  return state && state->collecting;
}

// Ctrl+] starts a typed command; a control character ends it: the text goes on group 30 and
// event 24 follows. Characters beyond the room for a command are dropped. True when the
// character was taken.
bool TypedCommandChar(WindowHandle control, uint16_t character) {
  ScreenControlState* state = StateOf(control);
  if (!state) return false;
  if (!state->collecting) {
    if (character != kTypedCommandStart) return false;
    state->collecting = true;
    state->collectedLength = 0;
    return true;
  }
  if (character >= static_cast<uint16_t>(kFirstPrintable)) {
    if (state->collectedLength < ScreenControlState::kTypedCommandRoom)
      state->collected[state->collectedLength++] = static_cast<char>(character);
    return true;
  }
  state->collecting = false;
  (void)EnvPush(kTypedCommandGroup, TextRef(state->collected, state->collectedLength));
  (void)ScreenEvent(control, action::kTypedCommand);
  return true;
}

// Focus changes of field controls. True when the message stops here.
bool FocusMessage(const WindowMessage& message) {
  if (message.code == wm::kSetFocus)
    return ScreenEvent(message.window, action::kFocusGained) == ActionResult::Done(rc::kBadData);
  if (message.code == wm::kKillFocus) (void)ScreenEvent(message.window, action::kFocusLost);
  return false;
}

// Focus changes and released modifiers, alike for edits and check boxes. True when the message
// stops here.
bool SharedControlMessage(const WindowMessage& message) {
  if (message.code == wm::kSetFocus || message.code == wm::kKillFocus) return FocusMessage(message);
  if (message.code == wm::kKeyUp) ModifierKey(message.window, static_cast<uint16_t>(message.wParam), false);
  return false;
}

// The message goes to the procedure that `own` replaced.
intptr_t PassOn(const WindowMessage& message, WindowProc own) {
  return WinCallProc(ScreenProcPrevious(message.window, own), message);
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
    (void)ScreenEvent(window, action::kActivated);
    return;
  }
  if (record != kNone) ScreenWindowSelect(record);
  (void)ScreenEvent(window, action::kFocusGained);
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
    if (ProgrammaticText::active(message.window)) return;
    (void)IntVarSet(sysvar::kLastKey, keycode::kNone);
    (void)ScreenEvent(control ? control : message.window, action::kEditChanged);
  } else if (notification == wn::kListDoubleClick) {
    WinSend(message.window, wm::kCommand, kCommandOk);
  } else if (notification == wn::kClicked) {
    if (id >= kFieldControlFirst && id <= kFieldControlLast && control) CheckBoxToggle(control, ButtonChecked(control));
    if (const int action = CommandAction(id)) {
      (void)IntVarSet(sysvar::kLastKey, keycode::kNone);
      (void)ScreenEvent(message.window, action);
    }
  }
}

}  // namespace

ProgrammaticText::ProgrammaticText(WindowHandle window) : window_(window) {
  if (ScreenControlState* state = StateOf(window_)) ++state->quiet;
}
ProgrammaticText::~ProgrammaticText() {
  if (ScreenControlState* state = StateOf(window_); state && state->quiet) --state->quiet;
}
bool ProgrammaticText::active(WindowHandle window) {
  const ScreenControlState* state = StateOf(window);
  return state && state->quiet > 0;
}

void ScreenProcKeep(WindowHandle control, WindowProc own, WindowProc previous) {
  ScreenControlState* state = StateOf(control);
  if (!state) return;
  if (own == ScreenEditProc) state->replacedEdit = previous;
  if (own == ScreenCheckBoxProc) state->replacedCheckBox = previous;
}

WindowProc ScreenProcPrevious(WindowHandle control, WindowProc own) {
  const ScreenControlState* state = StateOf(control);
  if (!state) return nullptr;
  if (own == ScreenEditProc) return state->replacedEdit;
  if (own == ScreenCheckBoxProc) return state->replacedCheckBox;
  return nullptr;
}

intptr_t ScreenEditProc(const WindowMessage& message) {
  if (SharedControlMessage(message)) return 0;
  const auto key = static_cast<uint16_t>(message.wParam);
  if (message.code == wm::kKeyDown && !ModifierKey(message.window, key, true) && !Collecting(message.window) &&
      KeyToEvent(message.window, key))
    return 0;
  if (message.code == wm::kChar && TypedCommandChar(message.window, key)) return 0;
  return PassOn(message, ScreenEditProc);
}

intptr_t ScreenButtonProc(const WindowMessage& message) {
  if (message.code == wm::kKeyDown && message.wParam == vk::kReturn) {
    WinSend(WinParent(message.window), wm::kCommand, kCommandOk, message.window);
    return 0;
  }
  if (message.code == wm::kKeyDown && message.wParam == vk::kEscape) {
    (void)IntVarSet(sysvar::kLastKey, keycode::kEsc);
    (void)ScreenEvent(message.window, KeyMapAction(IntVarGet(sysvar::kKeyMap), keycode::kEsc));
    return 0;
  }
  return PassOn(message, ScreenButtonProc);
}

intptr_t ScreenCheckBoxProc(const WindowMessage& message) {
  if (SharedControlMessage(message)) return 0;
  const auto key = static_cast<uint16_t>(message.wParam);
  if (message.code != wm::kKeyDown || ModifierKey(message.window, key, true)) return PassOn(message, ScreenCheckBoxProc);
  if (key == vk::kSpace) {
    CheckBoxToggle(message.window, !ButtonChecked(message.window));
    return 0;
  }
  // Enter, Tab, Shift+Tab and Esc each send the action of their own key code.
  if (key == vk::kReturn || key == vk::kTab || key == vk::kEscape) {
    KeyToEvent(message.window, key);
    return 0;
  }
  return PassOn(message, ScreenCheckBoxProc);
}

intptr_t ScreenWindowProc(const WindowMessage& message) {
  switch (message.code) {
    case wm::kClose:
      // The window stays only when a handler answers that nothing is to be done.
      if (!ScreenEvent(message.window, action::kCloseAsked).IsNothing()) return WinDefaultProc(message);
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
      (void)ScreenEvent(message.window, action::kMessage35040 + 256 * static_cast<int>(message.wParam));
      return 0;
    case kMsgScreenRefresh:
      (void)ScreenEvent(message.window, action::kMessage35041);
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

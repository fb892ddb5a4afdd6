// screen_actions.cpp - events, the action handlers, focus and the order in which fields follow.
#include <algorithm>
#include <vector>

#include "desktop/error_box.h"
#include "format/field_value.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "platform/edit_selection.h"
#include "platform/runtime_windows.h"
#include "screens/screen_controls.h"
#include "screens/screen_keys.h"
#include "screens/screen_runtime.h"

namespace {

// Set in kScrStat when ScreenNextField passes an end of the lines block and continues at its other
// end; nothing here clears it.
constexpr uint16_t kScrStatWrapped = 0x10;
constexpr uint16_t kChecksSkipped = 128;  // a window flagged exactly so skips the field checks
constexpr int kLinesWindowKind = 4;
// Together 20, so an action 21 that closes its window is answered as 1; result codes from 122 on
// keep these bits.
constexpr int kClosedBits = 4 | 16;     // an action that closes its window loses these
constexpr int kHandlerClearedBit = 2;   // an action a caller's handler answers loses this
// After one of these keys the text is stored by the event that follows the key, after any other by
// the loss of focus, so each key has one storing path.
constexpr uint16_t kStoredByKey[] = {keycode::kEnter, keycode::kShiftTab, keycode::kTab, 19, keycode::kUp,
                                     keycode::kDown,  keycode::kPageDown, keycode::kPageUp, keycode::kCtrlEnd};

bool IsFieldId(uint16_t id) { return id >= kFieldControlFirst && id <= kFieldControlLast; }

// The window record of the top-level window `window` becomes current when it has one.
void SelectRecordOf(WindowHandle window) {
  // A window without a record leaves the current one in place.
  const uint16_t record = ScreenWindowOf(window);
  if (record != kNone && record != ScreenCounts().currentWindow) ScreenWindowSelect(record);
}

// The store rule: key codes of this set have stored the text already when the focus leaves.
bool KeyHasStored() {
  const int16_t lastKey = IntVarGet(sysvar::kLastKey);
  return std::find(std::begin(kStoredByKey), std::end(kStoredByKey), lastKey) != std::end(kStoredByKey);
}

// Stores the control's text in its field when the store rule says so.
ResultCode StoreControl(WindowHandle control, uint16_t id, bool focusLost) {
  // The equality picks one path: Tab stores when focusLost is false and is skipped when it is
  // true, other keys the reverse. Esc stores on neither, so the typed text is dropped. Identifier
  // 0, given for a top-level window, is no field and ends here too.
  if (!IsFieldId(id) || IntVarGet(sysvar::kLastKey) == keycode::kEsc || KeyHasStored() == focusLost) return rc::kOk;
  const uint16_t n = static_cast<uint16_t>(id - kFieldIdOffset);
  const ScreenFieldDesc field = ScreenField(n);
  if (field.code) return rc::kOk;
  PoolScope scope;
  const TextRef typed = WinGetText(control, field.inputLength);
  if (typed.failed()) return typed.code();
  // What the field cannot hold (no date in a date field) stays as typed for its check to refuse.
  if (!FieldTypedValid(field.type, typed)) return rc::kOk;
  const TextRef held = FieldStore(field.type, typed, field.size);
  if (held.failed()) return held.code();
  return ScreenFieldStore(fieldop::kControlStore, n, held);
}

// A field control gained the focus: the field losing the current role is checked first.
ActionResult FieldFocusGained(WindowHandle control, uint16_t n) {
  // Answers with the failed check of the field being left, or with what the handler says to
  // kDisplayOrderField once n is current.
  ScreenWindowRec* window = ScreenWindowCurrent();
  if (!window) return ActionResult::Done();
  const uint16_t current = window->currentField;
  // The flags are compared whole: 128 together with another bit still has the field checked.
  if (window->flags != kChecksSkipped && current && current != n) {
    const ResultCode check = ScreenFieldCheck(current);
    if (check) {
      (void)ScreenAction(action::kStay);
      // currentField has not changed yet, so a focus event raised by this finds current == n and
      // does not run the check again.
      if (const WindowHandle back = ScreenFieldControl(current)) WinFocus(back);
      return ActionResult::Done(check);
    }
  }
  // The field being left has been checked by now, but it stays the current one.
  if (ScreenField(n).order == order::kNotEditable) return ActionResult::Done();
  EditSelectionSet(control, 0, -1);
  // The record is looked up again after the check and the kept number goes to the window that is
  // current now, if there is one.
  if ((window = ScreenWindowCurrent())) window->currentField = n;
  (void)IntVarSet(sysvar::kCurEdFld, static_cast<int16_t>(n));
  return ScreenAction(action::kDisplayOrderField);
}

// A result that asks the window to close has it closed; the answer then no longer asks so.
ActionResult CloseRule(WindowHandle window, ActionResult result) {
  if (!result.closes()) return result;
  // The close is sent before the answer returns, so the window may be gone afterwards; callers get
  // an answer without the close request and do not close it twice.
  WinSend(window, wm::kClose);
  return result.Closed().WithoutBits(kClosedBits);
}

// Field n becomes current; moving forward, the field left behind must pass its check.
int MakeCurrent(uint16_t n, bool forward) {
  // Needs a current window, which ScreenActionDefault has made sure of. Answers 0 or the code of
  // the failed check, in which case the current field stays.
  ScreenWindowRec* window = ScreenWindowCurrent();
  const uint16_t current = window->currentField;
  if (forward && current) {
    if (const ResultCode check = ScreenFieldCheck(current)) {
      (void)IntVarSet(sysvar::kCurEdFld, static_cast<int16_t>(current));
      if (check == rc::kBadData) (void)ScreenAction(action::kStay);
      return check;
    }
  }
  // Set before the focus moves: the focus event then finds n already current and checks nothing.
  // That spares a second check going forward and lets a move back leave an invalid field.
  window->currentField = n;
  (void)IntVarSet(sysvar::kCurEdFld, static_cast<int16_t>(n));
  ScreenFocusField(static_cast<uint16_t>(n + kFieldIdOffset));
  return 0;
}

// Fields reachable by the tab order, sorted by it (field number breaking ties).
std::vector<uint16_t> TabOrder(const ScreenRecord& screen, uint16_t first, uint16_t last) {
  std::vector<uint16_t> fields;
  for (uint16_t n = first; n <= last; ++n) {
    const uint16_t order = screen.fields[n - 1].order;
    if (order != order::kNotEditable && order != order::kHidden) fields.push_back(n);
  }
  // Fields 1, 2, 3 with orders 2, 1, 2 come out as 2, 1, 3.
  std::stable_sort(fields.begin(), fields.end(),
                   [&](uint16_t a, uint16_t b) { return screen.fields[a - 1].order < screen.fields[b - 1].order; });
  return fields;
}

// With 10 fields and a lines block ending at 6, the candidates are 7 to 10. Without a block, or
// with nothing reachable behind it, the screen is at its end.
int AfterLines() {
  const ScreenRecord* screen = ScreenCurrent();
  const ScreenWindowRec* window = ScreenWindowCurrent();
  if (window->kind != kLinesWindowKind || !screen->linesFirst || screen->linesLast >= screen->fieldCount)
    return action::kEndOfScreen;
  const std::vector<uint16_t> after = TabOrder(*screen, static_cast<uint16_t>(screen->linesLast + 1), screen->fieldCount);
  // Not a forward move, so the line field being left is not checked here.
  return after.empty() ? action::kEndOfScreen : MakeCurrent(after.front(), false);
}

}  // namespace

void ScreenActionSet(ScreenActionFn action, ScreenAfterFn after, void* extra) {
  ScreenWindowRec* window = ScreenWindowCurrent();
  if (!window || (window->flags & winflag::kNoHandler)) return;
  window->action = action;
  window->after = after;
  window->extra = extra;
}

ActionResult ScreenEvent(WindowHandle source, int code) {
  const WindowHandle parent = WinParent(source);
  const WindowHandle top = parent != kNoWindow ? parent : source;
  // Must come before the store: field numbers are looked up in the current window's screen.
  SelectRecordOf(top);
  const uint16_t id = parent != kNoWindow ? WinControlId(source) : 0;
  ActionResult result = ActionResult::Done();
  if (code == action::kFocusGained) {
    result = IsFieldId(id) ? FieldFocusGained(source, static_cast<uint16_t>(id - kFieldIdOffset)) : ScreenAction(code);
  } else if (code == action::kFocusLost) {
    result = ActionResult::Done(StoreControl(source, id, true));
  } else {
    // A failed store keeps the action from running, and its code becomes the answer.
    if (const ResultCode stored = StoreControl(source, id, false)) {
      result = ActionResult::Done(stored);
    } else {
      result = ScreenAction(code);
    }
    // For kCloseAsked the close request stays in the answer, for the caller to act on.
    if (code != action::kCloseAsked) result = CloseRule(top, result);
  }
  // A code no handler took is no failure to show; a result code a handler answered is.
  if (result.handled() && result.code() >= ActionResult::kFirstResultCode) ErrorBox(static_cast<ResultCode>(result.code()));
  return result;
}

ActionResult ScreenAction(int code) {
  const ScreenWindowRec* window = ScreenWindowCurrent();
  if (!window || !window->action || (window->flags & winflag::kNoHandler)) return ScreenActionDefault(code);
  // Copied before the loop, so a handler that installs another one or changes the state affects
  // the next call, not this run.
  const ScreenActionFn handler = window->action;
  const ScreenAfterFn after = window->after;
  const int kind = window->kind;
  const int state = window->state;
  ActionResult result = ActionResult::Done();
  for (;;) {
    // An answer of 2 becomes 0 here and so counts as nothing more to do, which lets the after
    // function choose the next action.
    result = handler(code).WithoutBits(kHandlerClearedBit);
    // Only a plain 0 continues the chain; another code, a close request or "not handled" is the
    // final answer.
    if (!result.IsNothing() || !after) break;
    code = after(kind, state, code);
    // -1 ends the chain with the handler's last answer.
    if (code == -1) break;
  }
  return result;
}

ActionResult ScreenActionDefault(int code) {
  ScreenWindowRec* window = ScreenWindowCurrent();
  if (!window || !ScreenCurrent()) return ActionResult::NotHandled();
  const uint16_t current = window->currentField;
  switch (code) {
    case action::kNextField:
    case action::kNextLine: {
      window->state = 0;
      const int next = ScreenNextField(current, 1);
      if (next >= 0) return ActionResult::Done(MakeCurrent(static_cast<uint16_t>(next), true));
      // The last field has to pass its check as well before the end of the screen is reported.
      const ResultCode check = current ? ScreenFieldCheck(current) : rc::kOk;
      if (check == rc::kBadData) (void)ScreenAction(action::kStay);
      return ActionResult::Done(check ? check : action::kEndOfScreen);
    }
    case action::kPreviousField:
    case action::kPreviousLine: {
      const int previous = ScreenNextField(current, -1);
      // On the first field there is nowhere to go back to, and 0 leaves the focus where it is.
      return ActionResult::Done(previous >= 0 ? MakeCurrent(static_cast<uint16_t>(previous), false) : 0);
    }
    case action::kReloadField: {
      if (!current) return ActionResult::Done();
      PoolScope scope;
      const TextRef text = ScreenFieldLoad(0, current);
      return ActionResult::Done(text.failed() ? text.code() : ScreenFieldStore(fieldop::kControlStore, current, text));
    }
    case action::kAfterLines:
      return ActionResult::Done(AfterLines());
    default:
      return ActionResult::NotHandled();
  }
}

ActionResult ScreenActionWinDefault(int code) {
  constexpr int kCloseCode = 29;
  if (code == kCloseCode) return ActionResult::Close();
  if (code == action::kActivated) {
    const int first = ScreenNextField(0, 1);
    // Field 3 has control 2002. With no reachable field, first is -1 and the focus stays.
    if (first > 0) ScreenFocusField(static_cast<uint16_t>(first + kFieldIdOffset));
    return ActionResult::Done();
  }
  return ActionResult::NotHandled();
}

int ScreenFocusField(uint16_t id) {
  const uint16_t before = ScreenCounts().currentWindow;
  const ScreenWindowRec* window = ScreenWindowCurrent();
  if (!window) return 0;
  if (const WindowHandle control = WinChildById(window->window, id)) WinFocus(control);
  // Focus events run through ScreenEvent, which can select another window record, hence the
  // comparison with the number taken before.
  return ScreenCounts().currentWindow != before ? 32 : 0;
}

void ScreenSelectField(uint16_t id) {
  ScreenWindowRec* window = ScreenWindowCurrent();
  if (!window) return;
  // With field 5 current, 2081 becomes 2004. Field 81 is the last that can be named directly.
  if (id > kCurrentFieldId) id = static_cast<uint16_t>(window->currentField + kFieldIdOffset);
  if (const WindowHandle control = WinChildById(window->window, id)) EditSelectionSet(control, 0, -1);
  window->currentField = static_cast<uint16_t>(id - kFieldIdOffset);
  (void)IntVarSet(sysvar::kCurEdFld, static_cast<int16_t>(window->currentField));
}

int ScreenNextField(int field, int step) {
  const ScreenRecord* screen = ScreenCurrent();
  if (!screen || screen->fieldCount == 0) return -1;
  const bool inLines = screen->linesFirst && field >= screen->linesFirst && field <= screen->linesLast;
  // From outside the block its fields are candidates too, so a move can enter it.
  const std::vector<uint16_t> candidates = inLines ? TabOrder(*screen, screen->linesFirst, screen->linesLast)
                                                   : TabOrder(*screen, 1, screen->fieldCount);
  if (candidates.empty()) return -1;
  // Field 0 means no current field: forward starts at the first, backward finds none.
  if (field == 0) return step > 0 ? candidates.front() : -1;
  const auto at = std::find(candidates.begin(), candidates.end(), field);
  // A hidden or non-editable field has no place in the order, so there is no neighbour to go to.
  if (at == candidates.end()) return -1;
  const long position = (at - candidates.begin()) + (step > 0 ? 1 : -1);
  if (position >= 0 && position < static_cast<long>(candidates.size())) return candidates[position];
  if (!inLines) return -1;
  IntVarFlag(sysvar::kScrStat, kScrStatWrapped, true);
  return step > 0 ? candidates.front() : candidates.back();
}

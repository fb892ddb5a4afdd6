// dialog_frame.cpp - making, running and closing the small modal dialogs.
#include "shell/dialog_frame.h"

#include <algorithm>
#include <map>

#include "platform/edit_selection.h"
#include "platform/runtime_windows.h"

namespace {

constexpr std::string_view kDialogClass = "KestrionDialog";
constexpr int kRowUnits = 12;       // an edit's height in dialog units, at least
constexpr int kEditPadding = 8;     // pixels an edit needs around its text
constexpr int kLabelGapUnits = 4;   // between a label and its edit, and at the dialog's edges

// The dialogs running now, by window (one per nested loop).
std::map<WindowHandle, ModalDialog*> gRunning;

// Esc on a button cancels the dialog as it does in an edit (a key stays with the control that has it).
intptr_t ButtonProc(const WindowMessage& message) {
  // The button's parent must be a dialog listed in gRunning; otherwise the key goes to the default
  // procedure.
  if (message.code == wm::kKeyDown && message.wParam == vk::kEscape && gRunning.count(WinParent(message.window))) {
    WinDestroy(WinParent(message.window));
    return 1;
  }
  return WinDefaultProc(message);
}

}  // namespace

// Horizontal units are quarters of the system font's width, vertical ones eighths of its height:
// with a font of 8 by 16, 50 by 14 units are 100 by 28 pixels. Multiplying before dividing keeps
// precision: 6 units at a font width of 7 give 42 / 4 = 10, where 7 / 4 first would give 6.
PixelPoint DialogUnits(int x, int y) {
  const PixelPoint font = SystemFontMetrics();
  return {x * font.x / 4, y * font.y / 8};
}

namespace {

// A button's place in pixels: its dialog units, never lower than the font needs.
PixelRect ButtonRect(const DialogButtonSpec& button) {
  const PixelPoint corner = DialogUnits(button.x, button.y);
  const PixelPoint size = DialogUnits(button.width, button.height);
  // With a font 16 high, 14 units give 28 pixels, above the 24 the text needs; a button of 10
  // units would be 20 and is raised to 24.
  return {corner.x, corner.y, size.x, std::max(size.y, SystemFontMetrics().y + kEditPadding)};
}

}  // namespace

// Runs messages until the dialog's window is gone, so whatever closes the dialog does it by
// destroying that window. The owner is disabled meanwhile and must be enabled again on the way
// out.
void DialogModalLoop(WindowHandle dialog, WindowHandle owner, const std::function<void()>& shown) {
  WinEnable(owner, false);
  WinShowWindow(dialog, ShowMode::Normal);
  // Called once the dialog is visible, for work such as setting the first focus.
  if (shown) shown();
  while (WinExists(dialog)) PumpDispatch(true);
  WinEnable(owner, true);
  // The owner may have been destroyed while the loop ran, hence the test.
  if (WinExists(owner)) WinFocus(owner);
}

intptr_t ModalDialog::EditProc(const WindowMessage& message) {
  if (message.code == wm::kKeyDown && (message.wParam == vk::kReturn || message.wParam == vk::kEscape)) {
    // The procedure is shared by the edits of all dialogs, so the dialog object is found through
    // the edit's parent window.
    auto found = gRunning.find(WinParent(message.window));
    if (found != gRunning.end()) {
      if (message.wParam == vk::kReturn)
        found->second->Enter();
      else
        WinDestroy(found->first);
      return 1;
    }
  }
  return WinDefaultProc(message);
}

intptr_t ModalDialog::DialogProc(const WindowMessage& message) {
  if (message.code == wm::kSize) {
    // Run lists the dialog in gRunning only after its controls are made, so a size message that
    // comes earlier finds nothing and is dropped.
    if (auto found = gRunning.find(message.window); found != gRunning.end()) found->second->Follow();
    return 0;
  }
  if (message.code == wm::kCommand && CommandNotification(message) == wn::kClicked) {
    auto found = gRunning.find(message.window);
    if (found != gRunning.end()) {
      ModalDialog& dialog = *found->second;
      const uint16_t id = CommandId(message);
      // OK is reserved: it goes to Enter and is not passed to onButton_. A click on another button
      // does nothing when no handler is set.
      if (id == kDialogOkId) {
        dialog.Enter();
      } else if (dialog.onButton_) {
        dialog.onButton_(dialog, id);
      }
      return 0;
    }
  }
  return WinDefaultProc(message);
}

// Accepts the dialog, for the OK button and for Enter in an edit. When the check refuses, the
// dialog stays open with its texts as they are.
void ModalDialog::Enter() {
  if (!check_(*this)) return;
  closedTexts_.clear();
  // The texts are saved while the edits still exist, in the order of spec_.edits, which is how
  // Text finds them after closing.
  for (const DialogEditSpec& edit : spec_.edits) closedTexts_.push_back(Text(edit.id));
  accepted_ = true;
  WinDestroy(window_);
}

// Works out the places of labels and edits in pixels. The client size starts at the specified one
// and is only ever enlarged, to make room for long labels and large fonts.
std::vector<ModalDialog::Placed> ModalDialog::Layout(PixelPoint& client) const {
  // With a font 13 high, 12 units give 19 pixels but the text needs 21, so 21 is used; at 20 high
  // it is 30 against 28.
  const int rowHeight = std::max(DialogUnits(0, kRowUnits).y, SystemFontMetrics().y + kEditPadding);
  const int labelGap = DialogUnits(kLabelGapUnits, 0).x;
  std::map<int, int> shift;  // by row: how far a longer label pushed what follows it
  std::vector<Placed> placed;
  client = DialogUnits(spec_.width, spec_.height);
  for (const DialogEditSpec& edit : spec_.edits) {
    // A reference, so that a push made by this edit also reaches the later ones with the same y.
    // This needs the edits of a row to be listed from left to right.
    int& rowShift = shift[edit.y];
    Placed at;
    at.label = {DialogUnits(edit.labelX, 0).x + rowShift, DialogUnits(0, edit.y + 2).y,
                std::max(DialogUnits(edit.labelWidth, 0).x, SystemFontTextWidth(edit.label) + labelGap), rowHeight};
    at.edit = {DialogUnits(edit.x, 0).x + rowShift, DialogUnits(0, edit.y).y, DialogUnits(edit.width, 0).x, rowHeight};
    // A label at 10 that is 70 wide ends at 80. If its edit was to start at 60, the overlap is 20:
    // the edit moves to 80, and later pairs of the row move 20 to the right.
    if (const int overlap = at.label.x + at.label.width - at.edit.x; overlap > 0) {
      at.edit.x += overlap;
      rowShift += overlap;
    }
    client.x = std::max(client.x, at.edit.x + at.edit.width + labelGap);
    client.y = std::max(client.y, at.edit.y + at.edit.height + labelGap);
    placed.push_back(at);
  }
  // A second pass, because the comparison needs the final x of every edit. The rightmost edit of
  // each row is marked, as Follow widens only those.
  for (size_t i = 0; i < placed.size(); ++i) {
    placed[i].lastOfRow = true;
    for (size_t j = 0; j < placed.size(); ++j)
      if (spec_.edits[j].y == spec_.edits[i].y && placed[j].edit.x > placed[i].edit.x) placed[i].lastOfRow = false;
  }
  for (const DialogButtonSpec& button : spec_.buttons) {
    const PixelPoint corner = DialogUnits(button.x + button.width, button.y + button.height);
    client.x = std::max(client.x, corner.x + labelGap);
    client.y = std::max(client.y, corner.y + labelGap);
  }
  return placed;
}

DialogOutcome ModalDialog::Run(WindowHandle owner, const std::vector<std::string>& texts,
                               const std::function<bool(ModalDialog&)>& check) {
  if (!WinClassKnown(kDialogClass)) WinClassRegister(kDialogClass, nullptr);
  PixelPoint client;
  placed_ = Layout(client);
  // The size that Follow measures growth against.
  laidOut_ = client;
  const std::vector<Placed>& placed = placed_;
  const PixelPoint outer = WinFrameSize(client.x, client.y, false);
  const PixelPoint at = WinCentre(outer.x, outer.y);
  window_ = WinCreateWindow(kDialogClass, spec_.caption, ws::kCaption | ws::kSysMenu | ws::kModal, at.x, at.y, outer.x,
                            outer.y, owner, DialogProc);
  // Nothing has been added to gRunning yet, so there is nothing to undo.
  if (window_ == kNoWindow) return DialogOutcome::kNotCreated;
  // Tab goes round the edits only: the dialog itself, where Enter and Esc would do nothing, is skipped.
  WinFocusable(window_, false);
  check_ = check;
  accepted_ = false;
  // `texts` runs parallel to the edits; where it is shorter, the remaining edits start empty.
  for (size_t i = 0; i < spec_.edits.size(); ++i) {
    const DialogEditSpec& edit = spec_.edits[i];
    const PixelRect& label = placed[i].label;
    const PixelRect& box = placed[i].edit;
    WinCreateControl(window_, kClassStatic, edit.label, ws::kChild | ws::kVisible, label.x, label.y, label.width,
                     label.height, 0);
    const WindowHandle control =
        WinCreateControl(window_, kClassEdit, i < texts.size() ? texts[i] : std::string(),
                         ws::kChild | ws::kVisible | ws::kTabStop | ws::kBorder | edit.style, box.x, box.y, box.width,
                         box.height, edit.id);
    WinSetProc(control, EditProc);
    // A limit of zero or less leaves the control's own limit in force.
    if (edit.limit > 0) EditLimitSet(control, edit.limit);
  }
  for (const DialogButtonSpec& button : spec_.buttons) {
    const PixelRect at = ButtonRect(button);
    const WindowHandle control = WinCreateControl(window_, kClassButton, button.caption,
                                                  ws::kChild | ws::kVisible | ws::kTabStop, at.x, at.y, at.width,
                                                  at.height, button.id);
    WinSetProc(control, ButtonProc);
  }
  // The window procedures reach this object only through the map, so the entry must be there
  // before messages are run and must go when the loop ends, before the object can disappear.
  gRunning[window_] = this;
  DialogModalLoop(window_, owner, [this] {
    if (!spec_.edits.empty()) FocusSelected(spec_.edits.front().id);
  });
  gRunning.erase(window_);
  window_ = kNoWindow;
  // Only Enter sets accepted_, so a window destroyed in any other way counts as cancelled.
  return accepted_ ? DialogOutcome::kAccepted : DialogOutcome::kCancelled;
}

// Adapts the controls to a resized window. Growth is measured from the laid-out size and never
// falls below zero, so a smaller window does not squeeze them.
void ModalDialog::Follow() {
  const PixelPoint client = WinClientSize(window_);
  const int wider = std::max(client.x - laidOut_.x, 0), taller = std::max(client.y - laidOut_.y, 0);
  int editsBottom = 0;
  for (size_t i = 0; i < spec_.edits.size() && i < placed_.size(); ++i) {
    const PixelRect& box = placed_[i].edit;
    editsBottom = std::max(editsBottom, box.y + box.height);
    // Edits keep their position and height; the last of each row takes all the extra width, so it
    // cannot run into a neighbour.
    if (placed_[i].lastOfRow)
      WinMove(WinChildById(window_, spec_.edits[i].id), box.x, box.y, box.width + wider, box.height);
  }
  for (const DialogButtonSpec& button : spec_.buttons) {
    const PixelRect at = ButtonRect(button);
    // Buttons keep their distance to the right edge. Those starting at or below the lowest edit
    // also follow the bottom edge, while a button beside the edits keeps its height: with edits
    // ending at 100, one at 110 moves down and one at 40 does not.
    WinMove(WinChildById(window_, button.id), at.x + wider, at.y + (at.y >= editsBottom ? taller : 0), at.width,
            at.height);
  }
}

// Reads the live control while the window exists, and afterwards the copy Enter made, so a caller
// can still ask after Run has returned. After closing, an unknown id gives an empty string.
std::string ModalDialog::Text(uint16_t id) const {
  if (WinExists(window_)) return WinTextGet(WinChildById(window_, id));
  for (size_t i = 0; i < spec_.edits.size() && i < closedTexts_.size(); ++i)
    if (spec_.edits[i].id == id) return closedTexts_[i];
  return {};
}

void ModalDialog::SetText(uint16_t id, std::string_view text) { WinTextSet(WinChildById(window_, id), text); }

void ModalDialog::FocusSelected(uint16_t id) {
  const WindowHandle edit = WinChildById(window_, id);
  WinFocus(edit);
  // From 0 to -1 is the whole text, so typing replaces it.
  EditSelectionSet(edit, 0, -1);
}

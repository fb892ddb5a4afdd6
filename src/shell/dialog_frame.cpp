// dialog_frame.cpp - making, running and closing the small modal dialogs.
#include "shell/dialog_frame.h"

#include <map>

#include "platform/edit_selection.h"
#include "platform/runtime_windows.h"

namespace {

constexpr std::string_view kDialogClass = "KestrionDialog";

// The dialogs running now, by window (one per nested loop).
std::map<WindowHandle, ModalDialog*> gRunning;

}  // namespace

PixelPoint DialogUnits(int x, int y) {
  const PixelPoint font = SystemFontMetrics();
  return {x * font.x / 4, y * font.y / 8};
}

intptr_t ModalDialog::EditProc(const WindowMessage& message) {
  if (message.code == wm::kKeyDown && (message.wParam == vk::kReturn || message.wParam == vk::kEscape)) {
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

void ModalDialog::Enter() {
  if (!check_(*this)) return;
  closedTexts_.clear();
  for (const DialogEditSpec& edit : spec_.edits) closedTexts_.push_back(Text(edit.id));
  accepted_ = true;
  WinDestroy(window_);
}

bool ModalDialog::Run(WindowHandle owner, const std::vector<std::string>& texts,
                      const std::function<bool(ModalDialog&)>& check) {
  if (!WinClassKnown(kDialogClass)) WinClassRegister(kDialogClass, nullptr);
  const PixelPoint client = DialogUnits(spec_.width, spec_.height);
  const PixelPoint outer = WinFrameSize(client.x, client.y, false);
  const PixelPoint at = WinCentre(outer.x, outer.y);
  window_ = WinCreateWindow(kDialogClass, spec_.caption, ws::kCaption | ws::kSysMenu, at.x, at.y, outer.x, outer.y,
                            owner, nullptr);
  if (window_ == kNoWindow) return false;
  check_ = check;
  accepted_ = false;
  const PixelPoint row = DialogUnits(0, 12);
  for (size_t i = 0; i < spec_.edits.size(); ++i) {
    const DialogEditSpec& edit = spec_.edits[i];
    const PixelPoint label = DialogUnits(edit.labelX, edit.y + 2);
    const PixelPoint labelSize = DialogUnits(edit.labelWidth, 0);
    WinCreateControl(window_, kClassStatic, edit.label, ws::kChild | ws::kVisible, label.x, label.y, labelSize.x, row.y, 0);
    const PixelPoint place = DialogUnits(edit.x, edit.y);
    const PixelPoint size = DialogUnits(edit.width, 0);
    const WindowHandle control =
        WinCreateControl(window_, kClassEdit, i < texts.size() ? texts[i] : std::string(),
                         ws::kChild | ws::kVisible | ws::kTabStop | ws::kBorder | edit.style, place.x, place.y, size.x,
                         row.y, edit.id);
    WinSetProc(control, EditProc);
  }
  gRunning[window_] = this;
  WinEnable(owner, false);
  WinShowWindow(window_, ShowMode::Normal);
  if (!spec_.edits.empty()) FocusSelected(spec_.edits.front().id);
  while (WinExists(window_)) PumpDispatch(true);
  gRunning.erase(window_);
  WinEnable(owner, true);
  if (WinExists(owner)) WinFocus(owner);
  window_ = kNoWindow;
  return accepted_;
}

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
  EditSelectionSet(edit, 0, -1);
}

// file_dialogs.cpp - the field dialog with its checks on Enter, and the new-file dialog.
#include "shell/file_dialogs.h"

#include <algorithm>
#include <cctype>

#include "shell/dialog_frame.h"

namespace {

constexpr unsigned long kMaxFieldLength = 65535;

bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' '; });
}

// A digits-only text read as a decimal number between 1 and 65535.
bool LengthValid(const std::string& text) {
  if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), ::isdigit)) return false;
  const unsigned long value = std::stoul(text);
  return value > 0 && value <= kMaxFieldLength;
}

std::string UpperCased(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

bool CFileFields::DoModal(WindowHandle owner) {
  ModalDialog dialog({"Propiedades de Campo",
                      250,
                      34,
                      {{kNameId, "Nombre de campo", 6, 60, 70, 4, 174, ws::kEditAutoHScroll},
                       {kLengthId, "Longitud", 6, 60, 70, 18, 40, ws::kEditNumber | ws::kEditRight},
                       {kTypeId, "Tipo", 128, 30, 160, 18, 24, ws::kEditCenter | ws::kEditAutoHScroll}}});
  const bool ok = dialog.Run(owner, {name, length, type}, [](ModalDialog& open) {
    const std::string enteredType = UpperCased(open.Text(kTypeId));
    open.SetText(kTypeId, enteredType);
    if (open.Text(kNameId).empty()) {
      open.FocusSelected(kNameId);
      return false;
    }
    if (!LengthValid(open.Text(kLengthId))) {
      open.FocusSelected(kLengthId);
      return false;
    }
    if (enteredType.empty() || kFieldTypes.find(enteredType.front()) == std::string_view::npos) {
      open.FocusSelected(kTypeId);
      return false;
    }
    return true;
  });
  if (ok) {
    name = dialog.Text(kNameId);
    length = dialog.Text(kLengthId);
    type = dialog.Text(kTypeId);
  }
  return ok;
}

bool CFileNew::DoModal(WindowHandle owner) {
  ModalDialog dialog({"Nuevo Fichero", 186, 26, {{kNameId, "Fichero:", 6, 34, 42, 7, 136, ws::kEditAutoHScroll}}});
  const bool ok = dialog.Run(owner, {name}, [](ModalDialog& open) {
    if (!Blank(open.Text(kNameId))) return true;
    open.FocusSelected(kNameId);
    return false;
  });
  if (ok) name = dialog.Text(kNameId);
  return ok;
}

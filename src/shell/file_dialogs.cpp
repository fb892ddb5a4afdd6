// file_dialogs.cpp - the field dialog with its checks on Enter, and the new-file dialog.
#include "shell/file_dialogs.h"

#include <algorithm>
#include <cctype>

#include "desktop/prompts.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "shell/dialog_frame.h"

namespace {

bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' '; });
}

// A digits-only text read as a decimal number from 1 to the most the dictionary file's three
// length characters hold.
bool LengthValid(const std::string& text) {
  if (text.empty() || text.size() > 3 || !std::all_of(text.begin(), text.end(), ::isdigit)) return false;
  const unsigned long value = std::stoul(text);
  return value > 0 && value <= kMaxFieldLength;
}

// A name the dictionary file gives back as written: not blank, no "*" (which ends an item of a
// file line, and makes a field line read as one), no trailing blanks (the loader drops them), not
// longer than a line holds.
bool NameReadsBack(const std::string& text) {
  return !Blank(text) && text.find('*') == std::string::npos && text.back() != ' ' && text.size() <= kMaxNameLength;
}

std::string UpperCased(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The limit's message in a box over the dialog.
bool Refused(ModalDialog& open, uint16_t id, TextRef limit) {
  PoolScope scope;
  return DialogRefused(open, id, MsgText(limit));
}

constexpr TextRef kNameLimit = "1023 A name must not be blank, hold a \"*\", end in a blank or pass 400 characters"_t;
constexpr TextRef kLengthLimit = "1022 The length must be a number from 1 to 999"_t;

}  // namespace

bool DialogRefused(ModalDialog& open, uint16_t id, TextRef why) {
  MsgBox(why, ""_t, 1);
  open.FocusSelected(id);
  return false;
}

DialogOutcome CFileFields::DoModal(WindowHandle owner) {
  ModalDialog dialog({"Propiedades de Campo",
                      250,
                      34,
                      {{kNameId, "Nombre de campo", 6, 60, 70, 4, 174, ws::kEditAutoHScroll},
                       {kLengthId, "Longitud", 6, 60, 70, 18, 40, ws::kEditNumber | ws::kEditRight},
                       {kTypeId, "Tipo", 128, 30, 160, 18, 24, ws::kEditCenter | ws::kEditAutoHScroll}},
                      {}});
  const DialogOutcome outcome = dialog.Run(owner, {name, length, type}, [](ModalDialog& open) {
    const std::string enteredType = UpperCased(open.Text(kTypeId));
    open.SetText(kTypeId, enteredType);
    if (open.Text(kNameId).empty()) {
      open.FocusSelected(kNameId);
      return false;
    }
    if (!NameReadsBack(open.Text(kNameId))) return Refused(open, kNameId, kNameLimit);
    if (open.Text(kLengthId).find_first_not_of('0') == std::string::npos) {  // empty or 0
      open.FocusSelected(kLengthId);
      return false;
    }
    if (!LengthValid(open.Text(kLengthId))) return Refused(open, kLengthId, kLengthLimit);
    if (enteredType.empty() || kFieldTypes.find(enteredType.front()) == std::string_view::npos) {
      open.FocusSelected(kTypeId);
      return false;
    }
    return true;
  });
  if (outcome == DialogOutcome::kAccepted) {
    name = dialog.Text(kNameId);
    length = dialog.Text(kLengthId);
    type = dialog.Text(kTypeId);
  }
  return outcome;
}

DialogOutcome CFileNew::DoModal(WindowHandle owner) {
  ModalDialog dialog({"Nuevo Fichero", 186, 26, {{kNameId, "Fichero:", 6, 34, 42, 7, 136, ws::kEditAutoHScroll}}, {}});
  const DialogOutcome outcome = dialog.Run(owner, {name}, [](ModalDialog& open) {
    if (Blank(open.Text(kNameId))) {
      open.FocusSelected(kNameId);
      return false;
    }
    return NameReadsBack(open.Text(kNameId)) || Refused(open, kNameId, kNameLimit);
  });
  if (outcome == DialogOutcome::kAccepted) name = dialog.Text(kNameId);
  return outcome;
}

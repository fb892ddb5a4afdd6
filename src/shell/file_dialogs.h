// file_dialogs.h - the structure editor's dialogs: one field's properties, a data file's name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kernel/text_ref.h"
#include "platform/window.h"
#include "shell/dialog_frame.h"

class ModalDialog;

// "Propiedades de Campo": the field's name (edit 1002), length (1006, digits only) and type (1007).
// The members fill the edits before showing and hold the confirmed texts after OK. Enter accepts
// only a name the dictionary file gives back as written (not blank, no "*", no trailing blank, at
// most 400 characters), a length from 1 to 999 and a type whose first character (upper-cased, and
// shown so) is one of "123456789ABCDFLNTV"; otherwise the first wrong edit gets the focus with its
// text selected and the dialog stays open. A name or length beyond the file's limits is refused with
// a box naming the limit (messages 1023 and 1022); an empty name or a length of 0 just keeps focus.
class CFileFields {
 public:
  static constexpr uint16_t kNameId = 1002, kLengthId = 1006, kTypeId = 1007;
  std::string name;
  std::string length;
  std::string type;
  // How the dialog ended: accepted (OK), cancelled, or not made at all.
  [[nodiscard]] DialogOutcome DoModal(WindowHandle owner);
};

// "Nuevo Fichero": the name of a data file (edit 1005). Enter accepts a name that is not blank and
// that the dictionary file gives back as written (as the field dialog's, message 1023 otherwise).
class CFileNew {
 public:
  static constexpr uint16_t kNameId = 1005;
  std::string name;
  [[nodiscard]] DialogOutcome DoModal(WindowHandle owner);
};

// The longest length the dictionary file's three characters hold, and the longest name the dialogs
// take (a dictionary line holds at most 512 characters).
inline constexpr unsigned long kMaxFieldLength = 999;
inline constexpr size_t kMaxNameLength = 400;

// What a dialog's check answers for an edit it refuses: `why` shown in a box over the dialog, then
// the edit focused with its text selected; false (the dialog stays open).
bool DialogRefused(ModalDialog& open, uint16_t id, TextRef why);

// The field types the field dialog accepts.
inline constexpr std::string_view kFieldTypes = "123456789ABCDFLNTV";

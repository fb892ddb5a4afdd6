// file_dialogs.h - the structure editor's dialogs: one field's properties, a data file's name.
#pragma once

#include <string>

#include "platform/window.h"

// "Propiedades de Campo": the field's name (edit 1002), length (1006, digits only) and type (1007).
// The members fill the edits before showing and hold the confirmed texts after OK. Enter accepts
// only a non-empty name, a length from 1 to 65535 and a type whose first character (upper-cased,
// and shown so) is one of "123456789ABCDFLNTV"; otherwise the first wrong edit gets the focus with
// its text selected and the dialog stays open.
class CFileFields {
 public:
  static constexpr uint16_t kNameId = 1002, kLengthId = 1006, kTypeId = 1007;
  std::string name;
  std::string length;
  std::string type;
  // True when closed with OK.
  bool DoModal(WindowHandle owner);
};

// "Nuevo Fichero": the name of a data file (edit 1005). Enter accepts a name that is not blank.
class CFileNew {
 public:
  static constexpr uint16_t kNameId = 1005;
  std::string name;
  bool DoModal(WindowHandle owner);
};

// The field types the field dialog accepts.
inline constexpr std::string_view kFieldTypes = "123456789ABCDFLNTV";

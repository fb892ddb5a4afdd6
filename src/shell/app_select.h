// app_select.h - AppSelect, the application selector: the applications of an application-selection
// file (ZRA) edited as four columns side by side, written back on OK.
#pragma once

#include <cstdint>

#include "platform/window.h"

// Controls of the dialog (template 140).
namespace appselect {
inline constexpr uint16_t kOk = 1, kCancel = 2;
inline constexpr uint16_t kIdentifiers = 1018, kNames = 1019, kMenuFiles = 1020, kDataFolders = 1021;
inline constexpr int kWidthUnits = 450, kHeightUnits = 142;
}  // namespace appselect

// Shows the dialog over the `lines` lines at the front of group 37, which it consumes, captioned
// with message 1010 and the name in slot (10,9) (message 1006 "New" when empty). OK writes the
// columns to that name with extension ZRA, or to a name asked for with the save chooser when the
// slot is empty (which the slot then keeps); nothing is written when no name is given. A failed
// write is shown with ErrorBox and leaves the old file as it was. Cancel writes nothing.
void AppSelect(WindowHandle owner, uint16_t lines);

// The menu "Selección de App.": "Ver" (32798) shows the file of slot (10,9), or an empty list when
// the slot is empty; "New" (32794) empties the slot and shows an empty list; "Abrir" (32795) asks
// for a file, keeps its name in the slot and shows it. A file that cannot be read is shown with
// ErrorBox instead. "Ejecutar" (32806, F5) saves nothing and starts the application runner
// (kestrion-run beside the designer, else found in PATH) on the file of the slot as a program of its
// own; without a file in the slot, message 1028 says to open one first. A runner that cannot be
// started, or that ends at once with a failure, is told.
void AppSelectionCommand(WindowHandle window, uint16_t command);

// Installs the application selection's step of DesignerOpen: loading asks nothing more, as the
// selector reads its file when it is shown.
void AppSelectionInstall();

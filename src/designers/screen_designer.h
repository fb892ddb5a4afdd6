// screen_designer.h - the screen designer: one screen of a screen set at a time, its layout shown
// as text with a field mark "|" at each input field, over a working copy of the set.
//
// The set's name (path without extension) is in slot (10,2), the screen's header (the texts before
// and including the last "<" item at row 1, column 1) in slot (10,3), the layout text in slot
// (10,4). The working copy (PAN and PPN) belongs to this running designer alone: its name is made
// in the TEMP folder with this process's number, so two designers on one set never share it.
#pragma once

#include <cstdint>
#include <string>

#include "designers/screen_text.h"
#include "kernel/text_ref.h"
#include "platform/window.h"

// Installs kind 2's steps for DesignerOpen: ScreenNew for "new" and ScreenOpen from the set for
// "load".
void ScreenDesignerInstall();

// Makes sure the working copy has a name, ending in the name part of `set` (or "New").
[[nodiscard]] ResultCode ScreenWorkingEnsure(TextRef set);
// The working copy's name without extension (empty before the first ScreenWorkingEnsure).
TextRef ScreenWorkingName();
// Deletes the working copy's files (the main window closing).
void ScreenWorkingDelete();

// Reads the current screen into the field table, the header and the layout text, and shows the
// text in the edit area. From the set: first screen 1, the set's screen count, and the working copy
// replaced by copies of the set's files (a set without files empties it). A screen that is not
// there yet is empty. 0 or the code of the failing copy or read (the shown screen then stays).
[[nodiscard]] ResultCode ScreenOpen(WindowHandle window, bool fromSet);
// The new-screen step: message 1004 asks whether a new set is meant (yes, after ConfirmLoss: the
// set's name cleared, the working copy emptied, screen 1 of 1) or a screen appended (no, or when
// the set has no screens: the current screen kept, then a new last screen). The field table and
// layout text are emptied; the header stays.
[[nodiscard]] ResultCode ScreenNew();
// Writes the current screen into the working copy's PAN file (its other screens untouched); with
// `save` then copies the working PAN and PPN files over the set's. 168 for a number that does not
// fit (the working copy keeps the screen's previous lines); a failing write or copy's code.
[[nodiscard]] ResultCode ScreenKeep(bool save);
// "Pantalla" "Save" / "Salvar como": DesignerSave (confirmation, name, backups) then ScreenKeep
// with save; the modified bit is cleared once the set is written. A failure is shown with ErrorBox.
void ScreenSaveCommand(WindowHandle window, bool saveAs);

// Follows a change of the edit area: the field table and slot (10,4) brought in line with the edit
// area's text. 1 when marks were added and none removed (_CUREDFLD then names the first added
// field), else 0.
uint16_t ScreenTextChanged(WindowHandle window);
// ScreenTextChanged for a given new text (up to 16384 characters are taken).
uint16_t ScreenTextApply(std::string text);
// While set (an undo or redo of the edit area runs), a text the layout had since the screen was
// shown brings back the field table and the screen's parameters it had then, instead of being
// followed as an edit.
void ScreenTextRestoring(bool restoring);
// The present text's state takes the field table and parameters as they are now (after a field's
// binding or the parameters were changed in a dialog or form).
void ScreenStateRefresh();
// The number of the field at a position of the layout text (LayoutFieldAt).
uint16_t ScreenFieldAt(size_t position);
// Selects field n's mark in the edit area (the text extended to its row and column if needed).
void ScreenCaretToField(WindowHandle window, uint16_t n);
// "Field Attributes (NAME #screen [Field n])" or, for field 0, "Screen Attributes (NAME #screen)"
// from message 1005 and the set's name (or message 1006). A new accumulator.
TextRef ScreenTitle(uint16_t field, uint16_t screen);

// The current screen's field table.
const ScreenFieldTable& ScreenFields();
// Binds field n to a data file's field with a type and width (FieldWidthsSet). False for a field the
// table does not have, or a number the layout line cannot hold (above 99); true when it is stored,
// `changed` telling whether that changed the field.
bool ScreenFieldUpdate(uint16_t n, uint16_t file, uint16_t fieldNo, uint16_t width, char type, bool& changed);

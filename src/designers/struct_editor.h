// struct_editor.h - the structure editor: the list of data files, the fields of the current file,
// the changes made through them, and saving the structure set.
//
// List view 0 (control 3200) holds the files, list view 1 (control 3201) the fields of the current
// file (_CURFIL). Each list ends with an adding row shown as a plus sign.
#pragma once

#include "kernel/text_ref.h"
#include "platform/window.h"

inline constexpr uint16_t kFileListIndex = 0;
inline constexpr uint16_t kFieldListIndex = 1;
// The last row of both lists.
inline constexpr TextRef kAddingRow = "       +      "_t;

// Fills list view 0 at (20, 30), 150 wide and min(300, max(100, 16 x files)) high but showing at
// least ten rows, and as much higher as the window's client area has grown beyond its first size
// (StructStartSize), with one row per data file and the adding row. The designer picture is hidden.
// A list filled again keeps its selected row and scroll position. 0 or the failure.
[[nodiscard]] ResultCode StructShowFiles(WindowHandle window);
// Fills list view 1 at (200, 30), as wide as the client area less 220 and as high as it less 60,
// with name, length and type of each field of the current file and the adding row. 0 or the failure.
[[nodiscard]] ResultCode StructShowFields(WindowHandle window);
// Fits both lists, as far as they are shown, to the client area's present size (after a resize).
void StructLayout(WindowHandle window);
// The client height the window showed with at first: the file list grows by what it grows beyond.
void StructStartSize(WindowHandle window, int clientHeight);
// Takes down the field list (a new file is being chosen, or the files changed).
void StructHideFields();

enum class ListAction { Delete, Insert };

// Deletes file n, or inserts a file named `name` at position n (one past the last appends). Marks
// the structure modified on success. Codes as DictFileDelete / DictFileInsert / DictFileAdd.
[[nodiscard]] ResultCode StructFileAction(ListAction action, uint16_t file, TextRef name);
// Deletes field f of the current file, or inserts a field there (one past the last appends). Marks
// the structure modified on success. Codes as DictFieldDelete / DictFieldInsert.
[[nodiscard]] ResultCode StructFieldAction(ListAction action, uint16_t field, TextRef name, uint16_t length, char type);
// Renames file n, marks the structure modified and refills the file list. Codes as DictFileRename.
[[nodiscard]] ResultCode StructFileRename(WindowHandle window, uint16_t file, TextRef name, TextRef folder);
// Changes field f of the current file and marks the structure modified. Codes as DictFieldSet.
[[nodiscard]] ResultCode StructFieldChange(uint16_t field, TextRef name, uint16_t length, char type);
// Shows the file list with the current file (_CURFIL) highlighted and that file's fields, as after
// an undo or redo put a file back as current: the highlighted file is always the one whose fields
// are shown and changed. Without a current file nothing is highlighted and no field list shows.
[[nodiscard]] ResultCode StructShowCurrent(WindowHandle window);
// Makes file n current and shows its fields. Codes as StructShowFields; 168 for no such file.
[[nodiscard]] ResultCode StructFileSelect(WindowHandle window, uint16_t file);

// Saves the structure set (menu "Fichero" "Save" and "Salvar como"): DesignerSave for slot 1 with
// chooser kind 1, then the dictionary is written to that name with extension DAT through a
// temporary file renamed into place, so a failed write leaves the old file whole. The modified bit
// is cleared only once the file is written. A failure is shown with ErrorBox and answered.
[[nodiscard]] ResultCode StructSave(bool saveAs);

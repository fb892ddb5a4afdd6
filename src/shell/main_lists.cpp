// main_lists.cpp - double clicks and context menus of the structure editor's two lists.
#include <string>

#include "definitions/dictionary.h"
#include "designers/designer_state.h"
#include "designers/designer_window.h"
#include "designers/edit_area_undo.h"
#include "designers/list_views.h"
#include "designers/struct_editor.h"
#include "designers/struct_undo.h"
#include "desktop/error_box.h"
#include "desktop/prompts.h"
#include "expr/sys_vars.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "shell/file_dialogs.h"
#include "shell/main_handlers.h"

namespace {

enum MenuChoice { kView = 1, kInsert = 2, kDelete = 3, kModify = 4 };

uint16_t CurrentFile() { return static_cast<uint16_t>(IntVarGet(sysvar::kCurFil)); }

TextRef AsText(const std::string& text) { return TextRef(text.data(), static_cast<uint16_t>(text.size())); }

// A confirmed field dialog as the dictionary stores it: the length read as a number, the type's
// first character.
struct EnteredField {
  uint16_t length;
  char type;
};
EnteredField Entered(const CFileFields& dialog) {
  return {static_cast<uint16_t>(std::stoul(dialog.length)), dialog.type.front()};
}

void Shown(ResultCode code) {
  if (code) ErrorBox(code);
}

// A new data file has room: otherwise the limit is shown and false answered.
bool FileRoom() {
  if (DictFileCount() < kDictMaxFiles) return true;
  PoolScope scope;
  MsgBox(MsgText("1021 A structure holds at most 30 data files"_t), ""_t, 1);
  return false;
}

// A file with fields goes only when the user agrees, asked with its name and field count.
bool FileDeleteConfirmed(uint16_t file) {
  const uint16_t fields = DictFieldCount(file);
  if (fields == 0) return true;
  PoolScope scope;
  const std::string count = std::to_string(fields);
  return AskYesNo(StrFillPlaces(kMaxTextLength, MsgText("1020 Delete the data file %s with its %s fields?"_t),
                                {DictFileNameOf(file), AsText(count)}));
}

// After a change on a list: the field list goes when the files changed, and the changed list is
// filled again.
void Refill(WindowHandle window, bool files, ResultCode code) {
  if (!code) {
    if (files) {
      StructHideFields();
      code = StructShowFiles(window);
    } else {
      code = StructShowFields(window);
    }
  }
  Shown(code);
}

// True when the dialog was accepted; one that could not be made is a failure shown.
bool Accepted(DialogOutcome outcome) {
  if (outcome == DialogOutcome::kNotCreated) Shown(rc::kOpenError);
  return outcome == DialogOutcome::kAccepted;
}

// The file row: open it, or (adding row) ask for a new file and append it.
void ViewFile(WindowHandle window, uint16_t row) {
  if (row < DictFileCount()) {
    Shown(StructFileSelect(window, row + 1));
    return;
  }
  if (!FileRoom()) return;
  CFileNew dialog;
  if (!Accepted(dialog.DoModal(window))) return;
  ResultCode code = StructFileAction(ListAction::Insert, DictFileCount() + 1, AsText(dialog.name));
  if (!code) code = StructShowFiles(window);
  Shown(code);
}

// The field row: edit it, or (adding row) ask for a new field and add it there.
void ViewField(WindowHandle window, uint16_t row) {
  const uint16_t fields = DictFieldCount(CurrentFile());
  if (row > fields) return;
  CFileFields dialog;
  PoolScope scope;
  if (row < fields) {
    dialog.name = std::string(DictFieldName(CurrentFile(), row + 1).view());
    dialog.length = std::to_string(DictFieldLength(CurrentFile(), row + 1));
    dialog.type = std::string(1, DictFieldType(CurrentFile(), row + 1));
  }
  if (!Accepted(dialog.DoModal(window))) return;
  const EnteredField field = Entered(dialog);
  ResultCode code = row < fields ? StructFieldChange(row + 1, AsText(dialog.name), field.length, field.type)
                                 : StructFieldAction(ListAction::Insert, row + 1, AsText(dialog.name), field.length, field.type);
  if (!code) code = StructShowFields(window);
  Shown(code);
}

// Insert, delete or rename on the file list. False when a dialog was cancelled.
bool FileMenuAction(WindowHandle window, int choice, uint16_t file, ResultCode& code) {
  if (choice == kDelete) {
    if (!FileDeleteConfirmed(file)) return false;
    code = StructFileAction(ListAction::Delete, file, ""_t);
    return true;
  }
  if (choice == kInsert && !FileRoom()) return false;
  CFileNew dialog;
  if (choice == kModify) dialog.name = std::string(DictFileNameOf(file).view());
  if (!Accepted(dialog.DoModal(window))) return false;
  code = choice == kInsert ? StructFileAction(ListAction::Insert, file, AsText(dialog.name))
                           : StructFileRename(window, file, AsText(dialog.name), DictFileFolder(file));
  return true;
}

// Insert or delete on the field list. False when the dialog was cancelled.
bool FieldMenuAction(WindowHandle window, int choice, uint16_t field, ResultCode& code) {
  if (choice == kDelete) {
    code = StructFieldAction(ListAction::Delete, field, ""_t, 0, 0);
    return true;
  }
  CFileFields dialog;
  if (!Accepted(dialog.DoModal(window))) return false;
  const EnteredField entered = Entered(dialog);
  code = StructFieldAction(ListAction::Insert, field, AsText(dialog.name), entered.length, entered.type);
  return true;
}

}  // namespace

void MainListDoubleClick(WindowHandle window, uint16_t listId) {
  const bool files = listId == kListViewFirstId + kFileListIndex;
  const uint16_t row = ListViewSelection(files ? kFileListIndex : kFieldListIndex);
  if (files)
    ViewFile(window, row == kListViewNoRow ? DictFileCount() : row);
  else if (row != kListViewNoRow)
    ViewField(window, row);
}

void MainListRightClick(WindowHandle window, uint16_t listId) {
  PoolScope scope;
  const bool files = listId == kListViewFirstId + kFileListIndex;
  const uint16_t row = ListViewSelection(files ? kFileListIndex : kFieldListIndex);
  const uint16_t existing = files ? DictFileCount() : DictFieldCount(CurrentFile());
  if (row == kListViewNoRow || row >= existing) return;
  const int choice = PopupMenu(window, MsgText(files ? "1011 View,Insert,Delete,Modify"_t : "1012 View,Insert,Delete"_t), nullptr);
  if (choice == kView) {
    MainListDoubleClick(window, listId);
    return;
  }
  if (choice < kInsert || choice > kModify) return;
  ResultCode code = rc::kOk;
  const bool acted = files ? FileMenuAction(window, choice, row + 1, code) : FieldMenuAction(window, choice, row + 1, code);
  if (acted) Refill(window, files, code);
}

void MainListDelete(WindowHandle window, uint16_t listId) {
  PoolScope scope;
  const bool files = listId == kListViewFirstId + kFileListIndex;
  const uint16_t row = ListViewSelection(files ? kFileListIndex : kFieldListIndex);
  const uint16_t existing = files ? DictFileCount() : DictFieldCount(CurrentFile());
  if (row == kListViewNoRow || row >= existing) return;
  ResultCode code = rc::kOk;
  const bool acted = files ? FileMenuAction(window, kDelete, row + 1, code) : FieldMenuAction(window, kDelete, row + 1, code);
  if (acted) Refill(window, files, code);
}

void MainFileListMoved(WindowHandle window) {
  const uint16_t row = ListViewSelection(kFileListIndex);
  if (row == kListViewNoRow || row >= DictFileCount() || row + 1 == CurrentFile()) return;
  Shown(StructFileSelect(window, row + 1));
}

void MainUndoCommand(WindowHandle window, bool redo) {
  const uint16_t shown = DesignerState().shownKind;
  if (shown == designer::kScreen || shown == designer::kDocument || shown == designer::kProcedure) {
    (void)EditAreaUndo(window, redo);  // nothing to undo or redo: nothing happens
    return;
  }
  if (DesignerState().currentKind != designer::kStructure) return;
  const ResultCode code = redo ? StructRedo() : StructUndo();
  DesignerTitleRefresh();
  if (code) return;  // nothing to undo or redo: the menu item was disabled anyway
  Shown(StructShowCurrent(window));
}

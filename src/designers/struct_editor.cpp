// struct_editor.cpp - the two lists of the structure editor, their changes, and the structure save.
#include "designers/struct_editor.h"

#include <algorithm>

#include "definitions/dict_file.h"
#include "definitions/dictionary.h"
#include "designers/designer_save.h"
#include "designers/designer_state.h"
#include "designers/designer_window.h"
#include "designers/list_views.h"
#include "designers/struct_undo.h"
#include "desktop/error_box.h"
#include "expr/sys_vars.h"
#include "files/paths.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"

namespace {

// Shows the loaded dictionary in two list views and carries changes made there back into it, each
// wrapped by Recorded as an undo step. The dictionary and the current file variable are the shared
// state: the field functions take no file number, so the right file must be current before they
// are called. A list is made anew and refilled on every show, with PlaceOf read before and
// PlaceRestore applied after. Of the changes, only StructFileRename refills a list itself; after
// the others the caller has to show the lists again.
constexpr int kListTop = 30;
constexpr int kFileListLeft = 20, kFileListWidth = 150, kRowHeight = 16;
constexpr int kFileListMinHeight = 100, kFileListMaxHeight = 300;
constexpr int kFileListMinRows = 10;
constexpr int kFieldListLeft = 200, kFieldListWidthLess = 220, kFieldListHeightLess = 60;

// The client height the window first showed with (StructStartSize): the file list grows by what the
// window has grown since.
struct StartSize {
  WindowHandle window = kNoWindow;
  int clientHeight = 0;
};
// Holds one window at a time; FileListRect counts no growth for any other window.
StartSize gStart;

// May name no existing file, so the show functions check it against DictFileCount before reading
// fields.
uint16_t CurrentFile() { return static_cast<uint16_t>(IntVarGet(sysvar::kCurFil)); }

// Runs a change of the structure as one undo step: marked modified and shown in the title when it
// succeeds, undone when it fails.
template <typename Change>
ResultCode Recorded(Change change) {
  StructUndoBefore();
  const ResultCode code = change();
  if (code) {
    StructUndoFailed();
    return code;
  }
  // Reached only on success, so a failed change leaves the modified state and the title alone. The
  // title comes second because it shows the modified mark.
  MarkModified();
  DesignerTitleRefresh();
  return rc::kOk;
}


// The list's selected and first shown rows and whether it had the keyboard, put back after it is
// made and filled again.
struct ListPlace {
  int selected = -1;
  int top = 0;
  bool focused = false;
};
// Has to run before ListViewMake, while the old list can still be asked. Without a list it gives
// the defaults: nothing selected, scrolled to the top, no keyboard.
ListPlace PlaceOf(WindowHandle window, uint16_t index) {
  const WindowHandle view = ListViewOf(index);
  if (!view) return {};
  return {ListViewSelected(view), ListViewTopRow(view), WinFocusedChild(window) == view};
}
void PlaceRestore(uint16_t index, const ListPlace& place) {
  const WindowHandle view = ListViewOf(index);
  const int rows = ListViewRowCount(view);
  // The list may have become shorter: with row 5 selected and 4 rows left, row 3 is taken, which
  // is the adding row once the list is filled.
  if (place.selected >= 0 && rows > 0) ListViewSelect(view, std::min(place.selected, rows - 1));
  ListViewScrollToTop(view, std::min(place.top, std::max(rows - 1, 0)));
  // Done only if this list had the keyboard, so a refill does not take it from another control.
  if (place.focused) WinFocus(view);
}

// The list view must exist already, as the height of ten rows is measured on it. The limit of 300
// applies to the files' rows alone: 25 files ask for 400 and get 300, but ten taller rows may
// exceed it, and growth is added on top. A window 50 higher than at first adds 50; one made
// smaller takes nothing away.
PixelRect FileListRect(WindowHandle window) {
  const PixelPoint client = WinClientSize(window);
  const int grown = gStart.window == window ? std::max(0, client.y - gStart.clientHeight) : 0;
  const int starting = std::min(kFileListMaxHeight, std::max(kFileListMinHeight, kRowHeight * DictFileCount()));
  const int tenRows = ListViewHeightForRows(ListViewOf(kFileListIndex), kFileListMinRows);
  return {kFileListLeft, kListTop, kFileListWidth, std::max(starting, tenRows) + grown};
}

PixelRect FieldListRect(WindowHandle window) {
  const PixelPoint client = WinClientSize(window);
  return {kFieldListLeft, kListTop, client.x - kFieldListWidthLess, client.y - kFieldListHeightLess};
}

// Does nothing for a list that is not shown, which lets StructLayout call it for both.
void Place(uint16_t index, const PixelRect& rect) {
  if (const WindowHandle view = ListViewOf(index)) WinMove(view, rect.x, rect.y, rect.width, rect.height);
}

}  // namespace

ResultCode StructShowFiles(WindowHandle window) {
  PoolScope scope;
  const uint16_t files = DictFileCount();
  const ListPlace place = PlaceOf(window, kFileListIndex);
  // A provisional height to make the list with; FileListRect can give the final one only once the
  // list is there to measure.
  const int height = std::min(kFileListMaxHeight, std::max(kFileListMinHeight, kRowHeight * files));
  if (!ListViewMake(window, kFileListIndex, {kFileListLeft, kListTop, kFileListWidth, height}, MsgText("1002 File Name"_t)))
    return rc::kDataError;
  // The lists take the client area: the designer picture does not show beside them.
  if (const WindowHandle picture = WinChildById(window, kPictureId)) WinShowWindow(picture, ShowMode::Hide);
  for (uint16_t file = 1; file <= files; ++file)
    if (ResultCode code = ListViewSetCell(kFileListIndex, file - 1, 0, DictFileNameOf(file))) return code;
  // Files count from 1 and rows from 0, so row `files` is the one after the last file. The code is
  // answered only at the end, so size and place are put right even if this cell fails.
  const ResultCode code = ListViewSetCell(kFileListIndex, files, 0, kAddingRow);
  Place(kFileListIndex, FileListRect(window));
  // Comes after filling and sizing, since it limits the old rows to the new row count.
  PlaceRestore(kFileListIndex, place);
  return code;
}

ResultCode StructShowFields(WindowHandle window) {
  PoolScope scope;
  const ListPlace place = PlaceOf(window, kFieldListIndex);
  if (!ListViewMake(window, kFieldListIndex, FieldListRect(window), MsgText("1003       Field Name, Length, Type"_t)))
    return rc::kDataError;
  const uint16_t file = CurrentFile();
  // Without a valid current file the list holds just the adding row.
  const uint16_t fields = file >= 1 && file <= DictFileCount() ? DictFieldCount(file) : 0;
  for (uint16_t field = 1; field <= fields; ++field) {
    const uint16_t row = field - 1;
    const char type = DictFieldType(file, field);
    ResultCode code = ListViewSetCell(kFieldListIndex, row, 0, DictFieldName(file, field));
    if (!code) code = ListViewSetCell(kFieldListIndex, row, 1, StrFormat(8, "%u", DictFieldLength(file, field)));
    if (!code) code = ListViewSetCell(kFieldListIndex, row, 2, TextRef(&type, 1));
    if (code) return code;
  }
  const ResultCode code = ListViewSetCell(kFieldListIndex, fields, 0, kAddingRow);
  PlaceRestore(kFieldListIndex, place);
  return code;
}

void StructStartSize(WindowHandle window, int clientHeight) { gStart = {window, clientHeight}; }

void StructLayout(WindowHandle window) {
  Place(kFileListIndex, FileListRect(window));
  Place(kFieldListIndex, FieldListRect(window));
}

void StructHideFields() { ListViewDrop(kFieldListIndex); }

// Does not refill the list. With 3 files, number 4 appends and 2 inserts at that place; other
// numbers go on to the dictionary call, whose code is answered. `name` is not used when deleting.
ResultCode StructFileAction(ListAction action, uint16_t file, TextRef name) {
  if (action == ListAction::Delete) return Recorded([file] { return DictFileDelete(file); });
  if (file == DictFileCount() + 1) return Recorded([name] { return DictFileAdd(0, name, ""_t); });
  return Recorded([file, name] { return DictFileInsert(file, name, ""_t); });
}

ResultCode StructFieldAction(ListAction action, uint16_t field, TextRef name, uint16_t length, char type) {
  // The current file is read when the change runs, not handed in by the caller.
  if (action == ListAction::Delete) return Recorded([field] { return DictFieldDelete(CurrentFile(), field, 1); });
  return Recorded([=] { return DictFieldInsert(CurrentFile(), field, name, length, type); });
}

// A failure code can also come from the refill, when the rename is already recorded and stands.
ResultCode StructFileRename(WindowHandle window, uint16_t file, TextRef name, TextRef folder) {
  if (ResultCode code = Recorded([=] { return DictFileRename(file, name, folder); })) return code;
  return StructShowFiles(window);
}

ResultCode StructFieldChange(uint16_t field, TextRef name, uint16_t length, char type) {
  return Recorded([=] { return DictFieldSet(CurrentFile(), field, name, length, type); });
}

ResultCode StructShowCurrent(WindowHandle window) {
  if (ResultCode code = StructShowFiles(window)) return code;
  // The old field list goes first, so its selection and scroll position are not carried over to
  // another file's fields, and none is left when no file is current.
  StructHideFields();
  const uint16_t file = CurrentFile();
  const bool shown = file >= 1 && file <= DictFileCount();
  // Replaces the row that StructShowFiles put back, which may belong to another file; -1 selects
  // nothing.
  ListViewSelect(ListViewOf(kFileListIndex), shown ? file - 1 : -1);
  return shown ? StructShowFields(window) : rc::kOk;
}

ResultCode StructFileSelect(WindowHandle window, uint16_t file) {
  // Checked before the variable is set, so a wrong number leaves the current file and the shown
  // fields as they were.
  if (file < 1 || file > DictFileCount()) return rc::kDataOutBound;
  (void)IntVarSet(sysvar::kCurFil, static_cast<int16_t>(file));
  StructHideFields();
  return StructShowFields(window);
}

ResultCode StructSave(bool saveAs) {
  PoolScope scope;
  const TextRef name = DesignerSave(DesignerSlot(designer::kStructure), saveAs, chooserkind::kStructure);
  // Without a name nothing is written and the modified state stays, yet the answer is 0 as after a
  // save: the caller cannot tell the two apart by the code.
  if (name.len == 0) return rc::kOk;
  const ResultCode code = DictSave(PathAddExt(name, "DAT"_t));
  if (code) {
    ErrorBox(code);
    return code;
  }
  ModifiedClear();
  StructUndoSaved();
  // The title names the file saved to, without the modified mark: the sign that the save is done.
  DesignerTitleRefresh();
  return rc::kOk;
}

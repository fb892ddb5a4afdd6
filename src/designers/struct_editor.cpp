// struct_editor.cpp - the two lists of the structure editor, their changes, and the structure save.
#include "designers/struct_editor.h"

#include <algorithm>

#include "designers/designer_save.h"
#include "designers/designer_state.h"
#include "designers/list_views.h"
#include "definitions/dict_file.h"
#include "definitions/dictionary.h"
#include "expr/sys_vars.h"
#include "files/error_box.h"
#include "files/paths.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"

namespace {

constexpr int kListTop = 30;
constexpr int kFileListLeft = 20, kFileListWidth = 150, kRowHeight = 16;
constexpr int kFileListMinHeight = 100, kFileListMaxHeight = 300;
constexpr int kFieldListLeft = 200, kFieldListWidthLess = 220, kFieldListHeightLess = 60;

uint16_t CurrentFile() { return static_cast<uint16_t>(IntVarGet(sysvar::kCurFil)); }

ResultCode Marked(ResultCode code) {
  if (code == rc::kOk) MarkModified();
  return code;
}

}  // namespace

ResultCode StructShowFiles(WindowHandle window) {
  PoolScope scope;
  const uint16_t files = DictFileCount();
  const int height = std::min(kFileListMaxHeight, std::max(kFileListMinHeight, kRowHeight * files));
  if (!ListViewMake(window, kFileListIndex, {kFileListLeft, kListTop, kFileListWidth, height}, MsgText("1002 File Name"_t)))
    return rc::kDataError;
  for (uint16_t file = 1; file <= files; ++file)
    if (ResultCode code = ListViewSetCell(kFileListIndex, file - 1, 0, DictFileNameOf(file))) return code;
  return ListViewSetCell(kFileListIndex, files, 0, kAddingRow);
}

ResultCode StructShowFields(WindowHandle window) {
  PoolScope scope;
  const PixelPoint client = WinClientSize(window);
  const PixelRect rect{kFieldListLeft, kListTop, client.x - kFieldListWidthLess, client.y - kFieldListHeightLess};
  if (!ListViewMake(window, kFieldListIndex, rect, MsgText("1003       Field Name, Length, Type"_t)))
    return rc::kDataError;
  const uint16_t file = CurrentFile();
  const uint16_t fields = file >= 1 && file <= DictFileCount() ? DictFieldCount(file) : 0;
  for (uint16_t field = 1; field <= fields; ++field) {
    const uint16_t row = field - 1;
    const char type = DictFieldType(file, field);
    ResultCode code = ListViewSetCell(kFieldListIndex, row, 0, DictFieldName(file, field));
    if (!code) code = ListViewSetCell(kFieldListIndex, row, 1, StrFormat(8, "%u", DictFieldLength(file, field)));
    if (!code) code = ListViewSetCell(kFieldListIndex, row, 2, TextRef(&type, 1));
    if (code) return code;
  }
  return ListViewSetCell(kFieldListIndex, fields, 0, kAddingRow);
}

void StructHideFields() { ListViewDrop(kFieldListIndex); }

ResultCode StructFileAction(ListAction action, uint16_t file, TextRef name) {
  if (action == ListAction::Delete) return Marked(DictFileDelete(file));
  if (file == DictFileCount() + 1) return Marked(DictFileAdd(0, name, ""_t));
  return Marked(DictFileInsert(file, name, ""_t));
}

ResultCode StructFieldAction(ListAction action, uint16_t field, TextRef name, uint16_t length, char type) {
  if (action == ListAction::Delete) return Marked(DictFieldDelete(CurrentFile(), field, 1));
  return Marked(DictFieldInsert(CurrentFile(), field, name, length, type));
}

ResultCode StructFileRename(WindowHandle window, uint16_t file, TextRef name, TextRef folder) {
  if (ResultCode code = Marked(DictFileRename(file, name, folder))) return code;
  return StructShowFiles(window);
}

ResultCode StructFieldChange(uint16_t field, TextRef name, uint16_t length, char type) {
  return Marked(DictFieldSet(CurrentFile(), field, name, length, type));
}

ResultCode StructFileSelect(WindowHandle window, uint16_t file) {
  if (file < 1 || file > DictFileCount()) return rc::kDataOutBound;
  IntVarSet(sysvar::kCurFil, static_cast<int16_t>(file));
  StructHideFields();
  return StructShowFields(window);
}

ResultCode StructSave(bool saveAs) {
  PoolScope scope;
  const TextRef name = DesignerSave(DesignerSlot(1), saveAs, 1);
  if (name.len == 0) return rc::kOk;
  const ResultCode code = DictSave(PathAddExt(name, "DAT"_t));
  if (code) {
    ErrorBox(code);
    return code;
  }
  ModifiedClear();
  return rc::kOk;
}

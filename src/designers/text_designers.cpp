// text_designers.cpp - the document and procedure editors over the designers' edit area.
#include "designers/text_designers.h"

#include <string>

#include "definitions/document_file.h"
#include "definitions/keyed_file.h"
#include "definitions/procedure_file.h"
#include "definitions/screen_params.h"
#include "designers/designer_open.h"
#include "designers/designer_save.h"
#include "designers/designer_state.h"
#include "designers/designer_window.h"
#include "desktop/error_box.h"
#include "desktop/prompts.h"
#include "files/paths.h"
#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "platform/edit_selection.h"

namespace {

constexpr int kDocumentChooser = 3, kProcedureChooser = 4;

// The edit area's text as a new accumulator; (null, 146) noted with the file when it is longer than
// a text can be (it is never cut short).
TextRef EditText(WindowHandle window, TextRef file) {
  const std::string text = WinTextGet(EditArea(window));
  if (text.size() > kMaxTextLength) {
    ErrorNote(note::kFirst, ErrorModule::StructFuncs, rc::kStringTooLong, rc::kStringTooLong);
    ErrorDetail(rc::kStringTooLong, file, true);
    return TextRef::Fail(rc::kStringTooLong);
  }
  return AcumPush(TextRef(text.data(), static_cast<uint16_t>(text.size())));
}

ResultCode Show(WindowHandle window, TextRef text) {
  if (text.failed()) return text.code();
  WinTextSet(EditArea(window), text.view());
  return rc::kOk;
}

// The name of the kind's file: the path without extension, with the kind's file type.
TextRef KindFile(TextRef name, uint16_t type) { return FileTypeName(PathSplit(name, pathpart::kNoExtension), type); }

ResultCode NothingMoreToMake() { return rc::kOk; }

ResultCode DocumentLoadStep(TextRef name) {
  PoolScope scope;
  return DocumentRead(DesignerState().window, KindFile(name, filetype::kDocument));
}

ResultCode ProcedureLoadStep(TextRef name) {
  PoolScope scope;
  return ProcedureRead(DesignerState().window, KindFile(name, filetype::kProcedure));
}

// The shared form of both save commands; `write` writes the edit area to the chosen name.
void SaveCommand(WindowHandle window, uint16_t kind, bool saveAs, ResultCode (*write)(WindowHandle, TextRef)) {
  PoolScope scope;
  if (DesignerOpen(window, kind, openflag::kShow, ""_t)) return;
  const uint16_t chooser = kind == designer::kDocument ? kDocumentChooser : kProcedureChooser;
  const TextRef name = DesignerSave(DesignerSlot(kind), saveAs, chooser);
  if (name.len == 0) return;
  if (ResultCode code = write(window, name)) {
    ErrorBox(code);
    return;
  }
  ModifiedClear();
  DesignerTitle(window, DesignerSlot(kind));
}

ResultCode WriteDocument(WindowHandle window, TextRef name) { return DocumentWrite(window, name); }

ResultCode WriteProcedure(WindowHandle window, TextRef name) {
  return ProcedureWrite(window, KindFile(name, filetype::kProcedure), designer::kProcedureSlot);
}

}  // namespace

void TextDesignersInstall() {
  DesignerKindStepsInstall(designer::kDocument, {NothingMoreToMake, DocumentLoadStep});
  DesignerKindStepsInstall(designer::kProcedure, {NothingMoreToMake, ProcedureLoadStep});
}

ResultCode DocumentRead(WindowHandle window, TextRef file) {
  PoolScope scope;
  return Show(window, DocumentLoad(file));
}

ResultCode DocumentWrite(WindowHandle window, TextRef name) {
  PoolScope scope;
  if (ResultCode code = EnvSet(designer::kGroup, designer::kDocumentSlot, name)) return code;
  const TextRef file = KindFile(name, filetype::kDocument);
  const TextRef text = EditText(window, file);
  if (text.failed()) return text.code();
  return DocumentSave(file, text);
}

void DocumentFunction(WindowHandle window) {
  // The replacement below changes the edit area too; that change asks nothing.
  static bool replacing = false;
  if (replacing || DesignerState().shownKind != designer::kDocument) return;
  const WindowHandle edit = EditArea(window);
  const int caret = EditSelection(edit).y;
  std::string text = WinTextGet(edit);
  if (caret <= 0 || static_cast<size_t>(caret) > text.size() || text[caret - 1] != kMaskDelimiter) return;
  PoolScope scope;
  const uint16_t choice = ChoiceBox(kDocumentFunctionTitle, kDocumentFunctions, 1);
  if (choice == 0 || choice > kMarkersShown.len) return;
  const char marker = kMarkersShown[choice - 1];
  if (marker == kMaskDelimiter || !WinExists(edit)) return;
  text[caret - 1] = marker;
  replacing = true;
  WinTextSet(edit, text);
  EditSelectionSet(edit, caret, caret);
  replacing = false;
}

ResultCode ProcedureRead(WindowHandle window, TextRef file) {
  PoolScope scope;
  return Show(window, ProcedureLoad(file));
}

ResultCode ProcedureWrite(WindowHandle window, TextRef file, uint16_t slot) {
  PoolScope scope;
  if (ResultCode code = EnvSet(designer::kGroup, slot, PathSplit(file, pathpart::kNoExtension))) return code;
  const TextRef text = EditText(window, file);
  if (text.failed()) return text.code();
  return ProcedureSave(file, text);
}

void DocumentSaveCommand(WindowHandle window, bool saveAs) {
  SaveCommand(window, designer::kDocument, saveAs, WriteDocument);
}

void ProcedureSaveCommand(WindowHandle window, bool saveAs) {
  SaveCommand(window, designer::kProcedure, saveAs, WriteProcedure);
}

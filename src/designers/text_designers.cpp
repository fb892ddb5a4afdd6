// text_designers.cpp - the document and procedure editors over the designers' edit area.
#include "designers/text_designers.h"

#include <algorithm>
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

// Moves document and procedure texts between the edit area and their files, and lets the user turn
// a typed "|" in a document into a marker. Both save commands share SaveCommand and differ there
// only in kind, chooser and write function. The marker choice takes two calls linked by
// gDelimiterAsked: DocumentFunction notes an offset and posts a command, and DocumentFunctionAsk
// takes the offset up once that command arrives.
constexpr int kDocumentChooser = 3, kProcedureChooser = 4;

// The edit area's text as a new accumulator; (null, 146) noted with the file when it is longer than
// a text can be (it is never cut short).
TextRef EditText(WindowHandle window, TextRef file) {
  const std::string text = WinTextGet(EditArea(window));
  // The length is tested before the cast to 16 bits, which would silently wrap a longer one:
  // 65,540 bytes would become 4.
  if (text.size() > kMaxTextLength) {
    ErrorNote(note::kFirst, ErrorModule::StructFuncs, rc::kStringTooLong, rc::kStringTooLong);
    ErrorDetailPath(rc::kStringTooLong, file);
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
  // A nonzero code from DesignerOpen ends the command here without a box of its own; only a
  // failure of the write reaches ErrorBox.
  if (DesignerOpen(window, kind, openflag::kShow, ""_t)) return;
  const uint16_t chooser = kind == designer::kDocument ? kDocumentChooser : kProcedureChooser;
  const TextRef name = DesignerSave(DesignerSlot(kind), saveAs, chooser);
  // An empty name ends the command before anything is written, so the modified bit is not cleared.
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
  // ProcedureWrite expects the name with its extension and strips it again for the slot, while
  // DocumentWrite takes the bare name and adds the extension itself.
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
  // The slot takes the name before the text is measured or saved, so after a later failure it
  // already holds the new name.
  if (ResultCode code = EnvSet(designer::kGroup, designer::kDocumentSlot, name)) return code;
  const TextRef file = KindFile(name, filetype::kDocument);
  const TextRef text = EditText(window, file);
  if (text.failed()) return text.code();
  return DocumentSave(file, text);
}

namespace {

// The offset of the opening delimiter whose choice was posted and not asked yet.
size_t gDelimiterAsked = std::string::npos;

// Whether the "|" at `at` opens a field: the "|" before it on its row pair up, each field's name
// between an opening and a closing one.
bool OpensField(const std::string& text, size_t at) {
  // Only the row up to, but not including, `at` is counted. In "|NAME|" the "|" at 0 has none
  // before it and opens a field; the one at 5 has one before it and closes it. With no line break
  // before `at`, the row starts at 0.
  const size_t rowStart = text.rfind('\n', at);
  const size_t from = rowStart == std::string::npos ? 0 : rowStart + 1;
  return std::count(text.begin() + static_cast<std::ptrdiff_t>(from), text.begin() + static_cast<std::ptrdiff_t>(at),
                    kMaskDelimiter) % 2 == 0;
}

}  // namespace

void DocumentFunction(WindowHandle window) {
  if (DesignerState().shownKind != designer::kDocument) return;
  const WindowHandle edit = EditArea(window);
  const int caret = EditSelection(edit).y;
  const std::string text = WinTextGet(edit);
  // The range tests must come first, as they guard the index: caret 0 has no character before it.
  // For "ab|" with the caret at 3, the character read is at offset 2.
  if (caret <= 0 || static_cast<size_t>(caret) > text.size() || text[caret - 1] != kMaskDelimiter) return;
  if (!OpensField(text, static_cast<size_t>(caret - 1))) return;
  gDelimiterAsked = static_cast<size_t>(caret - 1);
  (void)WinPost(window, wm::kCommand, kEditAreaId | (uint64_t{kDocumentFunctionNotification} << 16));
}

void DocumentFunctionAsk(WindowHandle window) {
  const size_t at = gDelimiterAsked;
  // Cleared at once so that each noted offset is asked about one time. If two commands were posted
  // before the first is handled, the second finds npos, which fails the `at < text.size()` test
  // below.
  gDelimiterAsked = std::string::npos;
  const WindowHandle edit = EditArea(window);
  if (DesignerState().shownKind != designer::kDocument || !edit) return;
  // Reads the edit area afresh on each call, because it is needed both before the choice box and
  // after it.
  const auto delimiterStays = [edit, at] {
    const std::string text = WinTextGet(edit);
    return at < text.size() && text[at] == kMaskDelimiter;
  };
  if (!delimiterStays()) return;
  PoolScope scope;
  const PixelPoint caretPoint = EditCaretScreenPoint(edit);
  const uint16_t choice = ChoiceBox(kDocumentFunctionTitle, kDocumentFunctions, 1, &caretPoint);
  // Choices count from 1 and markers from 0, so choice 2 takes kMarkersShown[1]. The upper bound
  // also turns away ChoiceBox's 0xFFFF.
  if (choice == 0 || choice > kMarkersShown.len) return;
  const char marker = kMarkersShown[choice - 1];
  // The window or its text may have changed while the box was open, so both are tested again, the
  // window first because delimiterStays reads from it. Choosing the delimiter itself needs no
  // edit.
  if (marker == kMaskDelimiter || !WinExists(edit) || !delimiterStays()) return;
  EditReplace(edit, static_cast<int>(at), static_cast<int>(at + 1), std::string_view(&marker, 1));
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

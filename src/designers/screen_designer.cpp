// screen_designer.cpp - the screen designer over its working copy: reading a screen into the field
// table and layout text, writing it back, new screens, saving, and following the edit area.
#include "designers/screen_designer.h"

#include <algorithm>
#include <deque>
#include <string>

#include "definitions/keyed_file.h"
#include "definitions/screen_layout.h"
#include "definitions/screen_params.h"
#include "designers/designer_open.h"
#include "designers/designer_save.h"
#include "designers/designer_state.h"
#include "designers/designer_window.h"
#include "designers/screen_param_store.h"
#include "desktop/error_box.h"
#include "desktop/prompts.h"
#include "expr/expr.h"
#include "files/file_copy.h"
#include "files/paths.h"
#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "os/os_files.h"
#include "platform/edit_selection.h"
#include "screens/screen_runtime.h"

namespace {

// While a screen is read, _V0$.._V9$ hold their own short names.
constexpr TextRef kShortNames =
    "_V0$='V0';_V1$='V1';_V2$='V2';_V3$='V3';_V4$='V4';_V5$='V5';_V6$='V6';_V7$='V7';_V8$='V8';_V9$='V9'"_t;
constexpr TextRef kTitleTexts = "1005 Field Attributes,Screen Attributes,Previous Screen,Next Screen"_t;
constexpr uint16_t kFieldTitleItem = 1, kScreenTitleItem = 2;
constexpr uint16_t kLayoutNumberMax = 99;  // a layout line holds two digits per number

std::string gWorking;  // the working copy's name without extension
ScreenFieldTable gFields;

// The texts the layout went through since the screen was shown, each with the field table and the
// screen's parameters it went with: an undo or redo that brings a text back brings them back too,
// bindings and per-field lists included.
struct ScreenState {
  std::string text;
  ScreenFieldTable fields;
  std::string params;  // the screen's text in the working PPN file; empty: none
};
constexpr size_t kScreenStatesKept = 200;
std::deque<ScreenState> gStates;
bool gRestoring = false;  // an undo or redo of the edit area is changing its text

ResultCode SlotSet(uint16_t slot, const std::string& text) {
  if (text.size() > kMaxTextLength) return rc::kStringTooLong;
  return EnvSet(designer::kGroup, slot, TextRef(text.data(), static_cast<uint16_t>(text.size())));
}
TextRef Working(uint16_t type) {
  return FileTypeName(TextRef(gWorking.data(), static_cast<uint16_t>(gWorking.size())), type);
}

// Replaces a working file by a copy of the set's; a set without that file leaves none.
ResultCode CopyFromSet(TextRef set, uint16_t type) {
  PoolScope scope;
  const TextRef working = Working(type);
  if (set.len == 0) {
    OsRemoveFile(working.view());
    return rc::kOk;
  }
  const ResultCode code = FileCopy(ScreenFile(set, type), working);
  if (code == rc::kFileNotFound) {
    OsRemoveFile(working.view());
    return rc::kOk;
  }
  return code;
}

// Collects a screen's text items: each placed at its row and column after the header, an item at
// row 1, column 1 beginning with "<" ending the header.
struct TextCollector {
  std::string header;
  std::string layout;
  ResultCode Place(TextRef content) {
    LayoutText item;
    if (const ResultCode code = LayoutTextParse(content, item)) return code;
    const size_t at = LayoutPositionEnsure(layout, item.row, item.column);
    layout.insert(at, item.text.view());
    if (LayoutTextIsHeader(item)) {
      header += layout;
      layout.clear();
    }
    return rc::kOk;
  }
};

// The edit area reports a text set here as a change: showing a screen changes nothing unsaved.
ResultCode Show(WindowHandle window, const std::string& text) {
  const WindowHandle edit = EditArea(window);
  if (!edit || WinTextGet(edit) == text) return rc::kOk;
  const bool modified = ModifiedTest();
  WinTextSet(edit, text);
  if (!modified) ModifiedClear();
  return rc::kOk;
}

// Names the item whose line could not be made in the error detail: "Field n, row r, column c" or
// "Text 'x', row r, column c".
ResultCode ItemNote(ResultCode code, const LayoutItem& item) {
  PoolScope scope;
  const std::string what = item.field >= 0 ? "Field " + std::to_string(item.field + 1) : "Text '" + item.text + "'";
  const std::string detail = what + ", row " + std::to_string(item.row) + ", column " + std::to_string(item.column);
  return ErrorDetail(code, TextRef(detail.data(), static_cast<uint16_t>(std::min(detail.size(), size_t{kMaxTextLength}))),
                     false);
}

// The current screen's lines queued on the line queue; 168 (nothing queued) when a number does not
// fit.
ResultCode QueueLines(uint16_t screen) {
  const std::vector<LayoutItem> items =
      LayoutItems(designer::SlotText(designer::kScreenParamsSlot), designer::SlotText(designer::kScreenTextSlot), gFields);
  KeyedQueueClear();
  for (const LayoutItem& item : items) {
    PoolScope scope;
    TextRef line;
    if (item.field < 0) {
      line = LayoutTextLine(screen, item.row, item.column,
                            TextRef(item.text.data(), static_cast<uint16_t>(item.text.size())));
    } else {
      const ScreenFieldDesc& field = gFields[static_cast<size_t>(item.field)];
      line = LayoutFieldLine(screen, item.row, item.column, field.file, field.fieldNo, field.width, field.type);
    }
    const ResultCode code = line.failed() ? line.code() : EnvPush(env::kLineQueue, line);
    if (code) {
      KeyedQueueClear();
      return ItemNote(code, item);
    }
  }
  return rc::kOk;
}

// The working copy's per-field parameter lists follow the fields an edit inserted or removed.
ResultCode WorkingParamsFollow(const LayoutChange& change, size_t fieldCount) {
  if (!change.inserted && !change.removed) return rc::kOk;
  PoolScope scope;
  const TextRef file = Working(filetype::kScreenParams);
  const uint16_t screen = DesignerState().screenNumber;
  if (const ResultCode loaded = ScreenParamsLoad(file, screen))
    return loaded == kNone ? rc::kOk : loaded;  // no parameters, nothing to move
  std::string text(ScreenParamsTop().view());
  if (ResultCode code = ScreenParamsDrop()) return code;
  if (!ParamTextFieldsMove(text, change.at, change.inserted, change.removed, fieldCount)) return rc::kOk;
  if (text.size() > kMaxTextLength) return rc::kStringTooLong;
  if (ResultCode code = EnvPush(kParamsGroup, TextRef(text.data(), static_cast<uint16_t>(text.size())))) return code;
  const ResultCode written = ScreenParamsWrite(file, screen);
  const ResultCode dropped = ScreenParamsDrop();
  return written ? written : dropped;
}

// The current screen's parameter text in the working PPN file (empty when it has none). Read after
// every edit: a missing file is no failure to note.
std::string WorkingParamsText() {
  PoolScope scope;
  if (gWorking.empty()) return {};
  const TextRef file = Working(filetype::kScreenParams);
  OsFileInfo info;
  if (!OsFileStat(file.view(), info) || ScreenParamsLoad(file, DesignerState().screenNumber) != rc::kOk) return {};
  std::string text(ScreenParamsTop().view());
  (void)ScreenParamsDrop();
  return text;
}

ResultCode WorkingParamsWrite(const std::string& text) {
  PoolScope scope;
  if (ResultCode code = EnvPush(kParamsGroup, TextRef(text.data(), static_cast<uint16_t>(text.size())))) return code;
  const ResultCode written = ScreenParamsWrite(Working(filetype::kScreenParams), DesignerState().screenNumber);
  const ResultCode dropped = ScreenParamsDrop();
  return written ? written : dropped;
}

void StateKeep(const std::string& text) {
  if (!gStates.empty() && gStates.back().text == text) return;
  gStates.push_back({text, gFields, WorkingParamsText()});
  if (gStates.size() > kScreenStatesKept) gStates.pop_front();
}

// The state the layout had with `text` (the latest one), put back; false when it never had it.
bool StateRestore(const std::string& text) {
  for (auto state = gStates.rbegin(); state != gStates.rend(); ++state) {
    if (state->text != text) continue;
    if (!state->params.empty() && state->params != WorkingParamsText()) {
      if (const ResultCode code = WorkingParamsWrite(state->params)) ErrorBox(code);
    }
    gFields = state->fields;
    (void)SlotSet(designer::kScreenTextSlot, text);
    return true;
  }
  return false;
}

void StatesReset() {
  gStates.clear();
  StateKeep(designer::SlotText(designer::kScreenTextSlot));
}

ResultCode NewStep() { return ScreenNew(); }
ResultCode LoadStep(TextRef) { return ScreenOpen(DesignerState().window, true); }

}  // namespace

void ScreenDesignerInstall() { DesignerKindStepsInstall(designer::kScreen, {NewStep, LoadStep}); }

ResultCode ScreenWorkingEnsure(TextRef set) {
  if (!gWorking.empty()) return rc::kOk;
  PoolScope scope;
  TextRef ending = PathSplit(set, pathpart::kName);
  if (ending.len == 0) ending = MsgText("1006 New"_t);
  const TextRef name = TempPath(ending);
  if (name.failed()) return name.code();
  gWorking = std::string(name.view());
  return rc::kOk;
}

TextRef ScreenWorkingName() { return AcumPush(TextRef(gWorking.data(), static_cast<uint16_t>(gWorking.size()))); }

void ScreenWorkingDelete() {
  if (gWorking.empty()) return;
  for (uint16_t type : {filetype::kScreenLayout, filetype::kScreenParams}) {
    PoolScope scope;
    OsRemoveFile(Working(type).view());
  }
  gWorking.clear();
}

const ScreenFieldTable& ScreenFields() { return gFields; }

bool ScreenFieldUpdate(uint16_t n, uint16_t file, uint16_t fieldNo, uint16_t width, char type, bool& changed) {
  changed = false;
  if (n == 0 || n > gFields.size() || file > kLayoutNumberMax || fieldNo > kLayoutNumberMax || width > kLayoutNumberMax)
    return false;
  ScreenFieldDesc& field = gFields[n - 1u];
  ScreenFieldDesc updated = field;
  updated.file = static_cast<uint8_t>(file);
  updated.fieldNo = fieldNo;
  FieldWidthsSet(updated, type, width);
  changed = updated.file != field.file || updated.fieldNo != field.fieldNo || updated.size != field.size ||
            updated.width != field.width || updated.inputLength != field.inputLength || updated.type != field.type;
  field = updated;
  ScreenStateRefresh();
  return true;
}

ResultCode ScreenOpen(WindowHandle window, bool fromSet) {
  PoolScope scope;
  const TextRef set = EnvGet(designer::kGroup, designer::kScreenSlot);
  if (ResultCode code = ScreenWorkingEnsure(set)) return code;
  DesignerStateRecord& state = DesignerState();
  if (fromSet) {
    if (window) state.window = window;
    state.screenNumber = 1;
    state.screenCount = set.len ? ScreenCount(set) : 0;
    if (ResultCode code = CopyFromSet(set, filetype::kScreenLayout)) return code;
    if (ResultCode code = CopyFromSet(set, filetype::kScreenParams)) return code;
  }
  if (ResultCode code = ExprStatus(kShortNames)) return code;
  ScreenFieldTable fields(kScreenFieldLimit);
  TextCollector collected;
  // The working copy equals the set after a copy from it.
  const uint16_t read = ScreenLayoutRead(AcumPush(TextRef(gWorking.data(), static_cast<uint16_t>(gWorking.size()))),
                                         state.screenNumber, layoutflag::kEmptyIsNoScreen, fields.data(),
                                         static_cast<uint16_t>(fields.size()),
                                         [&](TextRef content) { return collected.Place(content); });
  if (read > kScreenFieldLimit) return read;
  fields.resize(read);
  LayoutMarksAdd(collected.layout, fields);
  if (ResultCode code = SlotSet(designer::kScreenParamsSlot, collected.header)) return code;
  if (ResultCode code = SlotSet(designer::kScreenTextSlot, collected.layout)) return code;
  gFields = std::move(fields);
  StatesReset();
  return Show(window, collected.layout);
}

ResultCode ScreenNew() {
  DesignerStateRecord& state = DesignerState();
  bool newSet = false;
  if (state.screenCount > 0) {
    PoolScope scope;
    newSet = AskYesNo(MsgText("1004 New File?. Answering NO will append a Screen to current file"_t));
  }
  if (newSet) {
    LossAnswer answer = LossAnswer::NotAsked;
    if (!ConfirmLoss(answer)) return rc::kOk;
    if (ResultCode code = EnvSet(designer::kGroup, designer::kScreenSlot, ""_t)) return code;
    if (ResultCode code = ScreenWorkingEnsure(""_t)) return code;
    for (uint16_t type : {filetype::kScreenLayout, filetype::kScreenParams}) {
      PoolScope scope;
      OsRemoveFile(Working(type).view());
    }
    state.screenNumber = state.screenCount = 1;
  } else {
    // The screen shown so far goes to the working copy before another becomes current.
    if (state.screenCount > 0 && state.screenNumber > 0) {
      if (ResultCode code = ScreenKeep(false)) return code;
    }
    if (state.screenCount >= kMaxScreens) return rc::kDataOutBound;
    state.screenNumber = ++state.screenCount;
  }
  gFields.clear();
  const ResultCode code = EnvSet(designer::kGroup, designer::kScreenTextSlot, ""_t);
  StatesReset();
  return code;
}

ResultCode ScreenKeep(bool save) {
  const uint16_t screen = DesignerState().screenNumber;
  if (gWorking.empty()) return rc::kFeatureRemoved;
  if (ResultCode code = QueueLines(screen)) return code;
  PoolScope scope;
  if (ResultCode code = KeyedWrite(Working(filetype::kScreenLayout), filetype::kScreenLayout, screen)) return code;
  if (!save) return rc::kOk;
  const TextRef set = EnvGet(designer::kGroup, designer::kScreenSlot);
  if (ResultCode code = FileCopy(Working(filetype::kScreenLayout), FileTypeName(set, filetype::kScreenLayout)))
    return code;
  // A set without parameters has no working PPN file to copy.
  const ResultCode code = FileCopy(Working(filetype::kScreenParams), FileTypeName(set, filetype::kScreenParams));
  return code == rc::kFileNotFound ? rc::kOk : code;
}

void ScreenSaveCommand(WindowHandle window, bool saveAs) {
  PoolScope scope;
  const TextRef name = DesignerSave(designer::kScreenSlot, saveAs, chooserkind::kScreen);
  if (name.len == 0) return;
  if (ResultCode code = ScreenKeep(true)) {
    ErrorBox(code);
    return;
  }
  ModifiedClear();
  DesignerTitle(window, designer::kScreenSlot);
}

uint16_t ScreenTextChanged(WindowHandle window) { return ScreenTextApply(WinTextGet(EditArea(window))); }

uint16_t ScreenTextApply(std::string text) {
  if (text.size() > kEditTextLimit) text.resize(kEditTextLimit);
  if (gRestoring && StateRestore(text)) return 0;
  const size_t fieldCount = gFields.size();
  const LayoutChange change = LayoutTextChange(designer::SlotText(designer::kScreenTextSlot), text, gFields);
  if (const ResultCode code = WorkingParamsFollow(change, fieldCount)) ErrorBox(code);
  if (change.currentField) (void)IntVarSet(sysvar::kCurEdFld, static_cast<int16_t>(change.currentField));
  (void)SlotSet(designer::kScreenTextSlot, text);
  StateKeep(text);
  return change.addedOnly ? 1 : 0;
}

void ScreenTextRestoring(bool restoring) { gRestoring = restoring; }

void ScreenStateRefresh() {
  if (gStates.empty()) return;
  gStates.back().fields = gFields;
  gStates.back().params = WorkingParamsText();
}

uint16_t ScreenFieldAt(size_t position) {
  return LayoutFieldAt(designer::SlotText(designer::kScreenTextSlot), position, gFields.size());
}

void ScreenCaretToField(WindowHandle window, uint16_t n) {
  if (n == 0 || n > gFields.size()) return;
  std::string text = designer::SlotText(designer::kScreenTextSlot);
  const ScreenFieldDesc& field = gFields[n - 1u];
  const size_t before = text.size();
  const size_t at = LayoutPositionEnsure(text, field.row, field.column);
  if (text.size() != before) {
    if (SlotSet(designer::kScreenTextSlot, text)) return;
    Show(window, text);
  }
  if (WindowHandle edit = EditArea(window)) EditSelectionSet(edit, static_cast<int>(at), static_cast<int>(at + 1));
}

TextRef ScreenTitle(uint16_t field, uint16_t screen) {
  const uint16_t mark = AcumMark();
  const TextRef texts = MsgText(kTitleTexts);
  const std::string what(StrItem(texts, ',', field ? kFieldTitleItem : kScreenTitleItem).view());
  TextRef name = PathSplit(EnvGet(designer::kGroup, designer::kScreenSlot), pathpart::kName);
  if (name.len == 0) name = MsgText("1006 New"_t);
  const std::string setName(name.view());
  const TextRef title =
      field ? StrFormat(kMaxTextLength, "%s (%s #%u [Field %u])", what.c_str(), setName.c_str(), unsigned{screen},
                        unsigned{field})
            : StrFormat(kMaxTextLength, "%s (%s #%u)", what.c_str(), setName.c_str(), unsigned{screen});
  return AcumKeep(mark, title);
}

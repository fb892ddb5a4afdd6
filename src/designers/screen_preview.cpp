// screen_preview.cpp - the screen being designed gathered from the working copy and the edit area,
// checked, and run.
#include "designers/screen_preview.h"

#include <algorithm>
#include <optional>
#include <string>

#include "definitions/dict_file.h"
#include "definitions/dict_snapshot.h"
#include "definitions/dictionary.h"
#include "definitions/keyed_file.h"
#include "definitions/screen_param_check.h"
#include "definitions/screen_param_check.h"
#include "definitions/screen_params.h"
#include "designers/designer_state.h"
#include "designers/designer_window.h"
#include "designers/preview_record.h"
#include "designers/screen_designer.h"
#include "designers/screen_text.h"
#include "desktop/error_box.h"
#include "files/folders.h"
#include "files/paths.h"
#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "platform/window.h"
#include "screens/screen_runtime.h"

namespace {

constexpr TextRef kPreviewCaption = "1027 Vista previa"_t;
constexpr TextRef kDictionarySuffix = "DICC.DAT"_t;


// The layout text being edited: the edit area's, or the slot's when there is no edit area.
std::string EditedText(WindowHandle window) {
  const WindowHandle edit = window != kNoWindow ? WinChildById(window, kEditAreaId) : kNoWindow;
  std::string text = edit != kNoWindow ? WinTextGet(edit) : designer::SlotText(designer::kScreenTextSlot);
  if (text.size() > kEditTextLimit) text.resize(kEditTextLimit);
  return text;
}

// The working copy's parameters of the screen, as one text; empty when it has none.
ResultCode WorkingParams(uint16_t screen, std::string& params) {
  PoolScope scope;
  params.clear();
  const TextRef working = ScreenWorkingName();
  if (working.len == 0) return rc::kOk;
  if (const ResultCode code = ScreenParamsLoadOrEmpty(FileTypeName(working, filetype::kScreenParams), screen))
    return code;
  params = std::string(EnvTop(kParamsGroup).view());
  return ScreenParamsDrop();
}

std::string Title(uint16_t screen) {
  PoolScope scope;
  TextRef name = PathSplit(EnvGet(designer::kGroup, designer::kScreenSlot), pathpart::kName);
  if (name.len == 0) name = MsgText("1006 New"_t);
  const TextRef title = StrFillPlaces(kMaxTextLength, "%s (%s #%s)"_t,
                                      {MsgText(kPreviewCaption), name, StrFormat(8, "%u", unsigned{screen})});
  return title.ok() ? std::string(title.view()) : std::string();
}

// With no dictionary loaded, loads the set's own when it is there (as the application check binds
// a set given alone). 0 also when there is none to load.
ResultCode DictionaryBesideLoad() {
  PoolScope scope;
  const TextRef set = EnvGet(designer::kGroup, designer::kScreenSlot);
  const TextRef file = DictFileBesideSet(set);
  if (file.len == 0 || FileStat(file, nullptr) != rc::kOk) return rc::kOk;
  const TextRef folder = PathSplit(set, pathpart::kFolder);
  const TextRef folders = FolderListOf(folder.len ? folder : "."_t);
  if (folders.failed()) return folders.code();
  const TextRef name = PathSplit(file, pathpart::kName | pathpart::kExtension);
  return DictLoad(folders, StrMid(name, 0, static_cast<uint16_t>(DictPrefixLength(name.view()))), ""_t);
}

// A FILEDEF$ fault with no dictionary loaded says so, naming the dictionary the set would use.
void NoDictionaryNote() {
  PoolScope scope;
  const TextRef file = DictFileBesideSet(EnvGet(designer::kGroup, designer::kScreenSlot));
  const TextRef name = PathSplit(file, pathpart::kName | pathpart::kExtension);
  const std::string text = "No dictionary is loaded: open the application's structure (" +
                           std::string(name.len ? name.view() : kDictionarySuffix.view()) + ") first";
  (void)ErrorDetail(0, TextRef(text.data(), static_cast<uint16_t>(std::min(text.size(), size_t{kMaxTextLength}))), true);
}

}  // namespace

ResultCode ScreenPreviewRequest(WindowHandle window, ScreenRunRequest& request) {
  const uint16_t screen = DesignerState().screenNumber;
  request = ScreenRunRequest{};
  request.owner = window;
  request.title = Title(screen);
  // The field table follows the edit area's text on every change; a copy is brought in line with
  // it here so that the preview never depends on that having happened.
  ScreenFieldTable fields = ScreenFields();
  const std::string text = EditedText(window);
  (void)LayoutTextChange(designer::SlotText(designer::kScreenTextSlot), text, fields);
  // The header is no part of the visible layout.
  for (const LayoutItem& item : LayoutItems(std::string(), text, fields)) {
    if (item.field < 0) {
      request.texts.push_back({item.row, item.column, item.text});
      continue;
    }
    ScreenFieldDesc field = fields[static_cast<size_t>(item.field)];
    field.row = item.row;
    field.column = item.column;
    request.fields.push_back(field);
  }
  if (PreviewHasData()) PreviewRecordBind(request);
  return WorkingParams(screen, request.params);
}

ResultCode ScreenPreview(WindowHandle window) {
  ScreenRunRequest request;
  ResultCode code = ScreenPreviewRequest(window, request);
  // A dictionary loaded for the preview alone goes when it ends.
  std::optional<DictKeep> kept;
  if (!code && DictFileCount() == 0) {
    kept.emplace();
    code = DictionaryBesideLoad();
  }
  if (!code) {
    PoolScope scope;
    const TextRef params(request.params.data(), static_cast<uint16_t>(request.params.size()));
    const ScreenParamFault fault = ScreenParamsCheck(params, static_cast<uint16_t>(request.fields.size()));
    if (fault.code) {
      code = ScreenParamFaultNote(fault);
      if (fault.parameter == std::string(ParamName(kParamFileDef).view()) && DictFileCount() == 0) NoDictionaryNote();
    }
  }
  if (!code) code = ScreenRun(request);
  if (code) ErrorBox(code);
  return code;
}

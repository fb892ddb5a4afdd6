// screen_commands.cpp - the "Pantalla" menu, the screen designer's buttons and its stepping between
// screens.
#include "definitions/keyed_file.h"
#include "definitions/screen_params.h"
#include "designers/designer_open.h"
#include "designers/designer_save.h"
#include "designers/designer_state.h"
#include "designers/designer_window.h"
#include "designers/html_import.h"
#include "designers/screen_designer.h"
#include "designers/screen_param_editor.h"
#include "designers/screen_preview.h"
#include "desktop/choosers.h"
#include "desktop/error_box.h"
#include "desktop/prompts.h"
#include "forms/button_bar.h"
#include "kernel/env_table.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "platform/edit_selection.h"
#include "shell/main_handlers.h"
#include "shell/main_menu.h"
#include "shell/screen_field_dialog.h"

namespace {

constexpr int kAnyFileChooser = 0;
constexpr uint16_t kDesignerButtonFirst = 1500, kFieldAttributesId = 1500, kScreenAttributesId = 1501,
                   kPreviousScreenId = 1502, kNextScreenId = 1503;
constexpr int kButtonWidth = 150, kButtonHeight = 20, kButtonColumns = 4;

// The screen types of message 1008, each with its parameter list and help file (none for reports).
constexpr TextRef kScreenTypes =
    "1008 Basic Screen (MAIN),Extended Screen (MOVS),Menu Screen (MENU),Report Screen (REPT)"_t;
constexpr TextRef kScreenTypeTitle = "1009 Screen type selection"_t;

// "Importar de html": the page chosen and imported into the shown screen of the working copy, then
// that screen shown again. Like any edit it marks the screen modified: "Save" writes it with its
// backup copies, and leaving without saving asks first.
void ImportCommand(WindowHandle window) {
  if (DesignerOpen(window, designer::kScreen, openflag::kShow, ""_t)) return;
  const TextRef page = FileChooser(false, kAnyFileChooser);
  if (page.len == 0) return;
  DesignerStateRecord& state = DesignerState();
  if (state.screenNumber == 0) state.screenNumber = 1;
  ResultCode code = HtmlImport(page, state.screenNumber);
  if (!code) code = ScreenOpen(window, false);
  if (!code) MarkModified();
  DesignerTitleRefresh();
  ErrorBox(code);
}

// Buttons 1502 and 1503: the shown screen kept in the working copy, then the one before or after
// it, round from the first to the last and back.
void Step(WindowHandle window, int step) {
  DesignerStateRecord& state = DesignerState();
  if (state.screenCount == 0) return;
  if (ResultCode code = ScreenKeep(false)) {
    ErrorBox(code);
    return;
  }
  int next = state.screenNumber + step;
  if (next < 1) next = state.screenCount;
  if (next > state.screenCount) next = 1;
  const uint16_t shown = state.screenNumber;
  state.screenNumber = static_cast<uint16_t>(next);
  // A screen that cannot be read leaves the shown one current, so that its text is never kept
  // under the other screen's number.
  if (ResultCode code = ScreenOpen(window, false)) {
    state.screenNumber = shown;
    ErrorBox(code);
  }
  DesignerTitleRefresh();
}

// The screen designer's row of buttons 1500-1503 above the edit area, spread over the width.
void MakeButtons(WindowHandle window) {
  PoolScope scope;
  const TextRef captions = MsgText("1005 Field Attributes,Screen Attributes,Previous Screen,Next Screen"_t);
  if (const ResultCode code = ButtonGrid(window, kButtonColumns, kButtonWidth, kButtonHeight, captions,
                                         kDesignerButtonFirst, buttonflag::kSpreadColumns))
    ErrorBox(code);
}

// Button 1500: the screen-field dialog for the field at the edit area's caret.
void FieldAttributes(WindowHandle window) {
  if (DesignerState().shownKind != designer::kScreen) return;
  const WindowHandle edit = WinChildById(window, kEditAreaId);
  if (edit == kNoWindow) return;
  const uint16_t field = ScreenFieldAt(static_cast<size_t>(EditSelection(edit).x));
  if (field == 0) return;
  (void)IntVarSet(sysvar::kCurEdFld, static_cast<int16_t>(field));
  CScrFields().DoModal(window);
}

// Button 1501: the screen type chosen, then its parameters edited in a form over the working copy.
void ScreenAttributes() {
  const DesignerStateRecord& state = DesignerState();
  if (state.shownKind != designer::kScreen || state.screenNumber == 0) return;
  const uint16_t type = ChoiceBox(MsgText(kScreenTypeTitle), MsgText(kScreenTypes), 0);
  if (type == 0 || type > std::size(kScreenTypeParams)) return;
  const TextRef working = ScreenWorkingName();
  if (working.len == 0) return;
  const ResultCode code =
      ScreenParamEditor(ScreenTitle(0, state.screenNumber), kScreenTypeParams[type - 1],
                        FileTypeName(working, filetype::kScreenParams), state.screenNumber, 0, StrItem(kScreenTypeHelp, ',', type));
  if (code == rc::kOk) {
    ScreenStateRefresh();
    MarkModified();
    DesignerTitleRefresh();
  } else if (code > rc::kFirstError) {
    ErrorBox(code);
  }
}

}  // namespace

void ScreenCommandsInstall() {
  ScreenDesignerInstall();
  DesignerControlsInstall(designer::kScreen, MakeButtons);
}

bool ScreenDesignerCommand(WindowHandle window, uint16_t command) {
  PoolScope scope;
  switch (command) {
    case cmd::kScreenView:
      (void)DesignerOpen(window, designer::kScreen, openflag::kShow, ""_t);
      return true;
    case cmd::kScreenNew:
      (void)DesignerOpen(window, designer::kScreen, openflag::kScreenNew,
                   StrCopy(EnvGet(designer::kGroup, designer::kScreenSlot)));
      return true;
    case cmd::kScreenOpen:
      if (const TextRef chosen = FileChooser(false, chooserkind::kScreen); chosen.len > 0)
        (void)DesignerOpen(window, designer::kScreen, openflag::kScreenOpen, chosen);
      return true;
    case cmd::kScreenSave:
    case cmd::kScreenSaveAs:
      if (DesignerOpen(window, designer::kScreen, openflag::kShow, ""_t)) return true;
      ScreenSaveCommand(window, command == cmd::kScreenSaveAs);
      return true;
    case cmd::kScreenImportHtml:
      ImportCommand(window);
      return true;
    case cmd::kScreenPreview:
      if (DesignerOpen(window, designer::kScreen, openflag::kShow, ""_t)) return true;
      (void)ScreenPreview(window);
      return true;
    default:
      return false;
  }
}

void ScreenButton(WindowHandle window, uint16_t id) {
  PoolScope scope;
  switch (id) {
    case kFieldAttributesId:
      FieldAttributes(window);
      break;
    case kScreenAttributesId:
      ScreenAttributes();
      break;
    case kPreviousScreenId:
      Step(window, -1);
      break;
    case kNextScreenId:
      Step(window, 1);
      break;
    default:
      break;
  }
}

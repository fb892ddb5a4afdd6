// screen_commands.cpp - the "Pantalla" menu, the screen designer's buttons and its stepping between
// screens.
#include "designers/designer_open.h"
#include "designers/designer_save.h"
#include "designers/designer_state.h"
#include "designers/designer_window.h"
#include "designers/html_import.h"
#include "designers/screen_designer.h"
#include "designers/screen_preview.h"
#include "files/choosers.h"
#include "files/error_box.h"
#include "kernel/env_table.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "shell/main_handlers.h"
#include "shell/main_menu.h"

namespace {

constexpr int kAnyFileChooser = 0;
constexpr uint16_t kDesignerButtonFirst = 1500, kPreviousScreenId = 1502, kNextScreenId = 1503;
constexpr int kButtonWidth = 150, kButtonHeight = 20;
constexpr uint16_t kScreenButtons = 4;

// "Importar de html": the page chosen, imported into the current screen of the set, and that screen
// shown again from the set. Unsaved edits are asked about first, since the set is read again.
void ImportCommand(WindowHandle window) {
  if (DesignerOpen(window, designer::kScreen, openflag::kShow, ""_t)) return;
  LossAnswer answer = LossAnswer::NotAsked;
  if (!ConfirmLoss(answer)) return;
  const TextRef set = StrCopy(EnvGet(designer::kGroup, designer::kScreenSlot));
  // A set without a name has no PAN file to import into.
  if (set.len == 0) {
    ErrorBox(rc::kFileNotFound);
    return;
  }
  const TextRef page = FileChooser(false, kAnyFileChooser);
  if (page.len == 0) return;
  DesignerStateRecord& state = DesignerState();
  const uint16_t screen = state.screenNumber ? state.screenNumber : 1;
  ResultCode code = HtmlImport(page, screen);
  if (!code) code = ScreenOpen(window, true);
  if (!code && screen != 1) {
    state.screenNumber = screen;
    code = ScreenOpen(window, false);
  }
  if (!code) ModifiedClear();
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
  state.screenNumber = static_cast<uint16_t>(next);
  if (ResultCode code = ScreenOpen(window, false)) ErrorBox(code);
  DesignerTitleRefresh();
}

// The screen designer's row of buttons 1500-1503 above the edit area.
void MakeButtons(WindowHandle window) {
  PoolScope scope;
  const TextRef captions = MsgText("1005 Field Attributes,Screen Attributes,Previous Screen,Next Screen"_t);
  for (uint16_t n = 0; n < kScreenButtons; ++n) {
    const std::string caption(StrItem(captions, ',', static_cast<uint16_t>(n + 1)).view());
    WinCreateControl(window, kClassButton, caption, ws::kChild | ws::kVisible, n * kButtonWidth, 0, kButtonWidth,
                     kButtonHeight, static_cast<uint16_t>(kDesignerButtonFirst + n));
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
  if (id == kPreviousScreenId) Step(window, -1);
  if (id == kNextScreenId) Step(window, 1);
}

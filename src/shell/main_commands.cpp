// main_commands.cpp - the menu commands of the main window, and closing it.
#include "definitions/screen_params.h"
#include "designers/designer_open.h"
#include "designers/designer_save.h"
#include "designers/designer_state.h"
#include "designers/screen_designer.h"
#include "designers/struct_editor.h"
#include "designers/text_designers.h"
#include "desktop/choosers.h"
#include "desktop/prompts.h"
#include "files/paths.h"
#include "help/help.h"
#include "kernel/env_table.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "kernel/whole_files.h"
#include "platform/window.h"
#include "shell/app_select.h"
#include "shell/main_handlers.h"
#include "shell/main_menu.h"

// Each case hands over to a designer or command function. Most cases drop the results with a void
// cast, so nothing here reports a failure.
void MainMenuCommand(WindowHandle window, uint16_t command) {
  PoolScope scope;
  switch (command) {
    case cmd::kStructView:
      (void)DesignerOpen(window, designer::kStructure, openflag::kShow, ""_t);
      break;
    case cmd::kStructNew:
      (void)DesignerOpen(window, designer::kStructure, openflag::kStructureNew, ""_t);
      break;
    case cmd::kStructOpen:
      // An empty answer from the chooser opens nothing, so the designer on show stays as it was.
      if (const TextRef chosen = FileChooser(false, chooserkind::kStructure); chosen.len > 0)
        (void)DesignerOpen(window, designer::kStructure, openflag::kStructureOpen, chosen);
      break;
    case cmd::kStructReport:
      StructReportCommand();
      break;
    case cmd::kStructSave:
    case cmd::kStructSaveAs:
      (void)StructSave(command == cmd::kStructSaveAs);  // a failure was already shown in a box
      break;
    case cmd::kScreenReport:
      ScreenReportCommand();
      break;
    case cmd::kAppCheck:
      AppCheckCommand();
      break;
    case cmd::kAppView:
    case cmd::kAppNew:
    case cmd::kAppOpen:
    case cmd::kAppRun:
      AppSelectionCommand(window, command);
      break;
    case cmd::kHelp:
      HelpCommand();
      break;
    case cmd::kAbout:
      AboutBox(""_t);
      break;
    case cmd::kStructUndo:
    case cmd::kStructRedo:
      MainUndoCommand(window, command == cmd::kStructRedo);
      break;
    // The close is only posted, so this command returns before the window handles it.
    case cmd::kExit:
      (void)WinPost(window, wm::kClose);  // asks about unsaved changes as closing the window does
      break;
    default:
      // The screen designer is asked first, and only an id it answers false for reaches the text
      // designers.
      if (!ScreenDesignerCommand(window, command)) TextDesignerCommand(window, command);
      break;
  }
}

// Must run before DesignerOpen is used for the kinds these calls cover, since it runs the steps
// they install.
void MainDesignersInstall() {
  TextDesignersInstall();
  ScreenCommandsInstall();
  AppSelectionInstall();
}

bool MainCloseConfirmed(bool clear) {
  PoolScope scope;
  DesignerStateRecord& state = DesignerState();
  if (state.modifiedMask != 0) {
    const SaveChoice choice = AskSaveDiscard(MsgText("0018"_t));
    // DesignerSaveModified runs only for the Save choice. If it fails, the answer is false just as
    // for Cancel, and neither the mask nor the working files have been touched.
    if (choice == SaveChoice::Cancel || (choice == SaveChoice::Save && !DesignerSaveModified())) return false;
  }
  // After Discard with `clear` false the mask keeps its bits, so a later call asks again, yet the
  // screen working files are deleted either way.
  if (clear) state.modifiedMask = 0;
  ScreenWorkingDelete();
  return true;
}

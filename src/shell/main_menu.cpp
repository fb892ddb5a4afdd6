// main_menu.cpp - the captions and commands of menu 129.
#include "shell/main_menu.h"

#include <string>

#include "designers/designer_state.h"
#include "designers/edit_area_undo.h"
#include "designers/struct_undo.h"
#include "definitions/screen_params.h"
#include "files/folders.h"
#include "kernel/env_table.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"

namespace {

// The text is copied into a std::string before the PoolScope ends, so the caption doesn't depend
// on pool memory once this returns.
std::string Caption(TextRef message) {
  PoolScope scope;
  return std::string(MsgText(message).view());
}

}  // namespace

// Undo, Redo and the screen report start disabled because they depend on the current state;
// MainMenuRefresh sets exactly these three. In the captions \xF3 is the Windows-1252 o with an
// acute accent; the escape ends there because the n after it is no hex digit.
std::vector<MenuDef> MainMenu() {
  constexpr bool kOn = true, kOff = false;
  return {
      {"Fichero",
       {{"Ver", cmd::kStructView, kOn},
        {"New", cmd::kStructNew, kOn},
        {"Abrir", cmd::kStructOpen, kOn},
        {"Informe", cmd::kStructReport, kOn},
        {Caption("1025 Comprobar aplicaci\xF3n"_t), cmd::kAppCheck, kOn},
        {"Save", cmd::kStructSave, kOn},
        {"Salvar como", cmd::kStructSaveAs, kOn},
        {Caption("1018 Undo"_t), cmd::kStructUndo, kOff},
        {Caption("1019 Redo"_t), cmd::kStructRedo, kOff},
        {"Salir", cmd::kExit, kOn}}},
      {"Pantalla",
       {{"Ver", cmd::kScreenView, kOn},
        {"New", cmd::kScreenNew, kOn},
        {"Abrir", cmd::kScreenOpen, kOn},
        {"Informe", cmd::kScreenReport, kOff},
        {"Save", cmd::kScreenSave, kOn},
        {"Salvar como", cmd::kScreenSaveAs, kOn},
        {"Importar de html", cmd::kScreenImportHtml, kOn},
        {Caption("1027 Vista previa"_t), cmd::kScreenPreview, kOn}}},
      {"Documentos",
       {{"Ver", cmd::kDocView, kOn},
        {"New", cmd::kDocNew, kOn},
        {"Abrir", cmd::kDocOpen, kOn},
        {"Save", cmd::kDocSave, kOn},
        {"Salvar como", cmd::kDocSaveAs, kOn},
        {"Imprimir", cmd::kDocPrint, kOn}}},
      {"Procedimientos",
       {{"Ver", cmd::kProcView, kOn},
        {"New", cmd::kProcNew, kOn},
        {"Abrir", cmd::kProcOpen, kOn},
        {"Save", cmd::kProcSave, kOn},
        {"Salvar como", cmd::kProcSaveAs, kOn}}},
      {"Selecci\xF3n de App.",
       {{"Ver", cmd::kAppView, kOn},
        {"New", cmd::kAppNew, kOn},
        {"Abrir", cmd::kAppOpen, kOn},
        {"Ejecutar", cmd::kAppRun, kOn}}},
      {"Ayuda", {{"Ayuda", cmd::kHelp, kOn}, {"'Acerca de'", cmd::kAbout, kOn}}},
  };
}

// Undo and Redo ask the edit area while a screen, document or procedure is shown, otherwise the
// structure's history. The kinds tested must stay the same as in MainUndoCommand, or an item would
// be enabled by one history and act on the other.
void MainMenuRefresh(WindowHandle window) {
  PoolScope scope;
  const uint16_t shown = DesignerState().shownKind;
  const bool editArea = shown == designer::kScreen || shown == designer::kDocument || shown == designer::kProcedure;
  MenuCommandEnable(window, cmd::kStructUndo, editArea ? EditAreaUndoAvailable(window, false) : StructUndoAvailable());
  MenuCommandEnable(window, cmd::kStructRedo, editArea ? EditAreaUndoAvailable(window, true) : StructRedoAvailable());
  const TextRef screens = EnvGet(designer::kGroup, designer::kScreenSlot);
  // Both a screens path and a screen number of at least 1 are needed: with number 0 the report
  // stays disabled even if the file exists.
  const bool screenShown = screens.len > 0 && DesignerState().screenNumber >= 1;
  // The file is looked up only when a screen is shown. The test is always on file 1, so with
  // screen 3 current it is still the first one that must exist.
  MenuCommandEnable(window, cmd::kScreenReport, screenShown && FileStat(ScreenFile(screens, 1), nullptr) == rc::kOk);
}

// main_menu.h - menu 129 of the main window and its command numbers.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/menu_bar.h"

namespace cmd {
// "Fichero"
inline constexpr uint16_t kStructView = 32772, kStructNew = 57600, kStructOpen = 57601, kStructReport = 32774;
inline constexpr uint16_t kStructSave = 57603, kStructSaveAs = 32790;
// "Pantalla"
inline constexpr uint16_t kScreenView = 32779, kScreenNew = 32776, kScreenOpen = 32777, kScreenReport = 32780;
inline constexpr uint16_t kScreenSave = 32778, kScreenSaveAs = 32791, kScreenImportHtml = 32781;
inline constexpr uint16_t kScreenPreview = 32805;
// "Documentos"
inline constexpr uint16_t kDocView = 32782, kDocNew = 32784, kDocOpen = 32783, kDocSave = 32785, kDocSaveAs = 32792;
inline constexpr uint16_t kDocPrint = 32807;
// "Procedimientos"
inline constexpr uint16_t kProcView = 32786, kProcNew = 32787, kProcOpen = 32788, kProcSave = 32789;
inline constexpr uint16_t kProcSaveAs = 32793;
// "SelecciÃ³n de App."
inline constexpr uint16_t kAppView = 32798, kAppNew = 32794, kAppOpen = 32795;
// "Selección de App.": the application list run by kestrion-run (F5)
inline constexpr uint16_t kAppRun = 32806;
// "Ayuda"
inline constexpr uint16_t kHelp = 32799, kAbout = 32800;
// "Fichero": undo and redo of the shown designer's changes (the structure editor's, or the edit area's)
inline constexpr uint16_t kStructUndo = 32801, kStructRedo = 32802;
// "Fichero": the application check
inline constexpr uint16_t kAppCheck = 32804;
// "Fichero": leaving the program, as closing the window does
inline constexpr uint16_t kExit = 57665;
}  // namespace cmd

// The menus with every caption as the user reads it. The commands whose designers are not part of
// this program yet are disabled: the screen designer's, all but its report. "Fichero" ends
// with "Undo" (Ctrl+Z) and "Redo" (Ctrl+Y), captions from messages 1018 and 1019, then "Salir" (Ctrl+Q); "Comprobar
// aplicación" (message 1025) follows "Informe". "Pantalla" ends with "Vista previa", message 1027.
std::vector<MenuDef> MainMenu();

// Enables the commands that depend on the moment: undo and redo when the shown designer has a step, and the screen
// report when a screen is current and its set's parameter file exists.
void MainMenuRefresh(WindowHandle window);

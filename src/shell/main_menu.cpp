// main_menu.cpp - the captions and commands of menu 129.
#include "shell/main_menu.h"

std::vector<MenuDef> MainMenu() {
  constexpr bool kOn = true, kOff = false;
  return {
      {"Fichero",
       {{"Ver", cmd::kStructView, kOn},
        {"New", cmd::kStructNew, kOn},
        {"Abrir", cmd::kStructOpen, kOn},
        {"Informe", cmd::kStructReport, kOn},
        {"Save", cmd::kStructSave, kOn},
        {"Salvar como", cmd::kStructSaveAs, kOn}}},
      {"Pantalla",
       {{"Ver", cmd::kScreenView, kOff},
        {"New", cmd::kScreenNew, kOff},
        {"Abrir", cmd::kScreenOpen, kOff},
        {"Informe", cmd::kScreenReport, kOn},
        {"Save", cmd::kScreenSave, kOff},
        {"Salvar como", cmd::kScreenSaveAs, kOff},
        {"Importar de html", cmd::kScreenImportHtml, kOff}}},
      {"Documentos",
       {{"Ver", cmd::kDocView, kOn},
        {"New", cmd::kDocNew, kOn},
        {"Abrir", cmd::kDocOpen, kOn},
        {"Save", cmd::kDocSave, kOn},
        {"Salvar como", cmd::kDocSaveAs, kOn}}},
      {"Procedimientos",
       {{"Ver", cmd::kProcView, kOn},
        {"New", cmd::kProcNew, kOn},
        {"Abrir", cmd::kProcOpen, kOn},
        {"Save", cmd::kProcSave, kOn},
        {"Salvar como", cmd::kProcSaveAs, kOn}}},
      {"Selecci\xF3n de App.",
       {{"Ver", cmd::kAppView, kOn}, {"New", cmd::kAppNew, kOn}, {"Abrir", cmd::kAppOpen, kOn}}},
      {"Ayuda", {{"Ayuda", cmd::kHelp, kOn}, {"'Acerca de'", cmd::kAbout, kOn}}},
  };
}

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
       {{"Ver", cmd::kDocView, kOff},
        {"New", cmd::kDocNew, kOff},
        {"Abrir", cmd::kDocOpen, kOff},
        {"Save", cmd::kDocSave, kOff},
        {"Salvar como", cmd::kDocSaveAs, kOff}}},
      {"Procedimientos",
       {{"Ver", cmd::kProcView, kOff},
        {"New", cmd::kProcNew, kOff},
        {"Abrir", cmd::kProcOpen, kOff},
        {"Save", cmd::kProcSave, kOff},
        {"Salvar como", cmd::kProcSaveAs, kOff}}},
      {"Selecci\xF3n de App.",
       {{"Ver", cmd::kAppView, kOff}, {"New", cmd::kAppNew, kOff}, {"Abrir", cmd::kAppOpen, kOff}}},
      {"Ayuda", {{"Ayuda", cmd::kHelp, kOff}, {"'Acerca de'", cmd::kAbout, kOff}}},
  };
}

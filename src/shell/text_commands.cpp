// text_commands.cpp - the menus "Documentos" and "Procedimientos", and changes of the edit area.
#include "designers/designer_open.h"
#include "designers/designer_state.h"
#include "designers/designer_window.h"
#include "designers/document_print.h"
#include "designers/screen_designer.h"
#include "designers/text_designers.h"
#include "desktop/choosers.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "shell/main_handlers.h"
#include "shell/main_menu.h"
#include "shell/screen_field_dialog.h"

namespace {

// Turns the commands of the document and procedure menus into designer calls, and reacts to
// changes in the main edit area. A command is looked up in one table whose row gives the kind of
// text and the action, so both kinds share the code that carries the action out. Printing has no
// row and is handled before the lookup. A command found in neither place is answered with false.
constexpr int kDocumentChooser = 3, kProcedureChooser = 4;
constexpr uint16_t kOpenFlags = openflag::kShow | openflag::kRecordName | openflag::kLoad;

enum class TextAction { View, New, Open, Save, SaveAs };

struct TextCommand {
  uint16_t command;
  uint16_t kind;
  TextAction action;
};

constexpr TextCommand kTextCommands[] = {
    {cmd::kDocView, designer::kDocument, TextAction::View},     {cmd::kDocNew, designer::kDocument, TextAction::New},
    {cmd::kDocOpen, designer::kDocument, TextAction::Open},     {cmd::kDocSave, designer::kDocument, TextAction::Save},
    {cmd::kDocSaveAs, designer::kDocument, TextAction::SaveAs}, {cmd::kProcView, designer::kProcedure, TextAction::View},
    {cmd::kProcNew, designer::kProcedure, TextAction::New},     {cmd::kProcOpen, designer::kProcedure, TextAction::Open},
    {cmd::kProcSave, designer::kProcedure, TextAction::Save},   {cmd::kProcSaveAs, designer::kProcedure, TextAction::SaveAs},
};

void Run(WindowHandle window, const TextCommand& entry) {
  const bool document = entry.kind == designer::kDocument;
  switch (entry.action) {
    case TextAction::View:
      (void)DesignerOpen(window, entry.kind, openflag::kShow, ""_t);
      break;
    case TextAction::New:
      (void)DesignerOpen(window, entry.kind, openflag::kShow | (document ? openflag::kNewDocument : openflag::kNewProcedure), ""_t);
      break;
    case TextAction::Open:
      // An empty name means nothing was chosen, and then nothing is opened.
      if (const TextRef chosen = FileChooser(false, document ? kDocumentChooser : kProcedureChooser); chosen.len > 0)
        (void)DesignerOpen(window, entry.kind, kOpenFlags, chosen);
      break;
    case TextAction::Save:
    case TextAction::SaveAs: {
      // Both save actions share this branch and differ only in this flag; the row's kind picks the
      // function that receives it.
      const bool saveAs = entry.action == TextAction::SaveAs;
      (document ? DocumentSaveCommand : ProcedureSaveCommand)(window, saveAs);
      break;
    }
  }
}

}  // namespace

bool TextDesignerCommand(WindowHandle window, uint16_t command) {
  // Spans the whole command, so the chooser's TextRef is used by DesignerOpen before the scope
  // ends.
  PoolScope scope;
  if (command == cmd::kDocPrint) {
    (void)DocumentPrintCommand(window);
    return true;
  }
  for (const TextCommand& entry : kTextCommands) {
    if (entry.command != command) continue;
    Run(window, entry);
    return true;
  }
  return false;
}

void MainEditChange(WindowHandle window) {
  MarkModified();
  DesignerTitleRefresh();
  // Marks just added are new fields: the screen-field dialog shows the first of them.
  if (DesignerState().shownKind == designer::kScreen) {
    // The dialog's answer is dropped: the modified mark was set above, before it opened, however
    // it is closed.
    if (ScreenTextChanged(window)) CScrFields().DoModal(window);
    return;
  }
  DocumentFunction(window);
}

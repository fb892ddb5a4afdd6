// main_handlers.h - what the main window does for each of its events (one file per group).
#pragma once

#include <cstdint>

#include "kernel/text_ref.h"
#include "platform/window.h"

// The first showing: the command line's file opened by its extension, or the application folder
// asked for. False when the user cancelled the folder choice (the window then closes).
bool MainFirstShowing(WindowHandle window);

// The file named by the command line's second item (quote-aware, trimmed, unquoted), in runtime
// path form; the empty text when there is none or it is a switch ("/" first and naming no file).
// A new accumulator.
TextRef CommandLineFile();

// Opens a definition file by its extension (PPN, PAN, DAT, PDC, PRX, ZRA); other extensions do
// nothing.
void OpenByExtension(WindowHandle window, TextRef path);

// A menu command (ids of main_menu.h); unknown ids do nothing.
void MainMenuCommand(WindowHandle window, uint16_t command);

// Double click (view) and right click (context menu) in list 3200 or 3201; Enter acts as a double
// click, Delete offers the delete of the selected row (a file with fields is asked about first).
void MainListDoubleClick(WindowHandle window, uint16_t listId);
void MainListRightClick(WindowHandle window, uint16_t listId);
void MainListDelete(WindowHandle window, uint16_t listId);
// The user moved the file list's selection (arrow keys, a click): the selected file's fields show.
void MainFileListMoved(WindowHandle window);
// "Fichero" "Undo" and "Redo" (Ctrl+Z, Ctrl+Y): the structure one step back or forward, the lists
// shown again; or, while the screen, document or procedure designer is shown, its edit area's.
void MainUndoCommand(WindowHandle window, bool redo);

// The menu "Pantalla" but its report; false for another command.
bool ScreenDesignerCommand(WindowHandle window, uint16_t command);
// A click on one of the screen designer's buttons 1500-1699: 1500 the screen-field dialog for the
// field at the caret, 1501 the screen type's parameters (message 1008) in a form, 1502 and 1503 step
// between screens; the others do nothing.
void ScreenButton(WindowHandle window, uint16_t id);
// Installs the screen designer's steps and its buttons.
void ScreenCommandsInstall();

// The menus "Documentos" and "Procedimientos"; false for another command.
bool TextDesignerCommand(WindowHandle window, uint16_t command);

// A change in the edit area: the current kind is marked modified; while a screen is shown the field
// table follows the text and marks just added open the screen-field dialog; while a document is shown, a mask delimiter just typed offers the
// document function choice.
void MainEditChange(WindowHandle window);

// Installs the steps DesignerOpen runs for the designers of kinds 2 to 5.
void MainDesignersInstall();

// "Fichero" "Informe" and "Pantalla" "Informe".
void StructReportCommand();
void ScreenReportCommand();
// "Fichero" "Comprobar aplicación": the application folder checked, the findings (or the message
// that there are none) shown in the text viewer.
void AppCheckCommand();
// Deletes the report files the report commands wrote to the temporary folder in this run (not the
// listings saved to compare with later).
void ReportFilesRemove();

// Asks message 0018 when any kind has unsaved changes ("Guardar" saves every such kind, "Descartar"
// goes on, "Cancelar" stays); true to close. With `clear` (close, not
// cancel) the modified mask is cleared. Then the screen designer's working files are deleted.
bool MainCloseConfirmed(bool clear);

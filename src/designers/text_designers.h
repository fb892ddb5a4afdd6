// text_designers.h - the document and procedure editors: the edit area (control 2500) filled from
// and written to their files, and the marker choice of the document editor.
//
// Documents (PDC) keep their name (path without extension) in slot (10,5), procedures (PRX) in
// slot (10,7); their texts wait in slots (10,6) and (10,8) while another designer is shown.
#pragma once

#include "kernel/text_ref.h"
#include "platform/window.h"

inline constexpr TextRef kDocumentFunctionTitle = "Document Function Selector"_t;

// Installs the steps of kinds 3 and 4 for DesignerOpen: their "new" (the text was emptied by then)
// and their load, which reads the name with extension PDC or PRX into the edit area.
void TextDesignersInstall();

// Fills the edit area with the document file. 0 or DocumentLoad's failure (the edit area is then
// left as it was).
[[nodiscard]] ResultCode DocumentRead(WindowHandle window, TextRef file);
// Stores the name in slot (10,5) and writes the edit area to the name with extension PDC
// (DocumentSave: the old file stays on any failure). 146 when the edit area holds more than a text
// can (noted with the file).
[[nodiscard]] ResultCode DocumentWrite(WindowHandle window, TextRef name);
// Run after every change of the edit area while a document is shown: when the character before the
// caret is a mask delimiter "|" that opens a field (an even number of "|" before it on its row; the
// one after a field's name closes the field and asks nothing), posts the edit area's command with
// kDocumentFunctionNotification to the window, so that the choice comes once the keys already typed
// have reached the edit area.
void DocumentFunction(WindowHandle window);
inline constexpr uint16_t kDocumentFunctionNotification = 0x0401;
// That posted command: offers the choice "Mask Delimiter,Normal,Retro,Loop" titled "Document
// Function Selector" just below the caret; a choice puts that function's shown marker in the
// delimiter's place, the caret staying where it is. No choice leaves the text alone; a delimiter
// gone meanwhile asks nothing.
void DocumentFunctionAsk(WindowHandle window);

// Fills the edit area with the procedure file. 0 or ProcedureLoad's failure.
[[nodiscard]] ResultCode ProcedureRead(WindowHandle window, TextRef file);
// Stores the file's path without extension in the slot of group 10, then writes the edit area to
// the file (ProcedureSave: an empty text is refused with 131 and the old file stays).
[[nodiscard]] ResultCode ProcedureWrite(WindowHandle window, TextRef file, uint16_t slot);

// "Documentos" / "Procedimientos" "Save" and "Salvar como": the editor shown, DesignerSave (with its
// backup copy) for the kind's slot and chooser, then the write; the modified bit is cleared only
// once the file is written. A failure is shown with ErrorBox.
void DocumentSaveCommand(WindowHandle window, bool saveAs);
void ProcedureSaveCommand(WindowHandle window, bool saveAs);

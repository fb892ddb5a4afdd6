// document_print.h - "Documentos" "Imprimir": the document being edited printed into a PDF in the
// TEMP folder and opened in the PDF viewer.
#pragma once

#include "kernel/text_ref.h"
#include "platform/window.h"

// Prints the edit area's document (as it stands, saved or not) for the first main record of the
// database in use; with no database, or no record, each field's reference stands in its span.
// A fault of the document (named by row and column), a failed write and a viewer that cannot start
// are shown with ErrorBox; the answer is 0 or that code.
ResultCode DocumentPrintCommand(WindowHandle window);

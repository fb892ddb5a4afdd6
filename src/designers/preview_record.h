// preview_record.h - the record a screen preview shows when a data-file engine is in use.
//
// The fields bound to data files start from the current record of their file, the screen's main
// file at its first record. The data-file commands of the key maps run on the main file: Page Up
// and Page Down (3003, 3005) and the other moves show the record they reach, F6 (3007) finds the
// key typed in the fields (a key with no record says "Clave no encontrada" and leaves them), F9 (3009) inserts the fields as a new record, F8 (3010) deletes the
// record after a yes/no question, and "Ok" saves the fields into the record before the screen
// closes. Before F9 or "Ok" writes, every field's check runs (its ALARM$ item, a date field
// showing no date): the first that fails shows its message and takes the focus, and nothing is
// written. Leaving a record whose fields were changed (Esc, the close button) asks "Datos
// Cambiados. Confirmar": yes saves as "Ok" does, no drops the changes, cancel stays. A failure is
// shown and the screen stays open with the fields as they were.
#pragma once

#include "forms/screen_run.h"

// True when a data-file engine serves the preview (the built-in engine has none).
bool PreviewHasData();
// Binds the request to the data files: the fields' links kept, their first values from the
// records, the key maps' data-file commands run on the main file.
void PreviewRecordBind(ScreenRunRequest& request);

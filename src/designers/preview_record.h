// preview_record.h - the record a screen preview shows when a data-file engine is in use.
//
// The preview runs the screen over its main file's records as the application runner does
// (forms/screen_record.h): Page Up and Page Down move, F6 finds, F9 inserts, F8 deletes after a
// question, "Ok" saves the fields into the current record before the screen closes. Before F9 or
// "Ok" writes, every field's check runs; leaving a changed record (Esc, the close button) asks
// "Datos Cambiados. Confirmar": yes saves as "Ok" does, no drops the changes, cancel stays.
#pragma once

#include "forms/screen_run.h"

// True when a data-file engine serves the preview (the built-in engine has none).
bool PreviewHasData();
// Binds the request to the data files (ScreenRecordBind).
void PreviewRecordBind(ScreenRunRequest& request);

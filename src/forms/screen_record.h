// screen_record.h - a running screen's fields over the records of its main file.
//
// The fields bound to data files start from the current record of their file, the screen's main
// file at its first record. The data-file commands of the key maps run on the main file
// (runner/record_commands.h): Page Up and Page Down (3003, 3005) and the other moves show the
// record they reach, F6 (3007) finds the key typed in the fields (a key with no record says "Clave
// no encontrada" and leaves them), F9 (3009) inserts the fields as a new record, F8 (3010) deletes
// the record after a yes/no question, and "Ok" saves the fields into the record before the screen
// closes. Every field's check (its alarm; a date field showing no date) runs before a write: the
// first that fails is shown and its field gets the focus. A record changed by another since it was read is not written: the user
// is told and the record read again. Any other failure is shown and the screen stays open with the
// fields as they were.
#pragma once

#include "forms/screen_run.h"

struct ScreenRecordRules {
  // "Ok" on a buffer without a current record (a blank one, or an empty file) inserts the fields
  // as a new record rather than failing.
  bool okInserts = false;
  // Esc and the close button ask "Datos Cambiados. Confirmar" (yes saves as "Ok" does, no drops
  // the changes, cancel stays) when a field of the main file shows another text than the record
  // did when it was shown.
  bool askBeforeLosing = false;
};

// Binds the request to the data files as above.
void ScreenRecordBind(ScreenRunRequest& request, ScreenRecordRules rules = {});

// choosers.h - asking the user for a definition file or a folder.
//
// The file dialog's filters and proposed name come from the chooser kind (the low six bits of the
// flags) through the catalog's messages and the file type list:
//   kind 0: all files, proposed "*"          kind 5: ZRA (0065), pattern
//   kind 1: DAT (0061), prefix + "DICC.DAT"  kind 6: PPN (0066), prefix + "MENU.PPN"
//   kind 2: PAN (0062), pattern              kind 7: PDF (0067), pattern
//   kind 3: PDC (0063), pattern              kind 8: TXT (0068), pattern
//   kind 4: PRX (0064), pattern              kind 10: DAT (0061), pattern
// The pattern is the prefix part, "*." and the extension. Flag 0x40 takes the prefix from the
// application name (the first two characters of slot (0,2) up to its ":"); without it, or when that
// is empty, patterns have no prefix and proposed names the prefix "??". Message 0060 "Todos" with
// "*.*" is always the last filter. Flag 0x80 keeps the working folder; otherwise a chosen file's
// folder becomes the working folder.
#pragma once

#include "kernel/text_ref.h"
#include "os/dialog_host.h"

// What the file dialog for (save, flags) shows.
FileDialogRequest FileChooserRequest(bool save, int flags);

// The chosen full path (a new accumulator), or the empty text when cancelled.
TextRef FileChooser(bool save, int flags);

// The chosen folder, or the empty text when cancelled. An empty start means the working folder; an
// empty title means message 0049.
TextRef FolderChooser(TextRef start, TextRef title);

// viewers.h - the programs that show the designer's reports: text viewer, browser, PDF viewer.
//
// Viewers by number: 1 the text viewer, 2 the HTML viewer, 3 the PDF viewer, 4 the word processor,
// 5 the office suite. On this system every one is the desktop's opener, xdg-open, unless the
// environment settings KESTRION_TEXT_VIEWER, KESTRION_HTML_VIEWER and KESTRION_PDF_VIEWER name
// another program for the first three.
#pragma once

#include "kernel/text_ref.h"

// The full path of viewer n's program as a new accumulator (runtime path form), or the empty text
// when the program is not installed or n is not a viewer number.
TextRef ViewerCommand(uint16_t viewer);

// Starts viewer n on `file` without waiting. 0; 167 when the viewer's program is not installed
// (noted, with a detail that says no program could show the file and names the file, the program
// and the setting that can name another); 164 when it cannot be started. Where the window layer
// follows programs, a viewer that ends with a failure status within a few seconds (the desktop's
// opener found no program for the file) shows 167 in a box later, saying that no program could show
// the file and naming the file, the program and the status.
[[nodiscard]] ResultCode ViewerOpen(uint16_t viewer, TextRef file);

// As ViewerOpen for a web address, passed to the viewer as written (not as a file name).
[[nodiscard]] ResultCode ViewerOpenAddress(uint16_t viewer, TextRef address);

// screen_preview.h - "Pantalla" "Vista previa": the screen being designed run as it stands.
//
// The preview takes the screen from the working copy's parameters and the edit area's layout text,
// edits not yet kept included, and runs it with the screen runtime (forms/screen_run.h) in a window
// of the screen's type. It reads the working copy and writes nothing: neither the working copy,
// nor the set, nor the designer's field table, slots or modified state change. With a data-file
// engine in use the fields show the main file's records, and the key maps' data-file commands
// and "Ok" work on them (preview_record.h).
#pragma once

#include "forms/screen_run.h"
#include "kernel/text_ref.h"
#include "os/window_handle.h"

// The current screen as a run request: its texts and fields placed from the edit area's text of
// `window` (slot (10,4) without one), the working copy's parameters of the screen, the title
// "Vista previa (NAME #n)". 0, or the reading's failure.
[[nodiscard]] ResultCode ScreenPreviewRequest(WindowHandle window, ScreenRunRequest& request);
// Checks the request's parameters against its fields and runs it. A fault is shown with ErrorBox,
// naming the parameter and the field, and nothing is opened; so is a failure of the opening.
// Answers the code shown (0 when the preview ran).
ResultCode ScreenPreview(WindowHandle window);

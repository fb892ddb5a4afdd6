// edit_area_undo.h - undo and redo in the edit area of the screen, document and procedure designers.
//
// The edit area keeps the history of its changes from the moment its text was set (a definition
// opened or made new): undo goes back as far as the definition as opened. The screen designer
// follows every step with its field table and parameters as they were with that text.
#pragma once

#include "kernel/text_ref.h"
#include "platform/window.h"

// Whether the edit area of the window has a change to take back (or, with `redo`, to make again).
bool EditAreaUndoAvailable(WindowHandle window, bool redo);
// Takes the last change back, or with `redo` makes the last one taken back again; the title follows.
// 0; 163 when there is none.
[[nodiscard]] ResultCode EditAreaUndo(WindowHandle window, bool redo);

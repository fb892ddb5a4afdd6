// edit_selection.h - the selection, caret, length limit and needed width of "EDIT" controls.
//
// Offsets are those of the text as WinTextGet answers it: in a multi-line edit every line break
// counts as the two characters CR LF, so an offset found in that text names the same place here.
#pragma once

#include <string_view>

#include "platform/window.h"

// Selects characters [start, end) of a single- or multi-line edit; end -1 selects to the end. The
// caret goes to `end`.
void EditSelectionSet(WindowHandle edit, int start, int end);
// The selection as (start, end), equal when nothing is selected (then both are the caret);
// (0, 0) for a window that is not an edit.
PixelPoint EditSelection(WindowHandle edit);
// The point on the screen just below the caret of a multi-line edit (the bottom-left corner of any
// other window).
PixelPoint EditCaretScreenPoint(WindowHandle edit);
// Takes the last change of a multi-line edit back (or, with `redo`, makes the last one taken back
// again), as its own Ctrl+Z does; false when there is none.
bool EditUndo(WindowHandle edit, bool redo);
bool EditUndoAvailable(WindowHandle edit, bool redo);
// Replaces the characters from `start` to `end` (offsets in the text as WinTextGet gives it) of a
// multi-line edit as one change that EditUndo takes back; the caret stays where it was. (WinTextSet
// starts the edit's history afresh instead: what it sets is where undo stops.)
void EditReplace(WindowHandle edit, int start, int end, std::string_view text);
// The most characters the edit takes (single-line edits; 0 or less: the toolkit's own limit).
void EditLimitSet(WindowHandle edit, int maximum);
// The width a single-line edit needs to show `characters` digits of its font whole, its frame and
// margins included; 0 for a window that is not one.
int EditWidthFor(WindowHandle edit, int characters);

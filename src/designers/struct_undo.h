// struct_undo.h - undo and redo of every change to the structure, back to the structure as loaded.
//
// Each change first records the whole dictionary and the current file as an undo step. Undo puts
// the last step back (the state left becomes a redo step); a new change forgets the redo steps.
// The structure counts as modified exactly when it differs from the state last loaded or saved.
#pragma once

#include "kernel/text_ref.h"

// At most this many undo steps are kept; the oldest go first.
inline constexpr size_t kStructUndoSteps = 200;

// A structure was loaded or made new: no steps, and this is the unmodified state.
void StructUndoReset();
// A change is about to be made: the present state becomes an undo step.
void StructUndoBefore();
// The change announced by StructUndoBefore failed: the state before it comes back and its step goes.
void StructUndoFailed();
// The structure was saved: this is the unmodified state. The steps keep their files' REL.DAT
// numbers, so the save after an undo or redo writes each file's REL.DAT lines as kept since the load.
void StructUndoSaved();

bool StructUndoAvailable();
bool StructRedoAvailable();
// Undo or redo one step: the dictionary and the current file come back and the modified bit follows.
// 0; 163 when there is no step; or the restore's failure.
[[nodiscard]] ResultCode StructUndo();
[[nodiscard]] ResultCode StructRedo();

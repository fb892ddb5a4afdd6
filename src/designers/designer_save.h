// designer_save.h - the common first half of every designer's save: confirmation, name, backup.
#pragma once

#include "kernel/text_ref.h"

// The save chooser's kinds (desktop/choosers.h) for each designer.
namespace chooserkind {
inline constexpr int kStructure = 1;
inline constexpr int kScreen = 2;
inline constexpr int kDocument = 3;
inline constexpr int kProcedure = 4;
inline constexpr int kAppSelection = 5;
}  // namespace chooserkind

// Decides what the current designer saves to. Without unsaved changes asks message 1013 first (no:
// nothing is saved). The name is the slot's (group 10) unless it is empty or `saveAs` is set; then
// the save chooser of `chooserKind` asks for it. Backs up the shown kind's files that the save
// overwrites (those of the name saved to), then stores a chosen
// name in the slot. A failing backup is shown in an exclamation box and nothing is saved.
// Answers the path without extension as a new accumulator, or the empty text when nothing is to be
// written. The modified bit is left alone: the caller clears it once the file is written.
TextRef DesignerSave(uint16_t slot, bool saveAs, int chooserKind);

// Copies each existing file of the shown kind at `target` (path without extension; 1: .DAT and the
// REL.DAT that goes with it, which the save may write again; 2: .PPN and .PAN; 3: .PDC; 4: .PRX)
// into the backup folder as "name.token.EXT", one fresh unique token for all the copies of the
// call. The backup folder is made when missing. 0 or the first failing copy's code.
[[nodiscard]] ResultCode DesignerBackup(TextRef target);

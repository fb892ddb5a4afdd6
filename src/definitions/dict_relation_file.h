// dict_relation_file.h - the dictionary save's half that keeps REL.DAT with its files.
//
// REL.DAT numbers the files its key and relation lines belong to by position. The loader records
// which REL.DAT it read and gives each file its number there (DictFileRec::relNumber); files
// inserted since have none, deleted ones leave a gap, and the save writes REL.DAT again to match.
#pragma once

#include <vector>

#include "definitions/definition_lines.h"
#include "kernel/text_ref.h"

// Starts writing `target` (a REL.DAT) with the lines of the REL.DAT the dictionary was read with,
// key and relation lines renumbered to their files' present numbers and those of deleted files
// dropped, other lines as they are. Writes nothing (`writing` false) when no REL.DAT was read, or
// when the numbering is unchanged and `target` is that same file. 0, or the failure (168 noted with
// the file and line for an include read in REL.DAT, whose numbering cannot be kept).
[[nodiscard]] ResultCode DictRelationWrite(DefinitionWriter& writer, TextRef target, bool& writing);

// After a successful save: every file's REL.DAT number becomes its present number, and a `written`
// `target` is now the dictionary's REL.DAT.
void DictRelationSaved(TextRef target, bool written);

// By REL.DAT number (index 0 unused), the present number of the file read with it; 0 for a file
// deleted since. What a save that writes REL.DAT renumbers by.
std::vector<uint16_t> DictRelationPresentNumbers();

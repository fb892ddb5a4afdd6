// dict_relation_file.h - the dictionary save's half that keeps REL.DAT with its files.
//
// REL.DAT numbers the files its key and relation lines belong to by position. The loader records
// which REL.DAT it read, keeps its lines and gives each file its number there
// (DictFileRec::relNumber, kept until the next load); files inserted since have none, deleted ones
// leave a gap, and the save writes REL.DAT again from the kept lines to match.
#pragma once

#include <vector>

#include "definitions/definition_lines.h"
#include "kernel/text_ref.h"

// Starts writing `target` (a REL.DAT) with the lines of the REL.DAT the dictionary was read with,
// as kept since the load: key and relation lines renumbered to their files' present numbers, and so
// are the files a relation text names by number; the lines of deleted files, and relations naming
// one, dropped; file and field lines dropped too (the dictionary save writes what they added into
// DICC.DAT); other lines as they are. Writes nothing (`writing` false) when no REL.DAT was read,
// or when `target` is the REL.DAT on disk, numbers every file as it is numbered now and holds no
// file or field line. 0, or the
// failure (168 noted with the file and line for an include read in REL.DAT, whose numbering cannot
// be kept).
[[nodiscard]] ResultCode DictRelationWrite(DefinitionWriter& writer, TextRef target, bool& writing);

// After a successful save: a `written` `target` is now the REL.DAT on disk, in the present
// numbering. The files keep their REL.DAT numbers, so undo steps taken before the save still name
// their lines.
void DictRelationSaved(TextRef target, bool written);

// By REL.DAT number (index 0 unused), the present number of the file read with it; 0 for a file
// deleted since. What a save that writes REL.DAT renumbers by.
std::vector<uint16_t> DictRelationPresentNumbers();

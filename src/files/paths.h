// paths.h - taking runtime paths apart, putting them together, and temporary file names.
//
// Runtime paths use the backslash as separator and may start with a drive ("C:"); a forward slash
// becomes a backslash whenever two paths are joined. Every function leaves its one result as the
// newest accumulator of the pool; a path argument carrying a code passes that code on.
#pragma once

#include "kernel/text_ref.h"

// Part bits of PathSplit.
namespace pathpart {
inline constexpr uint16_t kDrive = 1;
inline constexpr uint16_t kDirectory = 2;
inline constexpr uint16_t kName = 4;
inline constexpr uint16_t kExtension = 8;
inline constexpr uint16_t kFolder = kDrive | kDirectory;      // 3
inline constexpr uint16_t kNoExtension = kFolder | kName;     // 7
}  // namespace pathpart

// The chosen parts put back together. The first colon, last backslash and last dot are found
// outside quotes; a dot before the last backslash is no extension dot. Drive: up to the colon
// included. Directory: after the colon up to the last backslash (a root file has an empty one).
// Name: after a backslash unless the result so far is empty or ends in a colon. Extension: added
// with PathAddExt, so a lone extension comes without its dot.
TextRef PathSplit(TextRef path, uint16_t parts);

// Folder, one backslash, name (both through PathSlashes); concatenated as they are when the folder
// ends in a backslash, the name starts with one, or either is empty.
TextRef PathJoin(TextRef folder, TextRef name);

// name + "." + extension; the dot only when both are non-empty.
TextRef PathAddExt(TextRef name, TextRef extension);

// The relative path resolved against the base folder: each leading ".." step takes the base to its
// parent, the rest is joined to it and every "\.\" becomes "\".
TextRef PathResolve(TextRef base, TextRef relative);

// Every "/" replaced by "\".
TextRef PathSlashes(TextRef text);

// The extension of a data-file kind: item (kind & 0x7F) of ",FD,DIR,NDX,TMP,TXT" (1: none),
// in lower case when bit 0x80 is set.
TextRef DataFileExt(uint16_t kind);

// A file name with that extension and no folder, made of letters and digits, of which no file
// exists in the current folder.
TextRef TempName(TextRef extension);

// The TEMP folder (EnvVarGet) joined with a new name with that extension, of which no file exists
// there.
TextRef TempPath(TextRef extension);

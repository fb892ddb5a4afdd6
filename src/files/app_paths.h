// app_paths.h - the seven application folders by kind, and setting them up at start-up.
//
// The folders come from environment group 0: the command line (0,1), the application folder
// DOCPATH (0,5), the documents folder DATAPATH (0,6), the help folder HELPPATH (0,7) and the
// database list (0,11).
#pragma once

#include "kernel/text_ref.h"

// Kind k is the k-th name of this list.
inline constexpr TextRef kAppPathNames =
    "APPPATH_RUNPATH,APPPATH_DEFAULT,APPPATH_DATA,APPPATH_DOCS,APPPATH_HELP,APPPATH_BACKUP,APPPATH_BACKREL"_t;

namespace apppath {
inline constexpr uint16_t kRunPath = 1;  // folder of the executable (word 1 of the command line)
inline constexpr uint16_t kDefault = 2;  // the application folder (0,5), may be empty
inline constexpr uint16_t kData = 3;     // "..\data" from (0,5), or from kind 4 when kind 1 starts below "F"
inline constexpr uint16_t kDocs = 4;     // (0,6), or the working folder
inline constexpr uint16_t kHelp = 5;     // (0,7), or "Help" in (0,5)
inline constexpr uint16_t kBackup = 6;   // "Backups" in (0,6); the relative folder Backups when that is empty
inline constexpr uint16_t kBackRel = 7;  // working folder \ Backups \ host \ database name (of (0,11))
}  // namespace apppath

// AppPathInit flag bits.
namespace apppathinit {
inline constexpr uint16_t kFromRunPath = 1;  // (0,5) from kind 1 when empty; (0,7) set when empty
inline constexpr uint16_t kFromOption = 2;   // (0,5) from option DPATH, else "..\APPS" from the working folder; (0,7) always
inline constexpr uint16_t kCreateBackup = 8;  // make the backup folder when it is missing
inline constexpr uint16_t kDesigner = 13;     // what the main window asks for
}  // namespace apppathinit

// The folder of that kind, without a trailing backslash unless stored with one; the empty text for
// any other kind. A new accumulator.
TextRef AppPath(uint16_t kind);

// PathJoin of AppPath(kind) and the name.
TextRef AppPathJoin(TextRef name, uint16_t kind);

// Sets (0,5) and (0,7) as the flag bits ask and creates the backup folder. 0 or the first failure.
[[nodiscard]] ResultCode AppPathInit(uint16_t flags);

// folders.h - listing, finding and creating folders, file times, and the working folder.
//
// Names are runtime paths; they reach the system through the os layer, which finds files whose
// names differ in case only.
#pragma once

#include <cstdint>

#include "kernel/text_ref.h"
#include "os/os_files.h"

// The find record FileStat fills: attributes, creation, access and write times, size.
using FileFindRecord = OsFileInfo;

// Lists the entries matching a wildcard pattern (* and ?, without case; "." and ".." included).
// 0 with the names, each but the last followed by a NUL byte, left as the newest accumulator;
// 164 when nothing matches (nothing is left in the pool); the pool's code when the names do not fit.
[[nodiscard]] ResultCode FolderList(TextRef pattern);

// The name as given, else the first "folder\name" of the comma list of folders, for which an entry
// exists; the empty text when none does (no code). A folder in quotes is taken without them.
TextRef FileSearch(TextRef folders, TextRef name);

// A comma list holding the one folder: the folder in quotes when it holds a comma or a quote, so
// that the list is not cut inside its name; (null, 163) when it holds both quotes.
TextRef FolderListOf(TextRef folder);
// Folder `n` (1-based) of a comma list, without its quotes. A view.
TextRef FolderListItem(TextRef folders, uint16_t n);

// Makes the folder and any missing parents. 0 (also when it exists already), 0xFFFF when it cannot
// be made, 163 when the path has neither directory nor name (the error detail is then set to the
// path; LastError is not touched), or a parent's failure.
[[nodiscard]] ResultCode FolderCreate(TextRef path);

// 0 with the record filled (when `record` is not null), or 164 when the path names nothing.
[[nodiscard]] ResultCode FileStat(TextRef path, FileFindRecord* record);

// Which time FileTimeText reads, and in which form.
namespace filetime {
inline constexpr int kCreation = 0, kLastAccess = 1, kLastWrite = 2;
inline constexpr int kTimeOfDay = 0, kDate = 1;
}  // namespace filetime

// Local time of the file: form 0 the milliseconds since midnight, form 1 the date number
// year * 10000 + month * 100 + day. -1 when the file is missing or `which` is not 0 to 2.
int32_t FileTimeText(TextRef path, int which, int form);

// The working folder; the empty text when it cannot be read or the pool has less than 384 bytes.
TextRef CurrentFolder();

// Changes the working folder. 0, or 0xFFFF.
[[nodiscard]] ResultCode FolderChange(TextRef path);

// The drive named by the path's first character (A = 1). This system has one filesystem behind
// every drive letter, so a letter changes nothing: 0 for a letter, 0xFFFF otherwise.
[[nodiscard]] ResultCode DriveChange(TextRef path);

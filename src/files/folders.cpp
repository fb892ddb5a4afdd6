// folders.cpp - folder listing and creation, file times, and the working folder.
#include "files/folders.h"

#include <ctime>
#include <string>

#include "files/paths.h"
#include "kernel/error_detail.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "os/folder_scan.h"

namespace {

constexpr uint16_t kMaxPath = 384;

// True when the pattern matches at least one entry.
bool AnyEntry(TextRef pattern) {
  // Returning false stops the scan at the first entry; one is enough.
  return pattern.ok() && FolderScan(pattern.view(), [](std::string_view) { return false; }) > 0;
}

}  // namespace

ResultCode FolderList(TextRef pattern) {
  if (pattern.failed()) return pattern.code();
  std::string names;
  const int found = FolderScan(pattern.view(), [&names](std::string_view name) {
    names.append(name);
    names.push_back('\0');
    // Scanning goes on while the names fit; the 1 allows for the last NUL, which is removed below.
    return names.size() <= kMaxTextLength + 1;
  });
  // Must come before pop_back, which is undefined on an empty string.
  if (found == 0) return rc::kFileNotFound;
  names.pop_back();
  if (names.size() > kMaxTextLength) return rc::kStringTooLong;
  const TextRef kept = AcumPush(TextRef(names.data(), static_cast<uint16_t>(names.size())));
  return kept.failed() ? kept.code() : rc::kOk;
}

TextRef FileSearch(TextRef folders, TextRef name) {
  const uint16_t mark = AcumMark();
  if (AnyEntry(name)) return AcumKeep(mark, name);
  const uint16_t count = StrItemCount(folders, ',');
  for (uint16_t i = 1; i <= count; ++i) {
    const TextRef candidate = PathJoin(FolderListItem(folders, i), name);
    // AnyEntry takes wildcards, so the name may be a pattern; the answer is then the joined
    // pattern, not the entry it matched.
    if (AnyEntry(candidate)) return AcumKeep(mark, candidate);
  }
  return AcumKeep(mark, ""_t);
}

TextRef FolderListOf(TextRef folder) {
  if (folder.failed()) return folder;
  const bool cut = StrFindChar(folder, 0, ',', true) != kNone || StrFindChar(folder, 0, '\'', true) != kNone ||
                   StrFindChar(folder, 0, '"', true) != kNone;
  // C:\A,B is stored as "C:\A,B" in quotes, which FolderListItem reads back as one folder.
  return cut ? StrQuote(folder, '"') : AcumPush(folder);
}

TextRef FolderListItem(TextRef folders, uint16_t n) { return StrUnquote(StrItem(folders, ',', n)); }

ResultCode FolderCreate(TextRef path) {
  if (path.failed()) return path.code();
  PoolScope scope;
  // Also ends the recursion below, which shortens the path by one folder at a time.
  if (PathSplit(path, pathpart::kDirectory | pathpart::kName).len == 0) {
    ErrorDetail(0, path, false);
    ErrorDetailPathNote(path);
    return rc::kDataError;
  }
  // A folder holds the entry ".", so this finds folders and not a plain file of the same name.
  if (AnyEntry(StrConcat(path, "\\."_t))) return rc::kOk;
  if (OsMakeFolder(path.view())) return rc::kOk;
  // With only C:\A there, making C:\A\B\C fails at first; the nested call makes C:\A\B, and the
  // second attempt then succeeds.
  if (ResultCode parent = FolderCreate(PathSplit(path, pathpart::kFolder))) return parent;
  return OsMakeFolder(path.view()) ? rc::kOk : kNone;
}

ResultCode FileStat(TextRef path, FileFindRecord* record) {
  if (path.failed()) return path.code();
  FileFindRecord info;
  if (!OsFileStat(path.view(), info)) return rc::kFileNotFound;
  if (record) *record = info;
  return rc::kOk;
}

int32_t FileTimeText(TextRef path, int which, int form) {
  FileFindRecord info;
  if (which < filetime::kCreation || which > filetime::kLastWrite || FileStat(path, &info) != rc::kOk) return -1;
  const time_t when = which == filetime::kCreation ? info.created : which == filetime::kLastAccess ? info.accessed : info.written;
  std::tm local{};
  if (!::localtime_r(&when, &local)) return -1;
  // tm_year counts from 1900 and tm_mon from 0: 124, 2 and 5 give 20240305.
  if (form == filetime::kDate) return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
  // 13:45:10 gives 49510000. A whole day stays below 86.5 million, which fits int32_t.
  return local.tm_hour * 3600000 + local.tm_min * 60000 + local.tm_sec * 1000;
}

TextRef CurrentFolder() {
  const TextRef room = AcumRoom();
  std::string folder;
  // The size test keeps the cast to uint16_t below from cutting the length.
  if (room.failed() || room.len < kMaxPath || !OsCurrentFolder(folder) || folder.size() > kMaxTextLength)
    return AcumPush(""_t);
  return AcumPush(TextRef(folder.data(), static_cast<uint16_t>(folder.size())));
}

ResultCode FolderChange(TextRef path) {
  if (path.failed() || path.len == 0) return kNone;
  return OsChangeFolder(path.view()) ? rc::kOk : kNone;
}

ResultCode DriveChange(TextRef path) {
  if (path.failed() || path.len == 0) return kNone;
  // Clearing bit 0x20 turns "c" (0x63) into "C" (0x43); a digit such as "1" becomes 0x11 and fails
  // the range test.
  const char letter = static_cast<char>(path[0] & ~0x20);
  return letter >= 'A' && letter <= 'Z' ? rc::kOk : kNone;
}

// folder_scan.cpp - wildcard listing of a folder over opendir/readdir.
#include "os/folder_scan.h"

#include <dirent.h>
#include <sys/stat.h>

#include <string>

#include "os/case_lookup.h"
#include "os/name_match.h"
#include "os/native_path.h"

namespace {

// Splits a runtime pattern into its folder (with its separator or drive colon) and its last step.
void SplitPattern(std::string_view pattern, std::string_view& folder, std::string_view& last) {
  size_t cut = pattern.find_last_of("\\/");
  // "C:*.txt" has no separator, so the cut falls on the colon at 1: folder "C:", last step
  // "*.txt". A bare "*.txt" has no cut and leaves the folder empty.
  if (cut == std::string_view::npos) cut = HasDrive(pattern) ? 1 : std::string_view::npos;
  const size_t lastStart = cut == std::string_view::npos ? 0 : cut + 1;
  folder = pattern.substr(0, lastStart);
  last = pattern.substr(lastStart);
}

}  // namespace

int FolderScan(std::string_view runtimePattern, const std::function<bool(std::string_view name)>& visit) {
  std::string_view folder, last;
  SplitPattern(runtimePattern, folder, last);
  if (last.empty()) return 0;

  if (!HasWildcard(last)) {
    const std::string native = NativeFileName(runtimePattern);
    struct stat info;
    // lstat looks at the entry itself, so a link whose target is missing is still found.
    if (::lstat(native.c_str(), &info) != 0) return 0;
    const size_t slash = native.find_last_of('/');
    std::string name;
    // The name reported is taken from the resolved path, not from the caller's pattern.
    if (!RuntimePathExact(slash == std::string::npos ? native : native.substr(slash + 1), name)) return 0;
    visit(name);
    return 1;
  }

  const std::string nativeFolder = NativeFileName(folder);
  // An empty folder part means the working folder, which opendir needs spelled as ".".
  DIR* dir = ::opendir(nativeFolder.empty() ? "." : nativeFolder.c_str());
  if (!dir) return 0;
  int visited = 0;
  std::string name;
  while (const dirent* entry = ::readdir(dir)) {
    if (!RuntimePathExact(entry->d_name, name) || !WildcardMatch(last, name)) continue;
    // Counted before the visit, so the entry that stops the scan is included. The visitor's view
    // points into `name`, which the next entry overwrites.
    ++visited;
    if (!visit(name)) break;
  }
  ::closedir(dir);
  return visited;
}

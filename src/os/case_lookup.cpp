// case_lookup.cpp - step-by-step case-insensitive resolution of native paths.
#include "os/case_lookup.h"

#include <dirent.h>
#include <sys/stat.h>

#include "os/name_match.h"
#include "os/native_path.h"

namespace {

bool Exists(const std::string& nativePath) {
  struct stat info;
  return ::lstat(nativePath.c_str(), &info) == 0;
}

// The name of the entry of `folder` (native, "" for the working folder) that matches `step`
// without case, or "" when there is none.
std::string FindNoCase(const std::string& folder, std::string_view step) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return {};
  std::string wanted, name;
  std::string found;
  if (!RuntimePathExact(step, wanted)) {
    ::closedir(dir);
    return found;
  }
  while (const dirent* entry = ::readdir(dir)) {
    // A name the runtime cannot hold is never the one asked for.
    if (RuntimePathExact(entry->d_name, name) && NameEqualNoCase(name, wanted)) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace

std::string NativeCaseResolve(std::string_view nativePath) {
  std::string resolved(nativePath);
  if (nativePath.empty() || Exists(resolved)) return resolved;
  resolved.clear();
  size_t start = 0;
  while (start <= nativePath.size()) {
    size_t end = nativePath.find('/', start);
    if (end == std::string_view::npos) end = nativePath.size();
    const std::string_view step = nativePath.substr(start, end - start);
    const std::string folder = resolved;
    if (start > 0) resolved += '/';
    if (!step.empty() && step != "." && step != "..") {
      std::string candidate = resolved + std::string(step);
      if (!Exists(candidate)) {
        const std::string match = FindNoCase(folder.empty() && start > 0 ? "/" : folder, step);
        if (match.empty()) {
          resolved += nativePath.substr(start);
          return resolved;
        }
        candidate = resolved + match;
      }
      resolved = std::move(candidate);
    } else {
      resolved += step;
    }
    start = end + 1;
  }
  return resolved;
}

std::string NativeFileName(std::string_view runtimePath) { return NativeCaseResolve(NativePath(runtimePath)); }

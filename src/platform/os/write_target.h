// write_target.h - what writing a whole new content to a named file should do to it.
//
// A regular file (or a name not taken yet) is replaced through a temporary file, so a failed write
// leaves the old one. A device, a FIFO or a terminal cannot be replaced: renaming a regular file
// over it would destroy it, so such a file is written into directly.
#pragma once

#include <string>
#include <string_view>

struct OsWriteTarget {
  enum class Way {
    kReplace,  // replace `runtimePath` (symbolic links followed) through a temporary file
    kInPlace,  // write into the existing file as it is
    kRefuse,   // a folder, or a path that cannot be looked at: `error` says why
  };
  Way way = Way::kRefuse;
  std::string runtimePath;
  int error = 0;
};

OsWriteTarget OsWriteTargetOf(std::string_view runtimePath);

// For content written through file channels: makes an empty temporary file beside the target (same
// folder, resolved without case) and answers its runtime path; false (errno set) when it cannot.
[[nodiscard]] bool OsTempBeside(std::string_view runtimeTarget, std::string& runtimeTemp);
// Gives the finished temporary file the target's permissions (a new one keeps the umask's), syncs it
// and renames it over the target. On failure the temporary file is removed, the target stays as it
// was, and the answer is false (errno set).
[[nodiscard]] bool OsTempPlace(std::string_view runtimeTemp, std::string_view runtimeTarget);

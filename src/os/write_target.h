// write_target.h - what writing a whole new content to a named file should do to it: the one rule
// every save and every output follows.
//
// A symbolic link is written through: the file it leads to is replaced in its own folder, and a
// link to nothing makes that file. A regular file (or a name not taken yet) is replaced through a
// temporary file, so a failed write leaves the old one; a read-only one is refused even when its
// folder can be written, unless its owner asked for it (OsWriteForceOwned). A device, a FIFO or a terminal cannot be replaced: renaming a regular file
// over it would destroy it, so such a file is written into directly, and nothing in /dev or /proc
// is ever renamed over or made.
#pragma once

#include <string>
#include <string_view>

struct OsWriteTarget {
  enum class Way {
    kReplace,  // replace `runtimePath` (where the links lead) through a temporary file
    kInPlace,  // write into the existing file as it is
    kRefuse,   // a folder, a read-only file, a link loop, a name in /dev: `error` says why
  };
  Way way = Way::kRefuse;
  std::string runtimePath;
  int error = 0;
};

OsWriteTarget OsWriteTargetOf(std::string_view runtimePath);

// Whether a read-only regular file that the running user owns is replaced all the same (keeping its
// permissions), as an editor's forced write replaces it: off until a program turns it on for a
// user who asked. A file of another user stays refused.
void OsWriteForceOwned(bool force);

// Opens a kInPlace target for writing: never created, never waiting for a FIFO's reader (no reader
// is ENXIO), a regular file emptied. The descriptor, or -1 with errno set.
[[nodiscard]] int OsOpenInPlace(std::string_view runtimePath);

// For content written through file channels: makes an empty temporary file beside the target (same
// folder, resolved without case) and answers its runtime path; false (errno set) when it cannot.
[[nodiscard]] bool OsTempBeside(std::string_view runtimeTarget, std::string& runtimeTemp);
// Gives the finished temporary file the target's permissions (a new one keeps the umask's), syncs it
// and renames it over the target. On failure the temporary file is removed, the target stays as it
// was, and the answer is false (errno set).
[[nodiscard]] bool OsTempPlace(std::string_view runtimeTemp, std::string_view runtimeTarget);

// file_replace.cpp - temporary file beside the target, then an atomic rename.
#include "platform/os/file_replace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/os/case_lookup.h"

namespace {

// The permissions a new file gets from the process's umask.
mode_t DefaultFileMode() {
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0666 &
  // ~022 = 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

OsReplacement OsReplaceBegin(std::string_view runtimeTarget) {
  OsReplacement replacement;
  replacement.nativeTarget = NativeFileName(runtimeTarget);
  const size_t slash = replacement.nativeTarget.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : replacement.nativeTarget.substr(0, slash + 1);
  // mkstemp writes the name it made over the X's, so the pattern then holds the real path. The
  // folder is the target's own because rename cannot cross file systems.
  std::string pattern = folder + ".kestrion-XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return replacement;
  replacement.stream = ::fdopen(fd, "wb");
  if (!replacement.stream) {
    ::close(fd);
    ::unlink(pattern.c_str());
    return replacement;
  }
  replacement.nativeTemp = pattern;
  return replacement;
}

bool OsReplaceCommit(OsReplacement& replacement) {
  if (!replacement.stream) return false;
  FILE* stream = replacement.stream;
  // Cleared first, so a second commit or a later abandon of the same replacement does nothing.
  replacement.stream = nullptr;
  struct stat old;
  const mode_t mode = ::stat(replacement.nativeTarget.c_str(), &old) == 0 ? (old.st_mode & 07777) : DefaultFileMode();
  // mkstemp makes the file readable by its owner alone, hence fchmod. The flush must precede
  // fsync, which only sees bytes already handed to the system.
  bool written = std::fflush(stream) == 0 && !std::ferror(stream) && ::fchmod(::fileno(stream), mode) == 0 &&
                 ::fsync(::fileno(stream)) == 0;
  // fclose stands first in the condition so that the stream is closed even when an earlier step
  // failed.
  written = std::fclose(stream) == 0 && written;
  if (written && ::rename(replacement.nativeTemp.c_str(), replacement.nativeTarget.c_str()) == 0) return true;
  ::unlink(replacement.nativeTemp.c_str());
  return false;
}

void OsReplaceAbandon(OsReplacement& replacement) {
  if (!replacement.stream) return;
  std::fclose(replacement.stream);
  replacement.stream = nullptr;
  ::unlink(replacement.nativeTemp.c_str());
}

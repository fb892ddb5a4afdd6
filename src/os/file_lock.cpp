// file_lock.cpp - flock on the file, taken again when the name meanwhile leads to a new file.
#include "os/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "os/case_lookup.h"
#include "os/native_path.h"

namespace {

// Opened to be locked only: never waiting for a FIFO, never made.
int OpenToLock(const std::string& native) { return ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }

}  // namespace

OsFileLock::OsFileLock(std::string_view runtimePath) {
  const std::string native = NativeFileName(runtimePath);
  for (;;) {
    int fd = OpenToLock(native);
    const bool onFolder = fd < 0 && errno == ENOENT;
    if (onFolder) {
      const std::string folder = NativeFolderOf(native);
      fd = OpenToLock(folder.empty() ? "." : folder);
    }
    if (fd < 0) return;
    int locked;
    while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    struct stat lockedFile, named;
    const bool current = locked == 0 && ::fstat(fd, &lockedFile) == 0 &&
                         (onFolder ? ::stat(native.c_str(), &named) != 0 && errno == ENOENT
                                   : ::stat(native.c_str(), &named) == 0 && named.st_dev == lockedFile.st_dev &&
                                         named.st_ino == lockedFile.st_ino);
    if (current) {
      fd_ = fd;
      return;
    }
    const int error = errno;
    ::close(fd);
    if (locked != 0) {
      errno = error;
      return;
    }
    // Replaced (or made) while waiting: the lock belongs to the file the name leads to now.
  }
}

OsFileLock::~OsFileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

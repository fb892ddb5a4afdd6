// write_target.cpp - the kind of an output file, from stat.
#include "platform/os/write_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/os/case_lookup.h"
#include "platform/os/native_path.h"

namespace {

// Names tried for a temporary file before giving up (others may be taken by runs in parallel).
constexpr int kTempAttempts = 100;

}  // namespace

OsWriteTarget OsWriteTargetOf(std::string_view runtimePath) {
  OsWriteTarget target;
  const std::string native = NativeFileName(runtimePath);
  struct stat info;
  if (::stat(native.c_str(), &info) != 0) {
    // Not there yet (or a link to nothing): the file is made by the replacement.
    target.error = errno;
    if (errno != ENOENT) return target;
    target.way = OsWriteTarget::Way::kReplace;
    target.runtimePath = runtimePath;
    return target;
  }
  if (S_ISDIR(info.st_mode)) {
    target.error = EISDIR;
    return target;
  }
  if (!S_ISREG(info.st_mode)) {
    target.way = OsWriteTarget::Way::kInPlace;
    target.runtimePath = runtimePath;
    return target;
  }
  // A link to a regular file: the file it leads to is replaced and the link stays. A link into
  // the process's open files (/dev/stdout and the like) is an open stream: written into.
  char resolved[PATH_MAX];
  struct stat link;
  if (::lstat(native.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    const ssize_t length = ::readlink(native.c_str(), resolved, sizeof resolved - 1);
    const std::string_view leadsTo(resolved, length > 0 ? static_cast<size_t>(length) : 0);
    if (leadsTo.starts_with("/proc/") || leadsTo.starts_with("/dev/fd/")) {
      target.way = OsWriteTarget::Way::kInPlace;
      target.runtimePath = runtimePath;
      return target;
    }
    if (!::realpath(native.c_str(), resolved)) {
      target.error = errno;
      return target;
    }
    if (!RuntimePathExact(resolved, target.runtimePath)) {
      target.error = EILSEQ;
      return target;
    }
  } else {
    target.runtimePath = runtimePath;
  }
  target.way = OsWriteTarget::Way::kReplace;
  return target;
}

bool OsTempBeside(std::string_view runtimeTarget, std::string& runtimeTemp) {
  const std::string nativeTarget = NativeFileName(runtimeTarget);
  const size_t slash = nativeTarget.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : nativeTarget.substr(0, slash + 1);
  // Made with fopen's exclusive mode, so that the new file gets the permissions the umask gives.
  static unsigned serial = 0;
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    const std::string name = ".kestrion-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
    FILE* made = std::fopen((folder + name).c_str(), "wbx");
    if (!made) {
      if (errno == EEXIST) continue;
      return false;
    }
    std::fclose(made);
    // The runtime folder as written, then the temporary name (plain ASCII, held as it is).
    const size_t runtimeCut = runtimeTarget.find_last_of("\\/");
    runtimeTemp.assign(runtimeCut == std::string_view::npos ? std::string_view() : runtimeTarget.substr(0, runtimeCut + 1));
    runtimeTemp += name;
    return true;
  }
  errno = EEXIST;
  return false;
}

bool OsTempPlace(std::string_view runtimeTemp, std::string_view runtimeTarget) {
  const std::string nativeTemp = NativeFileName(runtimeTemp);
  const std::string nativeTarget = NativeFileName(runtimeTarget);
  struct stat old;
  const bool replacing = ::stat(nativeTarget.c_str(), &old) == 0;
  const int fd = ::open(nativeTemp.c_str(), O_RDWR);
  bool placed = fd >= 0 && (!replacing || ::fchmod(fd, old.st_mode & 07777) == 0) && ::fsync(fd) == 0;
  if (fd >= 0) placed = ::close(fd) == 0 && placed;
  placed = placed && ::rename(nativeTemp.c_str(), nativeTarget.c_str()) == 0;
  if (!placed) {
    const int error = errno;
    ::unlink(nativeTemp.c_str());
    errno = error;
  }
  return placed;
}


// write_target.cpp - the kind of an output file, from stat.
#include "os/write_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "os/case_lookup.h"
#include "os/native_path.h"

namespace {

// Names tried for a temporary file before giving up (others may be taken by runs in parallel).
constexpr int kTempAttempts = 100;
// Links followed before a chain counts as a loop (the system's own limit).
constexpr int kMaxLinkHops = 40;
// Any write permission bit: a file with none is read-only even to a user the system lets write.
constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

// Set by OsWriteForceOwned.
bool gForceOwned = false;

bool InSystemTree(std::string_view nativePath) {
  return nativePath.starts_with("/dev/") || nativePath.starts_with("/proc/");
}

// The process's own links (/proc/self/fd/1, /dev/fd/1 and the like) lead to open files, not to
// names: they are looked at with stat, never followed by hand.
bool OpenFileLink(std::string_view nativePath) {
  return nativePath.starts_with("/proc/") || nativePath.starts_with("/dev/fd/");
}

// The path a chain of symbolic links leads to (the path itself when it is no link), followed to a
// name that is no link, whether it exists or not. False (errno set) for a loop or a name that
// cannot be looked at.
bool LinkEnd(std::string native, std::string& end) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    if (OpenFileLink(native)) break;
    struct stat link;
    if (::lstat(native.c_str(), &link) != 0) {
      if (errno != ENOENT) return false;
      end = native;
      return true;
    }
    if (!S_ISLNK(link.st_mode)) {
      end = native;
      return true;
    }
    char leadsTo[PATH_MAX];
    const ssize_t length = ::readlink(native.c_str(), leadsTo, sizeof leadsTo - 1);
    if (length <= 0) return false;
    const std::string next(leadsTo, static_cast<size_t>(length));
    const size_t slash = native.find_last_of('/');
    native = next[0] == '/' || slash == std::string::npos ? next : native.substr(0, slash + 1) + next;
  }
  if (!OpenFileLink(native)) {
    errno = ELOOP;
    return false;
  }
  end = native;
  return true;
}

OsWriteTarget Refused(int error) {
  OsWriteTarget target;
  target.error = error;
  return target;
}

}  // namespace

OsWriteTarget OsWriteTargetOf(std::string_view runtimePath) {
  std::string end;
  if (!LinkEnd(NativeFileName(runtimePath), end)) return Refused(errno);
  OsWriteTarget target;
  struct stat info;
  if (::stat(end.c_str(), &info) != 0) {
    if (errno != ENOENT) return Refused(errno);
    // Nothing there yet (a new name, or a link to nothing): the file is made where the name or
    // the link leads; never in the system's device and process trees.
    if (InSystemTree(end) || InSystemTree(NativeFileName(runtimePath))) return Refused(ENOENT);
  } else if (S_ISDIR(info.st_mode)) {
    return Refused(EISDIR);
  } else if (!S_ISREG(info.st_mode) || InSystemTree(end)) {
    // A device, FIFO or socket cannot be replaced by a regular file: it is written into as it is.
    target.way = OsWriteTarget::Way::kInPlace;
    target.runtimePath = runtimePath;
    return target;
  } else if ((info.st_mode & kAnyWriteBit) == 0 || ::access(end.c_str(), W_OK) != 0) {
    // A read-only file is not replaced just because its folder can be written, unless its owner,
    // who could make it writable, asked for that.
    if (!gForceOwned || info.st_uid != ::geteuid()) return Refused(EACCES);
  }
  if (!RuntimePathExact(end, target.runtimePath)) return Refused(EILSEQ);
  target.way = OsWriteTarget::Way::kReplace;
  return target;
}

void OsWriteForceOwned(bool force) { gForceOwned = force; }

int OsOpenInPlace(std::string_view runtimePath) {
  // Never created, and never waiting for a FIFO's reader; blocking writes once it is open.
  const int fd = ::open(NativeFileName(runtimePath).c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fd;
  struct stat info;
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode) ||
      (S_ISREG(info.st_mode) && ::ftruncate(fd, 0) != 0) || ::fcntl(fd, F_SETFL, 0) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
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


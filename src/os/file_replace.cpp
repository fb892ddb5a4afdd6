// file_replace.cpp - temporary file beside the target, then an atomic rename and a synced folder.
#include "os/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "os/case_lookup.h"
#include "os/native_path.h"
#include "os/write_target.h"

namespace {

// The permissions a new file gets from the process's umask.
mode_t DefaultFileMode() {
  // The mask can only be read by setting it, so it is set to 0 for a moment and put straight back.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // With a mask of 022 this gives 0666 & ~022 = 0644.
  return 0666 & ~mask;
}

}  // namespace

// Emptying the source's stream is what disarms it: its destructor then finds nothing to abandon,
// and the temporary file has one owner.
OsReplacement::OsReplacement(OsReplacement&& other) noexcept
    : stream_(std::exchange(other.stream_, nullptr)),
      inPlace_(other.inPlace_),
      nativeTemp_(std::move(other.nativeTemp_)),
      nativeTarget_(std::move(other.nativeTarget_)) {}

OsReplacement& OsReplacement::operator=(OsReplacement&& other) noexcept {
  // Without this check a self-move would abandon the very replacement it is meant to keep.
  if (this != &other) {
    // A replacement still pending here is closed and its temporary file removed before the fields
    // that name it are overwritten.
    OsReplaceAbandon(*this);
    stream_ = std::exchange(other.stream_, nullptr);
    inPlace_ = other.inPlace_;
    nativeTemp_ = std::move(other.nativeTemp_);
    nativeTarget_ = std::move(other.nativeTarget_);
  }
  return *this;
}

OsReplacement::~OsReplacement() { OsReplaceAbandon(*this); }

OsReplacement OsReplaceBegin(std::string_view runtimeTarget) {
  OsReplacement replacement;
  const OsWriteTarget target = OsWriteTargetOf(runtimeTarget);
  if (target.way == OsWriteTarget::Way::kRefuse) {
    // No system call has failed at this point, so errno is filled from the target's own verdict.
    errno = target.error;
    return replacement;
  }
  if (target.way == OsWriteTarget::Way::kInPlace) {
    const int fd = OsOpenInPlace(target.runtimePath);
    if (fd < 0) return replacement;
    replacement.stream_ = ::fdopen(fd, "wb");
    if (!replacement.stream_) ::close(fd);
    replacement.inPlace_ = true;
    return replacement;
  }
  replacement.nativeTarget_ = NativeFileName(target.runtimePath);
  // The temporary file shares the target's folder because rename cannot cross filesystems. For a
  // bare name the folder is "" and the pattern is relative to the working folder. mkstemp writes
  // the chosen name over the X's, hence the mutable string.
  std::string pattern = NativeFolderOf(replacement.nativeTarget_) + ".kestrion-XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return replacement;
  replacement.stream_ = ::fdopen(fd, "wb");
  if (!replacement.stream_) {
    ::close(fd);
    ::unlink(pattern.c_str());
    return replacement;
  }
  replacement.nativeTemp_ = pattern;
  return replacement;
}

bool OsReplaceCommit(OsReplacement& replacement) {
  if (!replacement.stream_) return false;
  // Taking the stream out first settles the replacement on every path below: a later abandon, or
  // the destructor, sees null and does nothing.
  FILE* stream = std::exchange(replacement.stream_, nullptr);
  if (replacement.inPlace_) {
    const bool written = std::fflush(stream) == 0 && !std::ferror(stream);
    // fclose stands first so that the stream is closed even when the flush has failed.
    return std::fclose(stream) == 0 && written;
  }
  struct stat old;
  // mkstemp makes its file readable and writable by the owner alone, so the mode must be set: the
  // old target's twelve permission bits, or the umask default when there is no target to stat.
  const mode_t mode = ::stat(replacement.nativeTarget_.c_str(), &old) == 0 ? (old.st_mode & 07777) : DefaultFileMode();
  // The order matters: fflush hands the buffered bytes to the system before fsync puts them on
  // disk, and both come before the rename, so the name never leads to content that is still
  // unwritten.
  bool written = std::fflush(stream) == 0 && !std::ferror(stream) && ::fchmod(::fileno(stream), mode) == 0 &&
                 ::fsync(::fileno(stream)) == 0;
  written = std::fclose(stream) == 0 && written;
  if (!written || ::rename(replacement.nativeTemp_.c_str(), replacement.nativeTarget_.c_str()) != 0) {
    ::unlink(replacement.nativeTemp_.c_str());
    return false;
  }
  const std::string folder = NativeFolderOf(replacement.nativeTarget_);
  return OsSyncFolder(folder.empty() ? "." : folder);
}

void OsReplaceAbandon(OsReplacement& replacement) {
  if (!replacement.stream_) return;
  std::fclose(std::exchange(replacement.stream_, nullptr));
  // In place, the stream was the target itself, so there is no temporary file to unlink.
  if (!replacement.inPlace_) ::unlink(replacement.nativeTemp_.c_str());
}

bool OsSyncFolder(const std::string& nativeFolder) {
  const int fd = ::open(nativeFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
  ::close(fd);
  return synced;
}

// os_files.cpp - POSIX file and folder calls behind runtime paths.
#include "os/os_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include "os/case_lookup.h"
#include "os/native_path.h"

// Carries file and folder requests to POSIX calls: NativeFileName resolves the runtime path, the
// call runs on the result, and failure comes back as null, false or -1. Folders handed back go
// through RuntimePathExact, so one that Windows-1252 cannot hold fails the call. Nothing is stored
// here between calls, but OsChangeFolder moves the working folder of the whole process, which
// OsCurrentFolder then reports.
FILE* OsOpenStream(std::string_view runtimePath, const char* mode) {
  const std::string native = NativeFileName(runtimePath);
  // Every other mode, "r+" included, goes to fopen without the regular-file check below.
  if (std::string_view(mode) != "r" && std::string_view(mode) != "rb") return std::fopen(native.c_str(), mode);
  // Read only: a FIFO must not block the open and a device must not feed bytes without end, so the
  // file is opened without waiting and taken only when it is a regular file.
  const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  int refused = 0;
  // O_NONBLOCK was wanted for the open alone; setting the flags to 0 clears it so that later reads
  // behave normally.
  if (::fstat(fd, &info) != 0 || ::fcntl(fd, F_SETFL, 0) != 0) refused = errno;
  else if (S_ISDIR(info.st_mode)) refused = EISDIR;
  else if (!S_ISREG(info.st_mode)) refused = kOsNotRegularFile;
  FILE* stream = refused ? nullptr : ::fdopen(fd, "rb");
  if (!stream) {
    if (!refused) refused = errno;
    ::close(fd);
    // close may change errno, so the reason is kept in `refused` and put back last.
    errno = refused;
  }
  return stream;
}

int64_t OsStreamLength(FILE* stream) {
  // Asking the descriptor leaves the stream's position alone, which seeking to the end would not.
  struct stat info;
  if (::fstat(::fileno(stream), &info) != 0) return -1;
  return info.st_size;
}

// std::remove also deletes a folder, provided it is empty.
bool OsRemoveFile(std::string_view runtimePath) { return std::remove(NativeFileName(runtimePath).c_str()) == 0; }

bool OsRenameFile(std::string_view oldRuntimePath, std::string_view newRuntimePath) {
  return std::rename(NativeFileName(oldRuntimePath).c_str(), NativeFileName(newRuntimePath).c_str()) == 0;
}

// The umask narrows 0777: with 022 the folder gets 0755.
bool OsMakeFolder(std::string_view runtimePath) { return ::mkdir(NativeFileName(runtimePath).c_str(), 0777) == 0; }

bool OsChangeFolder(std::string_view runtimePath) { return ::chdir(NativeFileName(runtimePath).c_str()) == 0; }

bool OsCurrentFolder(std::string& runtimeFolder) {
  char buffer[PATH_MAX];
  if (!::getcwd(buffer, sizeof buffer)) return false;
  return RuntimePathExact(buffer, runtimeFolder);
}

bool OsProgramFolder(std::string& runtimeFolder) {
  char buffer[PATH_MAX];
  // readlink adds no closing null, so the returned length alone bounds the text.
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return false;
  const std::string program(buffer, static_cast<size_t>(length));
  const size_t slash = program.find_last_of('/');
  // "/usr/bin/app" gives "/usr/bin"; for a program directly in the root the cut would leave "", so
  // "/" is given instead.
  return RuntimePathExact(slash == 0 ? "/" : program.substr(0, slash), runtimeFolder);
}

bool OsFileStat(std::string_view runtimePath, OsFileInfo& info) {
  const std::string native = NativeFileName(runtimePath);
  struct statx sx;
  // statx is used because plain stat carries no birth time. With flags 0 it follows links, so the
  // target is described.
  if (::statx(AT_FDCWD, native.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return false;
  info = OsFileInfo{};
  if (S_ISDIR(sx.stx_mode)) info.attributes |= OsFileInfo::kFolder;
  else info.attributes |= OsFileInfo::kArchive;
  // access asks whether this process may write, so a file on a read-only filesystem also counts,
  // whatever its mode bits say.
  if (::access(native.c_str(), W_OK) != 0) info.attributes |= OsFileInfo::kReadOnly;
  const size_t slash = native.find_last_of('/');
  const std::string_view name = slash == std::string::npos ? std::string_view(native) : std::string_view(native).substr(slash + 1);
  // ".profile" is hidden, but "." and ".." are folder references, not dot files.
  if (name.size() > 1 && name[0] == '.' && name != "..") info.attributes |= OsFileInfo::kHidden;
  // The returned mask tells whether a birth time was really filled in.
  info.created = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_ctime.tv_sec;
  info.accessed = sx.stx_atime.tv_sec;
  info.written = sx.stx_mtime.tv_sec;
  info.size = sx.stx_size;
  return true;
}

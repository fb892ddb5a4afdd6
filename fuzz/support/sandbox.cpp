// sandbox.cpp - the wrappers of the diverted file and program calls, and the scratch folder.
#include "support/sandbox.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

extern "C" {
FILE* __real_fopen(const char* path, const char* mode);
int __real_open(const char* path, int flags, ...);
ssize_t __real_readlink(const char* path, char* buffer, size_t size);
int __real_remove(const char* path);
int __real_rename(const char* from, const char* to);
int __real_unlink(const char* path);
int __real_mkdir(const char* path, mode_t mode);
int __real_chdir(const char* path);
int __real_mkstemp(char* pattern);
DIR* __real_opendir(const char* path);
int __real_stat(const char* path, struct stat* info);
int __real_lstat(const char* path, struct stat* info);
int __real_statx(int folder, const char* path, int flags, unsigned int mask, struct statx* info);
int __real_access(const char* path, int mode);
}

namespace {

bool sandboxActive = false;

// The scratch folder's path, removed with the folder when the process ends normally.
struct Scratch {
  std::string path;
  ~Scratch() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

std::string& ScratchPath() {
  static Scratch scratch;
  return scratch.path;
}

// The findings folder named by KESTRION_FUZZ_FINDINGS, where libFuzzer writes a crashing input
// while the sandbox is still active; empty when none is named.
const std::string& FindingsPath() {
  static const std::string path = [] {
    const char* named = std::getenv("KESTRION_FUZZ_FINDINGS");
    char resolved[PATH_MAX];
    return named && *named && ::realpath(named, resolved) ? std::string(resolved) : std::string();
  }();
  return path;
}

// Whether the path, taken from the current folder and with "." and ".." resolved by name, lies in
// the scratch folder or the findings folder. Nothing inside can be a symbolic link: the runtime
// makes none.
bool Inside(const char* path) {
  if (!path) return false;
  std::string full = path;
  if (full.empty() || full[0] != '/') {
    char current[PATH_MAX];
    if (!::getcwd(current, sizeof current)) return false;
    full = std::string(current) + "/" + full;
  }
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= full.size()) {
    size_t end = full.find('/', start);
    if (end == std::string::npos) end = full.size();
    const std::string part = full.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string normal;
  for (const std::string& part : parts) normal += "/" + part;
  for (const std::string& root : {ScratchPath(), FindingsPath()}) {
    if (!root.empty() && (normal == root || normal.compare(0, root.size() + 1, root + "/") == 0)) return true;
  }
  return false;
}

// False (errno EACCES) when the sandbox is active and a path lies outside it.
bool Allowed(const char* path, const char* second = "") {
  if (!sandboxActive || (Inside(path) && Inside(second))) return true;
  errno = EACCES;
  return false;
}

}  // namespace

const std::string& SandboxFolder() {
  FindingsPath();  // read before any input can change the environment
  std::string& path = ScratchPath();
  if (path.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kestrion-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
      std::perror("kestrion fuzz: scratch folder");
      std::abort();
    }
    char resolved[PATH_MAX];
    path = ::realpath(pattern.c_str(), resolved) ? resolved : pattern;
  }
  return path;
}

void SandboxActivate(bool active) {
  static std::string outside;  // the current folder outside inputs, where libFuzzer keeps its files
  if (active == sandboxActive) return;
  if (active) {
    char current[PATH_MAX];
    outside = ::getcwd(current, sizeof current) ? current : "/";
    __real_chdir(SandboxFolder().c_str());
  } else {
    __real_chdir(outside.c_str());
  }
  sandboxActive = active;
}

void SandboxEmpty() {
  const std::string& root = SandboxFolder();
  if (sandboxActive) __real_chdir(root.c_str());
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(root, ignored))
    std::filesystem::remove_all(entry.path(), ignored);
}

extern "C" {

FILE* __wrap_fopen(const char* path, const char* mode) {
  return Allowed(path) ? __real_fopen(path, mode) : nullptr;
}
int __wrap_open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list more;
    va_start(more, flags);
    mode = static_cast<mode_t>(va_arg(more, int));
    va_end(more);
  }
  return Allowed(path) ? __real_open(path, flags, mode) : -1;
}
ssize_t __wrap_readlink(const char* path, char* buffer, size_t size) {
  return Allowed(path) ? __real_readlink(path, buffer, size) : -1;
}
int __wrap_remove(const char* path) { return Allowed(path) ? __real_remove(path) : -1; }
int __wrap_rename(const char* from, const char* to) { return Allowed(from, to) ? __real_rename(from, to) : -1; }
int __wrap_unlink(const char* path) { return Allowed(path) ? __real_unlink(path) : -1; }
int __wrap_mkdir(const char* path, mode_t mode) { return Allowed(path) ? __real_mkdir(path, mode) : -1; }
int __wrap_chdir(const char* path) { return Allowed(path) ? __real_chdir(path) : -1; }
int __wrap_mkstemp(char* pattern) { return Allowed(pattern) ? __real_mkstemp(pattern) : -1; }
DIR* __wrap_opendir(const char* path) { return Allowed(path) ? __real_opendir(path) : nullptr; }
int __wrap_stat(const char* path, struct stat* info) { return Allowed(path) ? __real_stat(path, info) : -1; }
int __wrap_lstat(const char* path, struct stat* info) { return Allowed(path) ? __real_lstat(path, info) : -1; }
int __wrap_statx(int folder, const char* path, int flags, unsigned int mask, struct statx* info) {
  if (sandboxActive && folder != AT_FDCWD) {
    errno = EACCES;
    return -1;
  }
  return Allowed(path) ? __real_statx(folder, path, flags, mask, info) : -1;
}
int __wrap_access(const char* path, int mode) { return Allowed(path) ? __real_access(path, mode) : -1; }

// No program is ever started from a fuzz input, nor outside one.
int __wrap_posix_spawn(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                       char* const[], char* const[]) {
  return EACCES;
}
int __wrap_posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                        char* const[], char* const[]) {
  return EACCES;
}

}  // extern "C"

// os_files.h - the file and folder system calls, taking runtime paths.
//
// Each call converts its runtime path to the native form and resolves it without case (see
// case_lookup.h) before it reaches the system.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

// fopen of the resolved path with a C stream mode; null on failure (errno set). A file opened only to
// be read ("r", "rb") must be a regular file: a folder is EISDIR, a FIFO, device or socket is
// kOsNotRegularFile, and the open never waits for a FIFO's writer.
FILE* OsOpenStream(std::string_view runtimePath, const char* mode);
// The errno of a read open refused because the file is no regular file.
inline constexpr int kOsNotRegularFile = ENODEV;
// The length of an open stream's file as the system sees it (flush pending writes first); -1 when
// it cannot be read.
int64_t OsStreamLength(FILE* stream);

// Each answers true on success.
bool OsRemoveFile(std::string_view runtimePath);
bool OsRenameFile(std::string_view oldRuntimePath, std::string_view newRuntimePath);
bool OsMakeFolder(std::string_view runtimePath);
bool OsChangeFolder(std::string_view runtimePath);
// The working folder in runtime form; false when it cannot be read or its path holds a character
// that Windows-1252 cannot hold.
bool OsCurrentFolder(std::string& runtimeFolder);
// The folder of the running program in runtime form; false as OsCurrentFolder.
bool OsProgramFolder(std::string& runtimeFolder);

// What the system knows of a file or folder. Attribute bits as on Windows.
struct OsFileInfo {
  static constexpr uint32_t kReadOnly = 0x01;
  static constexpr uint32_t kHidden = 0x02;
  static constexpr uint32_t kFolder = 0x10;
  static constexpr uint32_t kArchive = 0x20;
  uint32_t attributes = 0;
  time_t created = 0;  // the birth time where the filesystem records one, else the last change
  time_t accessed = 0;
  time_t written = 0;
  uint64_t size = 0;
};
// False when the path names nothing.
bool OsFileStat(std::string_view runtimePath, OsFileInfo& info);

// file_replace.h - replacing a file as a whole without ever leaving a partial one in its place.
//
// The new content goes to a temporary file in the target's folder; only when every byte of it is
// on disk is it renamed over the target, which the system does in one step, and the folder is then
// synced so that the rename itself survives a crash. Which file is replaced, and whether it is
// written into instead (a device, a FIFO) or refused, follows write_target.h. A replacement is an object that owns its
// temporary file: one that goes out of scope without being committed is abandoned.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

class OsReplacement;

// Creates the temporary file beside the target (where its links lead, resolved without case), or
// opens a device or FIFO to be written into. No stream (errno set) when the target is refused.
[[nodiscard]] OsReplacement OsReplaceBegin(std::string_view runtimeTarget);
// Flushes, syncs and closes the temporary file, gives it the target's permissions, renames it over
// the target and syncs the folder. On a failure before the rename the temporary file is removed,
// the target stays as it was, and the answer is false; a folder that cannot be synced after the
// rename also answers false (the new content is in place but may not survive a crash).
[[nodiscard]] bool OsReplaceCommit(OsReplacement& replacement);
// Closes and removes the temporary file; the target is untouched. Nothing for a replacement that
// is already committed or abandoned.
void OsReplaceAbandon(OsReplacement& replacement);

// A replacement in progress (move-only).
class OsReplacement {
 public:
  OsReplacement() = default;
  OsReplacement(OsReplacement&& other) noexcept;
  OsReplacement& operator=(OsReplacement&& other) noexcept;
  OsReplacement(const OsReplacement&) = delete;
  OsReplacement& operator=(const OsReplacement&) = delete;
  // Abandons the replacement unless it was committed.
  ~OsReplacement();

  // Where the new content goes; null when the temporary file could not be made, and once the
  // replacement is committed or abandoned.
  FILE* stream() const { return stream_; }

 private:
  friend OsReplacement OsReplaceBegin(std::string_view runtimeTarget);
  friend bool OsReplaceCommit(OsReplacement& replacement);
  friend void OsReplaceAbandon(OsReplacement& replacement);

  FILE* stream_ = nullptr;
  bool inPlace_ = false;  // written into the target itself: nothing to rename or remove
  std::string nativeTemp_;
  std::string nativeTarget_;
};

// Syncs a folder's entries (renames, new and removed names) to disk. False when the folder cannot
// be opened or synced; a filesystem that cannot sync folders at all counts as synced.
[[nodiscard]] bool OsSyncFolder(const std::string& nativeFolder);

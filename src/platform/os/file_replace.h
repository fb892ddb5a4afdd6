// file_replace.h - replacing a file as a whole without ever leaving a partial one in its place.
//
// The new content goes to a temporary file in the target's folder; only when every byte of it is
// on disk is it renamed over the target, which the system does in one step.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

struct OsReplacement {
  FILE* stream = nullptr;  // write the new content here; null when the temporary file could not be made
  std::string nativeTemp;
  std::string nativeTarget;
};

// Creates the temporary file beside the target (same folder, resolved without case).
OsReplacement OsReplaceBegin(std::string_view runtimeTarget);
// Flushes, syncs and closes the temporary file, gives it the target's permissions and renames it over
// the target. On any failure the temporary file is removed, the target stays as it was, and the
// answer is false.
bool OsReplaceCommit(OsReplacement& replacement);
// Closes and removes the temporary file; the target is untouched.
void OsReplaceAbandon(OsReplacement& replacement);

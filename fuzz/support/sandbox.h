// sandbox.h - keeps what a fuzz input makes the runtime do to files inside one scratch folder.
//
// The fuzz targets link with the file and program calls of the system library diverted (see
// fuzz/CMakeLists.txt) to wrappers that, while the sandbox is active, refuse any path outside the
// scratch folder with EACCES and never start a program. Outside an input (libFuzzer reading its
// corpus, writing a crash file) the calls pass through unchanged.
#pragma once

#include <string>

// The scratch folder's native path, made under TMPDIR (or /tmp) on the first call and removed at
// the end of the process.
const std::string& SandboxFolder();

// Turns the refusal of paths outside the scratch folder on or off. While it is on the scratch
// folder is the current folder; turning it off goes back to the folder current before. A crash
// inside an input therefore leaves libFuzzer in the scratch folder: give it an absolute
// -artifact_prefix.
void SandboxActivate(bool active);

// Removes everything inside the scratch folder (and, while active, makes it the current folder again).
void SandboxEmpty();

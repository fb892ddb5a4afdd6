// sandbox.h - keeps what a fuzz input makes the runtime do to files inside one scratch folder.
//
// The fuzz targets link with the file and program calls of the system library diverted (see
// fuzz/CMakeLists.txt) to wrappers that, while the sandbox is active, refuse any path outside the
// scratch folder with EACCES and never start a program. Outside an input (libFuzzer reading its
// corpus) the calls pass through unchanged. A crash inside an input is written by libFuzzer while
// the sandbox is active: the folder named by the environment variable KESTRION_FUZZ_FINDINGS (give
// the same to -artifact_prefix) is allowed too.
#pragma once

#include <string>

// The scratch folder's native path, made under TMPDIR (or /tmp) on the first call and removed at
// the end of the process.
const std::string& SandboxFolder();

// Turns the refusal of paths outside the scratch folder on or off. While it is on the scratch
// folder is the current folder; turning it off goes back to the folder current before.
void SandboxActivate(bool active);

// Removes everything inside the scratch folder (and, while active, makes it the current folder again).
void SandboxEmpty();

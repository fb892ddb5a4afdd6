// file_identity.h - whether two runtime paths name the same file on disk.
#pragma once

#include <string_view>

// True when both paths name an existing file and it is the same one (the same device and inode),
// however the paths are written (relative or absolute, any case the lookup forgives).
bool OsSameFile(std::string_view runtimePathA, std::string_view runtimePathB);

// case_lookup.h - finding a file whose name on disk differs in case from the name asked for.
//
// Definition sets often come from Windows, where names are compared without case, and refer to
// "CLIENTES.PPN" while the disk holds "clientes.ppn". Every open and folder operation of the
// runtime goes through this lookup so that such sets work unchanged.
#pragma once

#include <string>
#include <string_view>

// The native path itself when it exists. Otherwise each step of it, from the first on, that does
// not exist under its exact name is replaced by the entry of its folder whose name matches without
// case (Windows-1252 letters); from the first step with no match on, the rest is kept as written,
// so a file about to be created keeps its name and lands in the matched folder.
std::string NativeCaseResolve(std::string_view nativePath);

// The runtime path converted with NativePath and resolved as above.
std::string NativeFileName(std::string_view runtimePath);

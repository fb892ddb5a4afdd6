// folder_scan.h - the entries of a folder that match a Windows-style wildcard pattern.
//
// This is the runtime's find-first/find-next: the pattern is a runtime path whose last step may
// hold * and ?; names are compared without case and come back in runtime form, in the order the
// system lists them, "." and ".." included. A name holding a character that Windows-1252 cannot
// hold is left out: no runtime name could reach it, and no lossy form of it may stand for it.
#pragma once

#include <functional>
#include <string_view>

// Calls `visit` with each matching entry name until it answers false. Answers the number of names
// visited (0 when the folder is missing or nothing matches). A last step without wildcards names
// one entry, found as by NativeCaseResolve; "folder\." finds the folder itself as ".".
int FolderScan(std::string_view runtimePattern, const std::function<bool(std::string_view name)>& visit);

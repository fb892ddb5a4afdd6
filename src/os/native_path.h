// native_path.h - the runtime's path form and the system's, converted at the system-call boundary.
//
// Inside the runtime a path is 8-bit Windows-1252 text with backslash separators and an optional
// drive ("C:"). The system wants UTF-8 with forward slashes. A drive letter stands for the one
// filesystem root, so "C:\apps" is "/apps" and "C:" alone is "/".
#pragma once

#include <string>
#include <string_view>

// The native form of a runtime path: drive dropped for the root, "\" to "/", Windows-1252 to UTF-8.
std::string NativePath(std::string_view runtimePath);
// The folder part of a native path with its closing slash; "" for a bare name.
std::string NativeFolderOf(std::string_view nativePath);
// The same form kept in Windows-1252, for showing a path in the runtime's own texts.
std::string NativePathForm(std::string_view runtimePath);

// The runtime form of a native path: "/" to "\", UTF-8 to Windows-1252. Bytes that are not valid
// UTF-8 (a name written by some other system) are taken as Windows-1252 already. The Exact form
// answers false for a path holding a character that Windows-1252 cannot hold: every name that
// enters the runtime (arguments, dialogs, folder listings, the environment) goes through it, so
// a name is either held as it is or refused. The plain form shows such a character as "?" and
// serves texts that are only shown.
[[nodiscard]] bool RuntimePathExact(std::string_view nativePath, std::string& runtimePath);
std::string RuntimePath(std::string_view nativePath);

// Strict UTF-8 check: shortest forms only, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text);
// Bytes as a message shows them: printable ASCII as it is, every other byte as \xHH.
std::string EscapedBytes(std::string_view bytes);

// Encoding only: UTF-8 to Windows-1252 (bytes that are not valid UTF-8 are kept), and back.
[[nodiscard]] bool RuntimeTextExact(std::string_view nativeText, std::string& runtimeText);
std::string RuntimeText(std::string_view nativeText);
std::string NativeText(std::string_view runtimeText);

// True when the runtime path starts with a drive letter and a colon.
bool HasDrive(std::string_view runtimePath);

// native_path.cpp - runtime paths (Windows-1252, backslashes, drive) to native POSIX paths and back.
#include "os/native_path.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "os/codepage.h"

namespace {

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char b = p[i];
    size_t extra;
    uint32_t cp;
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      extra = 1, cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2, cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3, cp = b & 0x07;
    } else {
      return false;
    }
    // i + extra is the index of the last continuation byte. For the two bytes E2 82, extra is 2
    // and 0 + 2 >= 2, so the text is refused before anything past its end is read.
    if (i + extra >= n) return false;  // cut short
    for (size_t k = 1; k <= extra; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // The lead byte alone cannot rule these out: E0 80 80 passes the loop but decodes to 0, far
    // below the 0x800 where three-byte forms begin.
    if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    i += extra + 1;
  }
  return true;
}

std::string EscapedBytes(std::string_view bytes) {
  std::string shown;
  // The bytes are taken as unsigned; a signed char would be widened with its sign and E9 would
  // print as FFFFFFE9.
  for (const unsigned char c : bytes) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    shown += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : std::string(hex);
  }
  return shown;
}

bool HasDrive(std::string_view runtimePath) {
  if (runtimePath.size() < 2 || runtimePath[1] != ':') return false;
  const char c = runtimePath[0];
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string RuntimeText(std::string_view nativeText) {
  // ASCII is the same in both encodings, so it skips the trip through UTF-16.
  if (IsAscii(nativeText) || !IsValidUtf8(nativeText)) return std::string(nativeText);
  return NarrowText(Utf8ToUtf16(nativeText));
}

bool RuntimeTextExact(std::string_view nativeText, std::string& runtimeText) {
  if (IsAscii(nativeText) || !IsValidUtf8(nativeText)) {
    runtimeText.assign(nativeText);
    return true;
  }
  return NarrowExact(Utf8ToUtf16(nativeText), runtimeText);
}

std::string NativeText(std::string_view runtimeText) {
  return IsAscii(runtimeText) ? std::string(runtimeText) : Utf16ToUtf8(WindowText(runtimeText));
}

std::string NativePathForm(std::string_view runtimePath) {
  std::string form;
  if (HasDrive(runtimePath)) {
    // Once the drive is gone, "C:\apps" brings its own separator and becomes "/apps", while
    // "C:apps" needs the root put in front to give the same.
    runtimePath.remove_prefix(2);
    // "C:" and "C:name" are both taken from the root: there is one filesystem behind every drive.
    if (runtimePath.empty() || (runtimePath[0] != '\\' && runtimePath[0] != '/')) form = "/";
  }
  form += runtimePath;
  // Every character is still a single byte here, so a backslash byte cannot be part of another
  // character.
  std::replace(form.begin(), form.end(), '\\', '/');
  return form;
}

std::string NativePath(std::string_view runtimePath) { return NativeText(NativePathForm(runtimePath)); }

std::string RuntimePath(std::string_view nativePath) {
  std::string runtime = RuntimeText(nativePath);
  std::replace(runtime.begin(), runtime.end(), '/', '\\');
  return runtime;
}

bool RuntimePathExact(std::string_view nativePath, std::string& runtimePath) {
  // The text is converted before the separators, so a refused name returns at once with no path
  // form made of it.
  if (!RuntimeTextExact(nativePath, runtimePath)) return false;
  std::replace(runtimePath.begin(), runtimePath.end(), '/', '\\');
  return true;
}

std::string NativeFolderOf(std::string_view nativePath) {
  const size_t slash = nativePath.find_last_of('/');
  // The slash is kept so that a name can be appended directly: "/a/b.txt" gives "/a/" and "/b.txt"
  // gives "/".
  return slash == std::string_view::npos ? "" : std::string(nativePath.substr(0, slash + 1));
}

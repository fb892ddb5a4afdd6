// ascii_case.h - upper-casing a name's ASCII letters, as names are compared (bytes above 127 and
// everything but a-z stay as they are, whatever the locale).
#pragma once

#include <string>
#include <string_view>

inline std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

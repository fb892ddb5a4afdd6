// name_match.h - comparing file names the way Windows does: letters without case, * and ? wildcards.
//
// Names are runtime (Windows-1252) texts; case folding covers ASCII and the accented letters of
// the code page.
#pragma once

#include <string_view>

// The upper-case form of one Windows-1252 byte.
unsigned char FoldCase1252(unsigned char c);

// True when both names are equal with letters compared without case.
bool NameEqualNoCase(std::string_view a, std::string_view b);

// True when the name matches the pattern: "*" any run of characters, "?" one character, letters
// without case. A pattern ending in ".*" also matches a name without extension, so "*.*" matches
// every name, as it does on Windows.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// True when the text holds "*" or "?".
bool HasWildcard(std::string_view text);

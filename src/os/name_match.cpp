// name_match.cpp - case-insensitive name comparison and Windows-style wildcard matching.
#include "os/name_match.h"

// Compares names byte by byte in upper-case form. NameEqualNoCase and WildcardMatch both fold
// through this one function, so plain equality and patterns agree on which letters are the same.
// Nothing is allocated and no locale is consulted.
unsigned char FoldCase1252(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);  // à..þ except ÷
  switch (c) {
    case 0x9A: return 0x8A;  // š
    case 0x9C: return 0x8C;  // œ
    case 0x9E: return 0x8E;  // ž
    case 0xFF: return 0x9F;  // ÿ
    default: return c;
  }
}

bool NameEqualNoCase(std::string_view a, std::string_view b) {
  // Folding turns one byte into one byte, so names of different length can never be equal.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldCase1252(static_cast<unsigned char>(a[i])) != FoldCase1252(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool HasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // For "read*.*" and "readme" the name has no dot, so "read*" is tried and matches.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" && name.find('.') == std::string_view::npos &&
      WildcardMatch(pattern.substr(0, pattern.size() - 2), name))
    return true;
  // Greedy matching with one backtrack point: the position after the last "*" seen.
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = ++p;
      // The star first stands for no characters at all; the branch that goes back to it lengthens
      // it by one each time.
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || FoldCase1252(static_cast<unsigned char>(pattern[p])) ==
                                         FoldCase1252(static_cast<unsigned char>(name[n])))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      // "*ab" on "aab": the first "a" matches, "b" fails against the second "a", so the star takes
      // one character and "ab" is tried again from index 1. Returning to the last star is enough,
      // since a longer run for an earlier one could gain nothing.
      p = starP;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Stars left over match the empty rest; any other character left means the name was too short.
  return p == pattern.size();
}

// text_scan.h - the one byte scanner under the text primitives (internal to the kernel).
//
// Scan answers the first position at or after `start` whose byte satisfies `match`. Plain scans
// look at every byte. Quote-aware scans skip quoted sections: a section runs from ' or " to the
// next occurrence of the same character, an unclosed quote hides the rest of the text, and the
// quote characters themselves are never matched.
#pragma once

#include <cstring>

#include "kernel/text_ref.h"

namespace textscan {

inline bool IsQuote(unsigned char c) { return c == '\'' || c == '"'; }

template <typename Match>
uint16_t Scan(TextRef text, size_t start, bool plain, Match match) {
  const unsigned char* p = text.bytes();
  const size_t n = text.failed() ? 0 : text.len;
  for (size_t i = start; i < n; ++i) {
    unsigned char c = p[i];
    if (!plain && IsQuote(c)) {
      const void* close = std::memchr(p + i + 1, c, n - i - 1);
      if (!close) return kNone;
      i = static_cast<size_t>(static_cast<const unsigned char*>(close) - p);
    } else if (match(c)) {
      return static_cast<uint16_t>(i);
    }
  }
  return kNone;
}

// The list separator search: quote-aware unless the separator is NUL.
inline uint16_t FindSeparator(TextRef list, size_t start, char sep) {
  const unsigned char s = static_cast<unsigned char>(sep);
  if (s == 0) {
    if (start >= list.len) return kNone;
    const void* hit = std::memchr(list.ptr + start, 0, list.len - start);
    return hit ? static_cast<uint16_t>(static_cast<const char*>(hit) - list.ptr) : kNone;
  }
  return Scan(list, start, false, [s](unsigned char b) { return b == s; });
}

}  // namespace textscan

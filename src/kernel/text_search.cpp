// text_search.cpp - searching inside texts, plainly or skipping quoted sections.
#include <cstring>

#include "kernel/text.h"
#include "kernel/text_scan.h"

using textscan::Scan;

// Searches a text for a byte, a set of bytes, a longer text or a bracketed part, returning offsets
// from the start of the text, with 0xFFFF for no match. Searches that are not plain go through
// Scan, which skips quoted sections. Quote state is not carried in from before the start position,
// so a quote-aware search must begin outside quotes. The longer searches repeat the simple ones,
// resuming just past each hit.
uint16_t StrFindChar(TextRef text, uint16_t start, char c, bool plain) {
  if (text.failed() || start >= text.len) return kNone;
  if (plain) {
    const void* hit = std::memchr(text.ptr + start, c, text.len - start);
    return hit ? static_cast<uint16_t>(static_cast<const char*>(hit) - text.ptr) : kNone;
  }
  const unsigned char want = static_cast<unsigned char>(c);
  return Scan(text, start, false, [want](unsigned char b) { return b == want; });
}

uint16_t StrFindAny(TextRef text, uint16_t start, TextRef set, bool plain) {
  if (text.failed() || set.failed() || start >= text.len) return kNone;
  // A bit per byte value: 32 bytes to clear, where a table of flags would cost 256 on every call.
  uint64_t in[4] = {};
  // The top two bits of a byte pick the word and the low six the bit: 'a' is 97, so word 1, bit
  // 33.
  for (uint16_t i = 0; i < set.len; ++i) in[set[i] >> 6] |= uint64_t{1} << (set[i] & 63);
  return Scan(text, start, plain, [&in](unsigned char b) { return (in[b >> 6] >> (b & 63)) & 1; });
}

uint16_t StrFindFrom(TextRef text, uint16_t start, TextRef needle, bool plain) {
  if (text.failed() || needle.failed() || needle.len == 0 || needle.len > text.len) return kNone;
  // A hit beyond this offset leaves too few bytes for the needle, so stopping there keeps memcmp
  // inside the text.
  const size_t lastStart = size_t{text.len} - needle.len;
  for (size_t at = start; at <= lastStart;) {
    // Only the first byte of the needle is looked for outside quotes; the bytes after it are
    // compared as they are and may run into a quoted section.
    uint16_t hit = StrFindChar(text, static_cast<uint16_t>(at), needle.ptr[0], plain);
    if (hit == kNone || hit > lastStart) return kNone;
    if (std::memcmp(text.ptr + hit, needle.ptr, needle.len) == 0) return hit;
    at = size_t{hit} + 1;
  }
  return kNone;
}

uint16_t StrFind(TextRef text, TextRef needle, bool plain) { return StrFindFrom(text, 0, needle, plain); }

uint16_t StrFindLast(TextRef text, TextRef what, bool plain, int kind) {
  if (text.failed() || what.failed() || what.len == 0) return kNone;
  uint16_t last = kNone;
  // Runs forward because quoted sections can only be told apart from the left. Moving on by one
  // byte lets hits overlap, so the last "aa" in "aaa" is at 1.
  for (size_t at = 0; at < text.len;) {
    uint16_t start = static_cast<uint16_t>(at);
    uint16_t hit = kind == 0   ? StrFindAny(text, start, what, plain)
                   : kind == 1 ? StrFindChar(text, start, what.ptr[0], plain)
                               : StrFindFrom(text, start, what, plain);
    if (hit == kNone) break;
    last = hit;
    at = size_t{hit} + 1;
  }
  return last;
}

uint16_t StrCount(TextRef text, TextRef needle, bool plain) {
  if (text.failed() || needle.failed() || needle.len == 0) return 0;
  uint16_t count = 0;
  for (size_t at = 0; at < text.len; ++count) {
    uint16_t hit = StrFindFrom(text, static_cast<uint16_t>(at), needle, plain);
    if (hit == kNone) break;
    // Skips the whole needle, so hits do not overlap: "aa" occurs once in "aaa" and twice in
    // "aaaa".
    at = size_t{hit} + needle.len;
  }
  return count;
}

TextSpan StrInnermost(TextRef text, char opener, char closer, bool plain) {
  if (text.failed()) return {};
  const unsigned char open = static_cast<unsigned char>(opener);
  const unsigned char close = static_cast<unsigned char>(closer);
  size_t lastOpener = kNone;  // the last opener since the previous closer
  for (size_t at = 0;; ++at) {
    uint16_t hit = Scan(text, at, plain, [open, close](unsigned char b) { return b == open || b == close; });
    if (hit == kNone) return {};
    if (text[hit] == open) {
      lastOpener = hit;
    } else if (lastOpener != kNone) {
      return TextSpan{static_cast<uint16_t>(lastOpener + 1), static_cast<uint16_t>(hit - lastOpener - 1)};
    }
    at = hit;
  }
}

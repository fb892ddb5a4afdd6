// codepage.cpp - Windows-1252 <-> UTF-16 and UTF-8 <-> UTF-16.
#include "os/codepage.h"

#include <array>

namespace {

// The characters of bytes 0x80-0x9F; the five bytes Windows-1252 leaves undefined map to the
// C1 control with the same number, which keeps the round trip lossless.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte of a character, or false when Windows-1252 has none for it.
bool NarrowChar(char16_t c, char& byte) {
  // These characters have the same number in both sets. 0x80-0x9F is left to the table, where 0x81
  // finds itself but 0x80 finds nothing, its byte being taken by 0x20AC.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
    byte = static_cast<char>(c);
    return true;
  }
  for (size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] == c) {
      // The position in the table gives the byte: 0x2122 stands at index 25, so it becomes 0x99.
      byte = static_cast<char>(0x80 + i);
      return true;
    }
  }
  return false;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// Narrows each character; one without a byte (a surrogate pair counts as one) becomes
// `replacement`, or stops the conversion with false when there is none.
bool Narrow(std::u16string_view text, std::string& out, const char* replacement) {
  out.clear();
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char byte = 0;
    if (NarrowChar(text[i], byte)) {
      out.push_back(byte);
      continue;
    }
    // Stops with the characters before this one already in `out`, which is why a caller must not
    // use it after false.
    if (!replacement) return false;
    // Skips the second half of a pair, so one character beyond 16 bits yields one replacement and
    // not two. A lone surrogate also yields one.
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
    out.push_back(*replacement);
  }
  return true;
}

}  // namespace

std::u16string WindowText(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  // The loop variable is unsigned so that bytes from 0x80 up compare and index as 128-255, not as
  // negative numbers.
  for (unsigned char b : bytes) out.push_back(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t{b});
  return out;
}

std::string NarrowText(std::u16string_view text) {
  std::string out;
  // The result can be ignored: with a replacement given, Narrow has no failing path.
  Narrow(text, out, &kNoByteFor);
  return out;
}

bool NarrowExact(std::u16string_view text, std::string& out) { return Narrow(text, out, nullptr); }

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    unsigned char b = static_cast<unsigned char>(utf8[i]);
    // The lead byte's top bits tell how many bytes follow: 0xC3 one, 0xE2 two, 0xF0 three. A
    // continuation byte in lead position, or 0xF8 and above, gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    // A sequence cut off by the end of the text is invalid; this test also keeps the loop below
    // from reading past the end.
    bool valid = extra >= 0 && i + static_cast<size_t>(extra) < utf8.size();
    for (int k = 1; valid && k <= extra; ++k) {
      unsigned char c = static_cast<unsigned char>(utf8[i + k]);
      valid = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!valid) {
      out.push_back(u'\uFFFD');
      // Moves on by one byte only, so a good character after a broken lead survives: 0xE2 0x41
      // gives U+FFFD and then "A".
      ++i;
      continue;
    }
    i += 1 + extra;
    if (cp >= 0x10000) {
      // Splits the 20 bits left into two halves: U+1F600 leaves 0xF600, giving 0xD83D and 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    // A high surrogate is joined only with a low one right after it; the joining step also
    // advances `i`, so the low half is not written again.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      // Six bits go into each following byte: 0x20AC becomes 0xE2 0x82 0xAC.
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

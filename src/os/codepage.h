// codepage.h - the system's 8-bit texts (Windows-1252) and the window system's 16-bit texts.
//
// WindowText maps every byte to its character, 0x80-0x9F included, so that NarrowText brings it
// back unchanged. A character that Windows-1252 cannot hold has no byte: a name that holds one is
// refused (NarrowExact), any other text shows it as "?", which is never a separator, dot or NUL.
#pragma once

#include <string>
#include <string_view>

std::u16string WindowText(std::string_view bytes);
// The byte that stands for a character Windows-1252 cannot hold, in texts that are not names.
inline constexpr char kNoByteFor = '?';

std::string NarrowText(std::u16string_view text);
// The text in Windows-1252; false (and `out` unusable) when a character has no byte there.
[[nodiscard]] bool NarrowExact(std::u16string_view text, std::string& out);

// UTF-8 (the encoding of Linux file names and arguments) to 16-bit text; invalid bytes map to U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view text);

// text_ref.h - the counted text every part of the runtime passes around.
//
// A TextRef is a pointer and a 16-bit length, passed by value. It owns nothing: the bytes live in a
// literal, the accumulator pool, the environment table or a memory block. A null pointer with a
// non-zero length is a failed result whose length is the ResultCode; null with length 0 is "no text".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

using ResultCode = uint16_t;

// 0xFFFF is not a code: as a position it means "not found", as a mark "the current mark".
inline constexpr uint16_t kNone = 0xFFFF;
inline constexpr size_t kMaxTextLength = 0xFFFF;

struct TextRef {
  const char* ptr = nullptr;
  uint16_t len = 0;

  constexpr TextRef() = default;
  constexpr TextRef(const char* p, uint16_t n) : ptr(p), len(n) {}

  // A failed result carrying `code`.
  static constexpr TextRef Fail(ResultCode code) { return TextRef(nullptr, code); }

  constexpr bool ok() const { return ptr != nullptr; }
  constexpr bool failed() const { return ptr == nullptr; }
  // The code a failed text carries; 0xFFFF for "no text", 0 for a usable text.
  [[nodiscard]] constexpr ResultCode code() const { return ptr ? 0 : (len ? len : kNone); }
  constexpr bool empty() const { return len == 0 || !ptr; }
  const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(ptr); }
  std::string_view view() const { return ptr ? std::string_view(ptr, len) : std::string_view(); }
  unsigned char operator[](size_t i) const { return bytes()[i]; }
};

// "abc"_t: a literal as a TextRef.
constexpr TextRef operator""_t(const char* s, size_t n) { return TextRef(s, static_cast<uint16_t>(n)); }

// Offset and length of a part of a text; offset 0xFFFF when there is none.
struct TextSpan {
  uint16_t offset = kNone;
  uint16_t length = 0;
  constexpr bool found() const { return offset != kNone; }
};

// text_param.cpp - "name:value" parameters inside texts, packed arrays, and fixed text buffers.
#include <cstring>

#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

// Finds named parameters inside a text, accesses numbers packed into a text's bytes, and fills
// buffers of fixed capacity. A lookup passes from StrParamText through StrParam to FindParamKey
// and comes back as an offset and length, which StrParamText turns into a view of the original
// text before any unquoting. Packed elements are checked against the text's length before they are
// touched. A TextBuffer has to be initialized before it is written, and the first error it records
// blocks later writes.
constexpr TextRef kParamDelimiters = ": &/"_t;

// Value span of the parameter whose key (name + suffix) starts at a valid place in the text.
TextSpan FindParamKey(TextRef text, TextRef key, int flags) {
  const bool nulDivided = flags & kParamNul;
  for (size_t at = 0; at < text.len;) {
    uint16_t hit = StrFindFrom(text, static_cast<uint16_t>(at), key, nulDivided);
    if (hit == kNone) return {};
    const bool atItemStart =
        hit == 0 || (nulDivided ? text[hit - 1] == 0 : std::memchr(kParamDelimiters.ptr, text[hit - 1], kParamDelimiters.len) != nullptr);
    // A hit in the middle of a longer name is passed over: for "b:" in "ab:1 b:2" the hit at 1
    // follows an 'a', so the search goes on to 5 and the value span is offset 7, length 1.
    if (atItemStart) {
      const uint16_t start = static_cast<uint16_t>(hit + key.len);
      uint16_t end = nulDivided ? StrFindChar(text, start, '\0', true) : StrFindAny(text, start, kParamDelimiters, false);
      if (end == kNone) end = text.len;
      return TextSpan{start, static_cast<uint16_t>(end - start)};
    }
    at = size_t{hit} + 1;
  }
  return {};
}

}  // namespace

TextSpan StrParam(TextRef text, TextRef name, int flags) {
  if (text.failed() || name.failed() || name.len == 0) return {};
  PoolScope scope;
  // The whole text is searched for the colon form first, so "k=1 k:2" gives 2 although the other
  // form stands earlier. The span holds offsets into text, so it outlives the key built inside the
  // scope.
  for (const char* suffix : {":", "="}) {
    TextSpan span = FindParamKey(text, StrConcat(name, StrFromC(suffix)), flags);
    if (span.found()) return span;
  }
  return {};
}

TextRef StrParamText(TextRef text, TextRef name, int flags) {
  TextSpan span = StrParam(text, name, flags);
  if (!span.found()) return text.failed() ? TextRef::Fail(text.code()) : TextRef(text.ptr + text.len, 0);
  TextRef value(text.ptr + span.offset, span.length);
  // Bit 1 alone unquotes and bits 1 and 2 together normalize; bit 2 alone leaves the value as it
  // stands.
  if ((flags & 3) == 3) return StrNormalize(value);
  return (flags & 1) ? StrUnquote(value) : value;
}

namespace {

bool ElementInRange(TextRef text, uint16_t index, size_t size) {
  return text.ok() && text.len % size == 0 && index < text.len / size;
}

}  // namespace

uint16_t StrElemGet16(TextRef text, uint16_t index) {
  if (!ElementInRange(text, index, 2)) return 0;
  uint16_t v;
  // Copied bytewise because a text may start at an odd address.
  std::memcpy(&v, text.ptr + size_t{index} * 2, 2);
  return v;
}

// Writes through the view into the bytes it points at, so they must be writable, never a literal,
// and other views of them see the change.
ResultCode StrElemSet16(TextRef text, uint16_t index, uint16_t value) {
  if (!ElementInRange(text, index, 2)) return kNone;
  std::memcpy(const_cast<char*>(text.ptr) + size_t{index} * 2, &value, 2);
  return rc::kOk;
}

int64_t StrElemGet64(TextRef text, uint16_t index) {
  if (!ElementInRange(text, index, 8)) return 0;
  int64_t v;
  std::memcpy(&v, text.ptr + size_t{index} * 8, 8);
  return v;
}

uint16_t MemFindItem(const void* array, uint16_t count, const void* item, uint16_t itemSize) {
  const char* p = static_cast<const char*>(array);
  for (uint16_t i = 0; i < count; ++i)
    if (std::memcmp(p + size_t{i} * itemSize, item, itemSize) == 0) return i;
  return kNone;
}

uint16_t MemFindZero(const uint32_t* array, uint16_t count) {
  const uint32_t zero = 0;
  return MemFindItem(array, count, &zero, sizeof zero);
}

ResultCode TextBufferInit(TextBuffer& buffer, uint16_t ownerTag, uint16_t capacity) {
  // The reset forgets a block the buffer already holds, so free that one first.
  buffer = TextBuffer{};
  buffer.data = MemAlloc(ownerTag, capacity);
  if (!buffer.data) return buffer.code = rc::kOutOfMemory;
  buffer.capacity = capacity;
  return rc::kOk;
}

TextRef TextBufferWrite(TextBuffer& buffer, TextRef text, uint16_t position) {
  const TextRef none(buffer.data ? buffer.data : "", 0);
  if (buffer.code) return none;
  if (text.failed()) {
    buffer.code = text.code();
    return none;
  }
  const size_t at = position == kNone ? buffer.used : position;
  if (at + text.len > buffer.capacity) {
    buffer.code = rc::kStrConcatErr;
    return none;
  }
  std::memmove(buffer.data + at, text.ptr, text.len);
  // Overwriting inside the text leaves its length alone: with 5 bytes used, 3 bytes at position 1
  // keep 5, while 3 bytes at 4 make it 7.
  if (at + text.len > buffer.used) buffer.used = static_cast<uint16_t>(at + text.len);
  return TextRef(buffer.data + at, text.len);
}

TextRef TextBufferText(const TextBuffer& buffer) { return TextRef(buffer.data ? buffer.data : "", buffer.used); }

void TextBufferFree(TextBuffer& buffer, uint16_t ownerTag) {
  if (buffer.data) (void)MemFree(ownerTag, buffer.data);  // a block not freed shows in the leak check
  buffer = TextBuffer{};
}

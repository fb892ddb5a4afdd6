// text_edit.cpp - cutting, joining and changing texts.
#include <algorithm>
#include <cstring>

#include "kernel/last_error.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "kernel/text_scan.h"

namespace {

// Cuts, joins and rewrites texts held as pointer and 16-bit length. The trimming, cutting and
// unquoting functions only move the pointer and length over their argument, so those views last no
// longer than it does. The others build a new accumulator: some size it first through NewText,
// others push a copy and edit that in place, shrinking it at the end if it got shorter. Failed
// arguments are tested before their bytes are read, because they hold a null pointer and a code in
// the length.
bool IsBlank(unsigned char c) { return c == ' ' || c == '\t'; }

char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// A new accumulator of `size` bytes, or the failure to report: 146 past 65535, else 145.
char* NewText(size_t size, ResultCode& failure) {
  // Callers pass the size as size_t so that the excess is seen here; cut to 16 bits first, 80000
  // would pass as 14464.
  if (size > kMaxTextLength) {
    failure = rc::kStringTooLong;
    return nullptr;
  }
  char* out = AcumNew(size);
  if (!out) failure = rc::kOutOfMemory;
  return out;
}

// The right end stops at `from`, so a text made up wholly of trimmed characters gives an empty
// view, not a negative length. For "  ab " on both sides, from = 2 and to = 4.
template <typename Keep>
TextRef TrimWith(TextRef text, int sides, Keep isTrimmed) {
  if (text.failed()) return text;
  size_t from = 0, to = text.len;
  if (sides & trim::kLeft)
    while (from < to && isTrimmed(text[from])) ++from;
  if (sides & trim::kRight)
    while (to > from && isTrimmed(text[to - 1])) --to;
  return TextRef(text.ptr + from, static_cast<uint16_t>(to - from));
}

}  // namespace

TextRef StrFromC(const char* s) {
  if (!s) return TextRef::Fail(rc::kDataError);
  // Without the limit the cast would wrap the length; a longer string is cut at the maximum
  // instead.
  return TextRef(s, static_cast<uint16_t>(std::min(std::strlen(s), kMaxTextLength)));
}

TextRef StrOneChar(char c) { return AcumPush(TextRef(&c, 1)); }

TextRef StrRepeat(TextRef text, uint16_t count) {
  if (text.failed()) return TextRef::Fail(text.code());
  ResultCode failure = 0;
  // Even 65535 x 65535 fits in 32 unsigned bits, so NewText sees the true size.
  const size_t total = size_t{text.len} * count;
  char* out = NewText(total, failure);
  if (!out) return TextRef::Fail(failure);
  for (uint16_t i = 0; i < count; ++i) std::memcpy(out + size_t{i} * text.len, text.ptr, text.len);
  return TextRef(out, static_cast<uint16_t>(total));
}

TextRef StrNameValue(TextRef name, TextRef value) {
  if (name.failed()) return TextRef::Fail(name.code());
  if (value.failed()) return TextRef::Fail(value.code());
  if (name.len == 0 || value.len == 0) return TextRef::Fail(rc::kDataError);
  // The inner concatenation leaves "name=" in the pool; the mark taken before it lets AcumKeep
  // leave just the finished text.
  const uint16_t mark = AcumMark();
  return AcumKeep(mark, StrConcat(StrConcat(name, "="_t), value));
}

TextRef StrMid(TextRef text, int start, uint16_t length) {
  if (text.failed()) return text;
  // -3 on "abcdef" gives "def"; `length` plays no part here. Widening before the negation keeps
  // the most negative int from overflowing.
  if (start < 0) {
    size_t tail = std::min<size_t>(static_cast<size_t>(-int64_t{start}), text.len);
    return TextRef(text.ptr + text.len - tail, static_cast<uint16_t>(tail));
  }
  // The pointer stays non-null, so this reads as an empty text and not as a failed one.
  if (static_cast<size_t>(start) >= text.len) return TextRef(text.ptr + text.len, 0);
  size_t rest = text.len - static_cast<size_t>(start);
  size_t n = length == kNone ? rest : std::min<size_t>(length, rest);
  return TextRef(text.ptr + start, static_cast<uint16_t>(n));
}

TextRef StrCopy(TextRef text) { return AcumPush(text); }

const char* StrCString(TextRef text) {
  if (text.failed()) return "";
  // Asks AcumNew directly, because NewText would refuse a 65535-character text with its NUL. Both
  // failures answer "", which callers cannot tell from an empty text.
  char* out = AcumNew(size_t{text.len} + 1);
  if (!out) return "";
  std::memmove(out, text.ptr, text.len);
  out[text.len] = '\0';
  return out;
}

TextRef StrConcat(TextRef a, TextRef b) { return AcumConcat(a, b); }

TextRef StrJoin(TextRef a, TextRef sep, TextRef b) {
  if (a.failed()) return TextRef::Fail(a.code());
  if (b.failed()) return TextRef::Fail(b.code());
  if (sep.failed()) return TextRef::Fail(sep.code());
  // Comes after all three checks, so a failed separator is reported even where it would not be
  // used.
  if (a.len == 0 || b.len == 0) return AcumConcat(a, b);
  ResultCode failure = 0;
  const size_t total = size_t{a.len} + sep.len + b.len;
  char* out = NewText(total, failure);
  if (!out) return TextRef::Fail(failure);
  std::memmove(out, a.ptr, a.len);
  std::memmove(out + a.len, sep.ptr, sep.len);
  std::memmove(out + a.len + sep.len, b.ptr, b.len);
  return TextRef(out, static_cast<uint16_t>(total));
}

TextRef StrReplace(TextRef text, TextRef oldText, TextRef newText, bool plain) {
  if (text.failed()) return TextRef::Fail(text.code());
  if (oldText.failed()) return TextRef::Fail(oldText.code());
  if (newText.failed()) return TextRef::Fail(newText.code());
  // A quote-aware search takes quotes as section marks, so looking for a quote itself has to be
  // plain.
  if (oldText.len == 1 && textscan::IsQuote(oldText[0])) plain = true;
  if (oldText.len == 0) return AcumPush(text);
  const uint16_t occurrences = StrCount(text, oldText, plain);
  // The count must use the same `plain` as the loop below, since it fixes the room the loop writes
  // into. Signed arithmetic allows for growth: "," to "--" in "a,b,c" gives 5 - 2 x (1 - 2) = 7.
  const int64_t total = int64_t{text.len} - int64_t{occurrences} * (int64_t{oldText.len} - newText.len);
  ResultCode failure = 0;
  char* out = NewText(static_cast<size_t>(total), failure);
  if (!out) {
    // The note records 160, while the caller gets the actual 145 or 146.
    ErrorNote(note::kFirst, ErrorModule::StrConcat, rc::kMemTestError, 0);
    return TextRef::Fail(failure);
  }
  size_t from = 0, to = 0;
  // Each round copies the stretch before the hit, then the new text, and resumes behind the old
  // one, so inserted text is not searched again. The remainder after the last hit is copied below
  // the loop.
  for (uint16_t hit; (hit = StrFindFrom(text, static_cast<uint16_t>(from), oldText, plain)) != kNone;) {
    std::memmove(out + to, text.ptr + from, hit - from);
    to += hit - from;
    std::memmove(out + to, newText.ptr, newText.len);
    to += newText.len;
    from = size_t{hit} + oldText.len;
    if (from >= text.len) break;
  }
  std::memmove(out + to, text.ptr + from, text.len - from);
  return TextRef(out, static_cast<uint16_t>(total));
}

TextRef StrTrim(TextRef text, int sides) { return TrimWith(text, sides, IsBlank); }

TextRef StrTrimSet(TextRef text, int sides, TextRef set) {
  // A failed set has no bytes to search, so the text comes back untrimmed and the set's code is
  // not passed on.
  if (set.failed()) return text;
  return TrimWith(text, sides, [set](unsigned char c) { return std::memchr(set.ptr, c, set.len) != nullptr; });
}

TextRef StrUnquote(TextRef text) {
  // A lone quote would match itself as first and last character, and its length less 2 would wrap
  // to 65535.
  if (text.failed() || text.len < 2) return text;
  unsigned char first = text[0];
  if (textscan::IsQuote(first) && text[text.len - 1] == first) return TextRef(text.ptr + 1, static_cast<uint16_t>(text.len - 2));
  return text;
}

TextRef StrQuote(TextRef text, char quote) {
  if (text.failed()) return TextRef::Fail(text.code());
  const bool hasSingle = std::memchr(text.ptr, '\'', text.len) != nullptr;
  const bool hasDouble = std::memchr(text.ptr, '"', text.len) != nullptr;
  if (hasSingle && hasDouble) return TextRef::Fail(rc::kDataError);
  // "it's" asked for in single quotes gets double ones. The test above has already refused texts
  // holding both, so the swapped quote cannot occur inside.
  if ((quote == '\'' && hasSingle) || (quote == '"' && hasDouble)) quote = quote == '\'' ? '"' : '\'';
  return StrEnclose(text, quote);
}

// Characters without a partner, quotes among them, close themselves.
char StrCloser(char opener) {
  switch (opener) {
    case '[': return ']';
    case '(': return ')';
    case '{': return '}';
    case '<': return '>';
    default: return opener;
  }
}

TextRef StrEnclose(TextRef text, char opener) {
  if (text.failed()) return TextRef::Fail(text.code());
  ResultCode failure = 0;
  char* out = NewText(size_t{text.len} + 2, failure);
  if (!out) return TextRef::Fail(failure);
  out[0] = opener;
  std::memmove(out + 1, text.ptr, text.len);
  out[text.len + 1] = StrCloser(opener);
  return TextRef(out, static_cast<uint16_t>(text.len + 2));
}

TextRef StrBracketed(TextRef text, char opener, bool plain) {
  if (text.failed()) return text;
  const unsigned char open = static_cast<unsigned char>(opener);
  const unsigned char close = static_cast<unsigned char>(StrCloser(opener));
  const TextRef none(text.ptr, 0);
  uint16_t start = textscan::Scan(text, 0, plain, [open](unsigned char b) { return b == open; });
  if (start == kNone) return none;
  int depth = 0;
  // Depth counts openers still unclosed, so in "f(a(b)c)d" the closer at 5 only lowers it and the
  // one at 7 ends the search, giving "a(b)c". The closer is tested first, so when opener and
  // closer are the same character the next one ends the text without nesting.
  uint16_t end = textscan::Scan(text, size_t{start} + 1, plain, [&](unsigned char b) {
    if (b == close && depth == 0) return true;
    if (b == close) --depth;
    else if (b == open) ++depth;
    return false;
  });
  if (end == kNone) return none;
  return TextRef(text.ptr + start + 1, static_cast<uint16_t>(end - start - 1));
}

TextRef StrCase(TextRef text, int mode) {
  TextRef copy = AcumPush(text);
  if (copy.failed()) return copy;
  // Writing through the const pointer is meant for the pushed copy, not for the caller's text.
  char* out = const_cast<char*>(copy.ptr);
  for (uint16_t i = 0; i < copy.len; ++i) out[i] = mode == lettercase::kUpper ? ToUpper(out[i]) : ToLower(out[i]);
  return copy;
}

TextRef StrNormalize(TextRef text) {
  if (text.failed()) return TextRef::Fail(text.code());
  TextRef bare = StrUnquote(StrTrim(text, trim::kBoth));
  // Both steps can only remove characters, so an equal length proves that neither did. abc becomes
  // ABC, while 'abc' in quotes gives abc with its case kept.
  return bare.len == text.len ? StrCase(bare, lettercase::kUpper) : AcumPush(bare);
}

TextRef StrTranslate(TextRef text, TextRef from, TextRef to) {
  if (from.failed() || to.failed()) return TextRef::Fail(from.failed() ? from.code() : to.code());
  TextRef copy = AcumPush(text);
  if (copy.failed()) return copy;
  char* out = const_cast<char*>(copy.ptr);
  for (uint16_t i = 0; i < copy.len; ++i) {
    // The first match in `from` decides, so later duplicates there have no effect. Each character
    // is translated once: "ab" to "ba" swaps the two. A character whose place lies beyond `to`
    // stays as it is.
    const void* hit = std::memchr(from.ptr, out[i], from.len);
    if (!hit) continue;
    size_t k = static_cast<size_t>(static_cast<const char*>(hit) - from.ptr);
    if (k < to.len) out[i] = to.ptr[k];
  }
  return copy;
}

TextRef StrTranslateSeq(TextRef text, TextRef sequences, TextRef chars, uint16_t n) {
  if (text.failed()) return TextRef::Fail(text.code());
  if (sequences.failed() || chars.failed()) return TextRef::Fail(sequences.failed() ? sequences.code() : chars.code());
  const uint16_t mark = AcumMark();
  TextRef result = text;
  // A remainder is left unused: 7 characters in 3 pieces give width 2. With n = 0 the width is 0,
  // which avoids the division and keeps the loop from running.
  const uint16_t width = n ? static_cast<uint16_t>(sequences.len / n) : 0;
  // Each piece works on the result of the one before, so a character put in early can become part
  // of a later match, and the order of the pieces matters.
  for (uint16_t k = 0; k < n && k < chars.len && width && result.ok(); ++k)
    result = StrReplace(result, TextRef(sequences.ptr + size_t{k} * width, width), TextRef(chars.ptr + k, 1), true);
  return AcumKeep(mark, result);
}

TextRef StrFilter(TextRef text, TextRef set) {
  if (set.failed()) return TextRef::Fail(set.code());
  TextRef copy = AcumPush(text);
  if (copy.failed()) return copy;
  char* out = const_cast<char*>(copy.ptr);
  uint16_t kept = 0;
  for (uint16_t i = 0; i < copy.len; ++i)
    if (std::memchr(set.ptr, out[i], set.len)) out[kept++] = out[i];
  return AcumShrinkTop(kept);
}

// An empty text passes; a failed text or set answers false, not its code.
bool StrAllIn(TextRef text, TextRef set) {
  if (text.failed() || set.failed()) return false;
  for (uint16_t i = 0; i < text.len; ++i)
    if (!std::memchr(set.ptr, text.ptr[i], set.len)) return false;
  return true;
}

TextRef StrSqueeze(TextRef text, char c, bool plain) {
  TextRef copy = AcumPush(text);
  if (copy.failed()) return copy;
  char* out = const_cast<char*>(copy.ptr);
  uint16_t kept = 0;
  unsigned char quote = 0;  // the open quote while inside a quoted section
  bool lastWasC = false;
  for (uint16_t i = 0; i < copy.len; ++i) {
    const unsigned char b = static_cast<unsigned char>(out[i]);
    if (!plain && (quote || textscan::IsQuote(b))) {
      // The same quote closes the section, the other kind inside it is ordinary text, and outside
      // any section a quote opens one. Quoted characters are all kept, and a run after the section
      // starts afresh.
      quote = quote == b ? 0 : (quote ? quote : b);
      lastWasC = false;
    } else if (out[i] == c) {
      if (lastWasC) continue;
      lastWasC = true;
    } else {
      lastWasC = false;
    }
    out[kept++] = out[i];
  }
  return AcumShrinkTop(kept);
}

ResultCode StrWriteAt(char* buffer, uint16_t bufferLength, int position, TextRef text) {
  if (text.failed()) return text.code();
  // In a buffer of 10, -3 means position 7, and anything below -10 means 0.
  if (position < 0) position = std::max(0, int{bufferLength} + position);
  // Text that falls outside the buffer is dropped without an error, here entirely and below in
  // part. No NUL is added.
  if (position >= bufferLength) return rc::kOk;
  size_t n = std::min<size_t>(text.len, size_t{bufferLength} - position);
  std::memmove(buffer + position, text.ptr, n);
  return rc::kOk;
}

// The result keeps the length of `text`: "XYZ" at 4 in "abcdef" gives "abcdXY".
TextRef StrOverwrite(TextRef text, int position, TextRef other) {
  if (other.failed()) return TextRef::Fail(other.code());
  TextRef copy = AcumPush(text);
  if (copy.failed()) return copy;
  (void)StrWriteAt(const_cast<char*>(copy.ptr), copy.len, position, other);  // fails only on a failed text, refused above
  return copy;
}

TextRef StrAppendRaw(TextRef text, char* buffer, uint16_t used) {
  if (text.failed()) return TextRef::Fail(text.code());
  std::memmove(buffer + used, text.ptr, text.len);
  // Answers the whole buffer content, not just the added part, so its length is the next call's
  // `used`. The sum must stay within 16 bits.
  return TextRef(buffer, static_cast<uint16_t>(used + text.len));
}

// text.h - the text primitives on which the whole runtime is written.
//
// Rules shared by every function here:
//  - A text result lies in the pool as its newest accumulator, unless the function is marked
//    "view" (it then points into its argument). Pool exhaustion gives (null, 145).
//  - A text argument that carries a code c makes the function answer c: (null, c) for text
//    results, 0xFFFF for positions, c for result codes. Views pass a failed argument through.
//  - Positions are 0-based, item numbers 1-based, 0xFFFF means "not found".
//  - Lists are divided by a one-character separator. Quote-aware functions ignore separators inside
//    '...' or "..." (an unclosed quote hides the rest of the text); a NUL separator is searched
//    plainly. A separator at the very end makes an empty last item; the empty text has no items.
#pragma once

#include <cstdarg>
#include <initializer_list>

#include "kernel/pool.h"
#include "kernel/text_ref.h"

// ---- Construction and tests ----------------------------------------------------------------
// The C string's own bytes (no copy); a null string gives (null, 163).
TextRef StrFromC(const char* s);
inline constexpr TextRef StrPack(const char* p, uint16_t n) { return TextRef(p, n); }
// 0 when the text is usable, else its code (0xFFFF for no text).
[[nodiscard]] inline ResultCode StrCheck(TextRef t) { return t.ptr ? 0 : (t.len ? t.len : kNone); }
inline TextRef StrOrElse(TextRef a, TextRef b) { return a.len ? a : b; }
[[nodiscard]] inline ResultCode CodeOrElse(ResultCode a, ResultCode b) { return a ? a : b; }
TextRef StrOneChar(char c);
TextRef StrRepeat(TextRef text, uint16_t count);
// name + "=" + value; (null, 163) when either is empty.
TextRef StrNameValue(TextRef name, TextRef value);

// ---- Searching -------------------------------------------------------------------------------
uint16_t StrFindChar(TextRef text, uint16_t start, char c, bool plain);
uint16_t StrFindAny(TextRef text, uint16_t start, TextRef set, bool plain);
// First position of `needle` (an empty needle is never found).
uint16_t StrFind(TextRef text, TextRef needle, bool plain);
// As StrFind, starting the search at `start`.
uint16_t StrFindFrom(TextRef text, uint16_t start, TextRef needle, bool plain);
// Last position: kind 0 any character of `what`, kind 1 the character what[0], kind 2 the substring.
uint16_t StrFindLast(TextRef text, TextRef what, bool plain, int kind);
// Non-overlapping occurrences, counted from the left.
uint16_t StrCount(TextRef text, TextRef needle, bool plain);
// The text between the first closer that has an opener before it and the last such opener.
TextSpan StrInnermost(TextRef text, char opener, char closer, bool plain);

// ---- Lists -----------------------------------------------------------------------------------
// Item n as a view (n 0: empty text at the start; past the last item: empty text at the end).
TextRef StrItem(TextRef list, char sep, uint16_t n);
// View of the rest after the first separator (empty text at the end when there is none).
TextRef StrAfterItem(TextRef list, char sep);
uint16_t StrItemCount(TextRef list, char sep);
// 1-based number of the first item equal to `word` (case counts); 0 when absent.
uint16_t StrItemIndex(TextRef list, TextRef word, char sep);
int16_t StrItemNumber(TextRef list, char sep, uint16_t n);
// n > 0 replaces item n (padding with separators), n = 0 appends, n < 0 removes item |n|.
// The new list is the newest accumulator (AcumTop). Removing an item beyond the last leaves a copy
// of the list unchanged.
[[nodiscard]] ResultCode StrItemSet(TextRef list, TextRef item, char sep, int n);
TextRef StrListUnion(TextRef a, char sepA, TextRef b, char sepB);
TextRef StrListMinus(TextRef a, char sepA, TextRef b, char sepB);
// mode 1: the shortest item length; mode 0: the longest (lengths after StrUnquote).
uint16_t StrItemWidth(TextRef list, char sep, int mode);
// "a-b" holds a..b; "7" holds 7.
bool StrInRange(TextRef range, int64_t number);
// 1-based number of the first range of the comma list that holds the number; 0 when none.
uint16_t StrRangeIndex(TextRef ranges, int64_t number);

// ---- Cutting, joining and changing -----------------------------------------------------------
// View. start < 0: the last |start| characters; length 0xFFFF: the rest.
TextRef StrMid(TextRef text, int start, uint16_t length);
TextRef StrCopy(TextRef text);
// A NUL-terminated copy for system calls; a failed text gives "".
const char* StrCString(TextRef text);
TextRef StrConcat(TextRef a, TextRef b);
// a + sep + b; the separator is left out when a or b is empty.
TextRef StrJoin(TextRef a, TextRef sep, TextRef b);
TextRef StrReplace(TextRef text, TextRef oldText, TextRef newText, bool plain);
// The sides StrTrim and StrTrimSet trim (bits: left, right).
namespace trim {
inline constexpr int kLeft = 1;
inline constexpr int kRight = 2;
inline constexpr int kBoth = 3;
}  // namespace trim
// Views. sides: trim:: constants.
TextRef StrTrim(TextRef text, int sides);
TextRef StrTrimSet(TextRef text, int sides, TextRef set);
// View: the inside of '...' or "..." (at least two characters, same quote at both ends).
TextRef StrUnquote(TextRef text);
// The text in `quote`, or in the other quote when it holds that one; (null, 163) when it holds both.
TextRef StrQuote(TextRef text, char quote);
TextRef StrEnclose(TextRef text, char opener);
char StrCloser(char opener);
// View of the text between the first `opener` and its balanced closer; empty when unbalanced.
TextRef StrBracketed(TextRef text, char opener, bool plain);
// The modes of StrCase.
namespace lettercase {
inline constexpr int kLower = 0;
inline constexpr int kUpper = 1;
}  // namespace lettercase
// mode lettercase::kUpper: upper case, any other: lower case (ASCII letters only).
TextRef StrCase(TextRef text, int mode);
// Trimmed and unquoted; upper-cased when neither step changed it. Names compare in this form.
TextRef StrNormalize(TextRef text);
TextRef StrTranslate(TextRef text, TextRef from, TextRef to);
// `sequences` is cut into n pieces of equal width; piece k becomes character k of `chars`.
TextRef StrTranslateSeq(TextRef text, TextRef sequences, TextRef chars, uint16_t n);
TextRef StrFilter(TextRef text, TextRef set);
bool StrAllIn(TextRef text, TextRef set);
// Every run of `c` reduced to one.
TextRef StrSqueeze(TextRef text, char c, bool plain);
TextRef StrOverwrite(TextRef text, int position, TextRef other);
// Writes into `buffer` in place, never past `bufferLength`; a negative position counts from the end.
[[nodiscard]] ResultCode StrWriteAt(char* buffer, uint16_t bufferLength, int position, TextRef text);
// Copies `text` to buffer + used; the caller guarantees the room.
TextRef StrAppendRaw(TextRef text, char* buffer, uint16_t used);

// ---- Comparison and numbers ------------------------------------------------------------------
// 1 (a > b), 0xFFFF (a < b) or 0; 159 when either carries a code.
uint16_t StrCompare(TextRef a, TextRef b);
bool StrIsYes(TextRef text);
// 1 for a yes-word; else the leading decimal digits (blanks and a sign allowed), as 16 bits.
int16_t StrToInt(TextRef text);
// The leading decimal digits (blanks and a sign allowed) as a 64-bit number, saturating.
int64_t StrToInt64(TextRef text);
// printf into at most `maximum` characters; a longer result notes and answers 146.
TextRef StrFormat(uint16_t maximum, const char* format, ...) __attribute__((format(printf, 2, 3)));
TextRef StrFormatV(uint16_t maximum, const char* format, va_list args);

// The format with each "%s" replaced by the next of the values, in order ("%s" beyond the values
// by nothing); no other character of the format or the values is read as a format, so a format
// from a language module cannot misuse them. (null, 146) when the result would pass `maximum`.
TextRef StrFillPlaces(uint16_t maximum, TextRef format, std::initializer_list<TextRef> values);

// ---- Parameters inside a text ----------------------------------------------------------------
inline constexpr int kParamNul = 4;  // flag: parameters are divided by NUL bytes
// The value of "name:" or "name=" in the text.
TextSpan StrParam(TextRef text, TextRef name, int flags);
// The value as a view: (flags & 3) == 3 normalized, flags & 1 unquoted, else raw; absent: empty.
TextRef StrParamText(TextRef text, TextRef name, int flags);

// ---- Packed arrays held in a text ------------------------------------------------------------
uint16_t StrElemGet16(TextRef text, uint16_t index);          // 0 on a bad index
[[nodiscard]] ResultCode StrElemSet16(TextRef text, uint16_t index, uint16_t value);  // 0xFFFF on a bad index
int64_t StrElemGet64(TextRef text, uint16_t index);           // 0 on a bad index

uint16_t MemFindItem(const void* array, uint16_t count, const void* item, uint16_t itemSize);
uint16_t MemFindZero(const uint32_t* array, uint16_t count);

// ---- Fixed text buffers ----------------------------------------------------------------------
struct TextBuffer {
  ResultCode code = 0;  // sticky: once set, later writes are ignored
  uint16_t capacity = 0;
  char* data = nullptr;
  uint16_t used = 0;
};
[[nodiscard]] ResultCode TextBufferInit(TextBuffer& buffer, uint16_t ownerTag, uint16_t capacity);
// Writes at `position` (0xFFFF: append). Beyond the capacity the code becomes 153.
TextRef TextBufferWrite(TextBuffer& buffer, TextRef text, uint16_t position);
TextRef TextBufferText(const TextBuffer& buffer);
void TextBufferFree(TextBuffer& buffer, uint16_t ownerTag);

// text_list.cpp - one-character-separated lists: items, counts, edits, unions and ranges.
#include <algorithm>
#include <cstring>

#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "kernel/text_scan.h"

using textscan::FindSeparator;

// Treats a text as items divided by one separator byte, leaving it to FindSeparator to decide
// where an item ends, so a separator inside quotes does not divide unless it is NUL. Items are
// numbered from 1, and the plain readers return views into the caller's list, valid only as long
// as its bytes are. StrItemSet instead builds its result in the accumulator pool and returns just
// a code. The set operations, widths and number ranges are loops over the same count, item and
// index lookups.
TextRef StrAfterItem(TextRef list, char sep) {
  if (list.failed()) return list;
  uint16_t at = FindSeparator(list, 0, sep);
  if (at == kNone) return TextRef(list.ptr + list.len, 0);
  return TextRef(list.ptr + at + 1, static_cast<uint16_t>(list.len - at - 1));
}

// Steps over n - 1 separators and returns the span up to the next one: item 2 of "a,bc,d" starts
// at offset 2 and ends at 4. Item 0 and an item past the end are empty but usable texts that still
// point into the list, at its start and its end.
TextRef StrItem(TextRef list, char sep, uint16_t n) {
  if (list.failed()) return list;
  if (n == 0) return TextRef(list.ptr, 0);
  size_t start = 0;
  for (uint16_t i = 1; i < n; ++i) {
    uint16_t at = FindSeparator(list, start, sep);
    if (at == kNone) return TextRef(list.ptr + list.len, 0);
    start = size_t{at} + 1;
  }
  uint16_t end = FindSeparator(list, start, sep);
  if (end == kNone) end = list.len;
  return TextRef(list.ptr + start, static_cast<uint16_t>(end - start));
}

// An empty list has no items, yet a trailing separator opens one more: "a," counts 2.
uint16_t StrItemCount(TextRef list, char sep) {
  if (list.failed() || list.len == 0) return 0;
  uint16_t count = 1;
  for (size_t at = 0;; ++count) {
    uint16_t hit = FindSeparator(list, at, sep);
    if (hit == kNone) return count;
    at = size_t{hit} + 1;
  }
}

uint16_t StrItemIndex(TextRef list, TextRef word, char sep) {
  if (list.failed() || word.failed() || list.len < word.len || list.len == 0) return 0;
  size_t start = 0;
  for (uint16_t n = 1;; ++n) {
    uint16_t end = FindSeparator(list, start, sep);
    size_t stop = end == kNone ? list.len : end;
    // An empty word matches the first empty item, so it is found at 2 in "a,,b".
    if (stop - start == word.len && std::memcmp(list.ptr + start, word.ptr, word.len) == 0) return n;
    if (end == kNone) return 0;
    start = stop + 1;
  }
}

int16_t StrItemNumber(TextRef list, char sep, uint16_t n) {
  // The scope covers the texts made while normalizing; only the number leaves it.
  PoolScope scope;
  return StrToInt(StrNormalize(StrItem(list, sep, n)));
}

ResultCode StrItemSet(TextRef list, TextRef item, char sep, int n) {
  if (list.failed()) return list.code();
  if (item.failed()) return item.code();
  const uint16_t count = StrItemCount(list, sep);
  const size_t c = std::max<uint16_t>(count, 1);
  // Zero appends after the last item and a negative n names the item to remove, so -2 removes item
  // 2. Widening to 64 bits before negating keeps the smallest int in range.
  const size_t k = n == 0 ? size_t{count} + 1 : static_cast<size_t>(n < 0 ? -int64_t{n} : n);

  if (n < 0) {
    if (k > c) return AcumPush(list).code();  // nothing to remove
    TextRef old = StrItem(list, sep, static_cast<uint16_t>(k));
    size_t from = static_cast<size_t>(old.ptr - list.ptr);
    size_t to = from + old.len;
    if (c == 1) {
      from = 0, to = list.len;
    } else if (k == 1) {
      to += 1;  // the separator after the first item goes with it
    } else {
      from -= 1;  // the separator before the item goes with it
    }
    char* out = AcumNew(list.len - (to - from));
    if (!out) return rc::kOutOfMemory;
    std::memcpy(out, list.ptr, from);
    std::memcpy(out + from, list.ptr + to, list.len - to);
    return rc::kOk;
  }

  // Setting item 5 of "a,b" needs 5 - 2 = 3 separators, giving "a,b,,,x", and an append needs one.
  // Through c an empty list counts as one empty item, so its first item gets no leading separator.
  const size_t pad = k > c ? k - c : 0;
  TextRef old = k > c ? TextRef(list.ptr + list.len, 0) : StrItem(list, sep, static_cast<uint16_t>(k));
  const size_t head = static_cast<size_t>(old.ptr - list.ptr);
  const size_t tail = list.len - head - old.len;
  const size_t total = head + pad + item.len + tail;
  if (total > kMaxTextLength) return rc::kStringTooLong;
  char* out = AcumNew(total);
  if (!out) return rc::kOutOfMemory;
  std::memmove(out, list.ptr, head);
  std::memset(out + head, sep, pad);
  std::memmove(out + head + pad, item.ptr, item.len);
  std::memmove(out + head + pad + item.len, old.ptr + old.len, tail);
  return rc::kOk;
}

namespace {

// Joins onto `acc`, with `sepAcc`, every item of `source` that `lookup` does not hold.
TextRef JoinMissing(TextRef acc, char sepAcc, TextRef source, char sepSource, TextRef lookup, char sepLookup) {
  const uint16_t mark = AcumMark();
  const uint16_t items = StrItemCount(source, sepSource);
  for (uint16_t i = 1; i <= items && acc.ok(); ++i) {
    TextRef item = StrItem(source, sepSource, i);
    if (StrItemIndex(lookup, item, sepLookup) == 0) acc = StrJoin(acc, TextRef(&sepAcc, 1), item);
  }
  return AcumKeep(mark, acc);
}

}  // namespace

TextRef StrListUnion(TextRef a, char sepA, TextRef b, char sepB) {
  if (a.failed()) return TextRef::Fail(a.code());
  if (b.failed()) return TextRef::Fail(b.code());
  return JoinMissing(a, sepA, b, sepB, a, sepA);
}

TextRef StrListMinus(TextRef a, char sepA, TextRef b, char sepB) {
  if (a.failed()) return TextRef::Fail(a.code());
  if (b.failed()) return TextRef::Fail(b.code());
  return JoinMissing(""_t, sepA, a, sepA, b, sepB);
}

uint16_t StrItemWidth(TextRef list, char sep, int mode) {
  if (list.failed()) return 0;
  // The minimum starts from the length of the whole list, which no item can exceed; the maximum
  // starts from 0.
  uint16_t width = mode == 1 ? list.len : 0;
  const uint16_t items = StrItemCount(list, sep);
  for (uint16_t i = 1; i <= items; ++i) {
    uint16_t len = StrUnquote(StrItem(list, sep, i)).len;
    width = mode == 1 ? std::min(width, len) : std::max(width, len);
  }
  return width;
}

bool StrInRange(TextRef range, int64_t number) {
  if (range.failed()) return false;
  // With one item the first and the last are the same, so "5" covers just 5, while "3-7" covers 3
  // to 7.
  const uint16_t items = StrItemCount(range, '-');
  int64_t low = StrToInt64(StrItem(range, '-', 1));
  int64_t high = StrToInt64(StrItem(range, '-', items));
  return low <= number && number <= high;
}

// Positions start at 1, which leaves 0 to mean that no range holds the number: 6 in "1-3,5-9"
// gives 2.
uint16_t StrRangeIndex(TextRef ranges, int64_t number) {
  const uint16_t items = StrItemCount(ranges, ',');
  for (uint16_t i = 1; i <= items; ++i)
    if (StrInRange(StrItem(ranges, ',', i), number)) return i;
  return 0;
}

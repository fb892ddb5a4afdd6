// text_fuzz.cpp - the list operations of the text primitives on arbitrary texts.
//
// Input: an operation byte, two separator bytes, a 16-bit item number, the list's length (16 bits),
// the list, and the rest as the second text (an item, a word or another list).
// Besides the sanitizers, it checks what every caller relies on: views lie inside their argument,
// the items of a list put back together with its separator give the list, an item set is found
// again, and text results leave exactly one accumulator.
#include <cstring>
#include <string>

#include "kernel/pool.h"
#include "kernel/text.h"
#include "support/fuzz_input.h"
#include "support/fuzz_runtime.h"

namespace {

void CheckView(TextRef view, TextRef of, const char* what) {
  if (view.failed()) return;
  FuzzCheck(view.ptr >= of.ptr && view.ptr + view.len <= of.ptr + of.len, what);
}

bool HasQuote(TextRef text) {
  return std::memchr(text.ptr, '\'', text.len) || std::memchr(text.ptr, '"', text.len);
}

// Every item from 1 to the count, joined again with the separator, is the list.
void CheckItems(TextRef list, char sep) {
  const uint16_t count = StrItemCount(list, sep);
  std::string joined;
  for (uint16_t n = 1; n <= count; ++n) {
    const TextRef item = StrItem(list, sep, n);
    CheckView(item, list, "StrItem answers a view outside its list");
    if (n > 1) joined += sep;
    joined.append(item.ptr, item.len);
  }
  FuzzCheck(joined == list.view(), "the items of a list do not join to the list");
  CheckView(StrItem(list, sep, static_cast<uint16_t>(count + 1)), list, "StrItem past the end");
  CheckView(StrAfterItem(list, sep), list, "StrAfterItem answers a view outside its list");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint8_t operation = input.Byte();
  const char sep = static_cast<char>(input.Byte());
  const char sepB = static_cast<char>(input.Byte());
  const int16_t n = static_cast<int16_t>(input.Word());
  const std::string first = input.Take(input.Word());
  const std::string second = input.Rest();

  FuzzRuntime runtime;
  PoolScope scope;
  const TextRef list = FuzzText(first), other = FuzzText(second);
  switch (operation % 10) {
    case 0:
      CheckItems(list, sep);
      break;
    case 1: {
      const uint16_t found = StrItemIndex(list, other, sep);
      FuzzCheck(found == 0 || StrItem(list, sep, found).view() == other.view(), "StrItemIndex names another item");
      StrItemNumber(list, sep, static_cast<uint16_t>(n));
      break;
    }
    case 2: {
      // Item numbers are kept small: a large one only pads with separators.
      const int number = n % 300;
      const ResultCode code = StrItemSet(list, other, sep, number);
      if (code != 0) break;
      const TextRef result = AcumTop();
      CheckItems(result, sep);
      const bool quoteFree = !HasQuote(list) && !HasQuote(other) && sep != '\'' && sep != '"';
      if (number > 0 && quoteFree && !std::memchr(other.ptr, sep, other.len))
        FuzzCheck(StrItem(result, sep, static_cast<uint16_t>(number)).view() == other.view(),
                  "StrItemSet: the item set is not found at its number");
      break;
    }
    case 3:
      CheckItems(FuzzProduce([&] { return StrListUnion(list, sep, other, sepB); }, "StrListUnion"), sep);
      break;
    case 4:
      CheckItems(FuzzProduce([&] { return StrListMinus(list, sep, other, sepB); }, "StrListMinus"), sep);
      break;
    case 5:
      StrItemWidth(list, sep, n & 1);
      StrInRange(list, StrToInt64(other));
      StrRangeIndex(list, StrToInt64(other));
      break;
    case 6: {
      const int flags = n & 7;
      const TextSpan span = StrParam(list, other, flags);
      FuzzCheck(!span.found() || size_t{span.offset} + span.length <= list.len,
                "StrParam answers a span outside its text");
      const TextRef value = StrParamText(list, other, flags);
      if ((flags & 3) != 3) CheckView(value, list, "StrParamText answers a view outside its text");
      break;
    }
    case 7: {
      const TextSpan span = StrInnermost(list, sep, sepB, n & 1);
      FuzzCheck(!span.found() || size_t{span.offset} + span.length <= list.len,
                "StrInnermost answers a span outside its text");
      CheckView(StrBracketed(list, sep, n & 1), list, "StrBracketed answers a view outside its text");
      break;
    }
    case 8: {
      const uint16_t last = StrFindLast(list, other, n & 1, (n >> 1) & 3);
      FuzzCheck(last == kNone || last < list.len, "StrFindLast answers a position outside its text");
      StrCount(list, other, n & 1);
      const TextRef oldText = StrItem(other, sep, 1), newText = StrAfterItem(other, sep);
      FuzzProduce([&] { return StrReplace(list, oldText, newText, n & 1); }, "StrReplace");
      FuzzProduce([&] { return StrSqueeze(list, sep, n & 1); }, "StrSqueeze");
      break;
    }
    default:
      FuzzProduce([&] { return StrNormalize(list); }, "StrNormalize");
      CheckView(StrUnquote(list), list, "StrUnquote answers a view outside its text");
      CheckView(StrTrim(list, n & 3), list, "StrTrim answers a view outside its text");
      CheckView(StrMid(list, n, static_cast<uint16_t>(n)), list, "StrMid answers a view outside its text");
      FuzzProduce([&] { return StrQuote(list, sep); }, "StrQuote");
      FuzzProduce([&] { return StrOverwrite(list, n, other); }, "StrOverwrite");
      break;
  }
  return 0;
}

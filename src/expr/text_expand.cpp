// text_expand.cpp - replacing [expression] references inside a text by their values.
#include "expr/text_expand.h"

#include <cstring>

#include "expr/expr.h"
#include "files/app_paths.h"
#include "kernel/command_line.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/scaled.h"
#include "kernel/text.h"

namespace {

// The innermost reference at or after `from`: the span of the text between the first "]" that has
// a "[" before it and the nearest such "[". Offset 0xFFFF when there is none.
TextSpan FindReference(TextRef text, uint16_t from, bool plain) {
  uint16_t open = kNone;
  for (uint16_t at = StrFindAny(text, from, "[]"_t, plain); at != kNone; at = StrFindAny(text, at + 1, "[]"_t, plain)) {
    if (text[at] == '[') {
      open = at;
    } else if (open != kNone) {
      return TextSpan{open, static_cast<uint16_t>(at - open - 1)};
    }
  }
  return TextSpan{};
}

// The reference resolved by name: a key of the lookup list, a command-line option, or the name of
// an application folder (with kLookupsOnly the lookup list alone). The empty text when none of them
// knows it. A new accumulator.
TextRef LookupValue(TextRef reference, uint16_t flags, TextRef lookups) {
  const uint16_t mark = AcumMark();
  const TextRef listed = StrParamText(lookups, reference, 1);
  if (listed.len || (flags & expand::kLookupsOnly)) return AcumKeep(mark, listed);
  const TextRef option = OptionValue(reference);
  if (option.len) return AcumKeep(mark, option);
  const uint16_t folderKind = StrItemIndex(kAppPathNames, reference, ',');
  return AcumKeep(mark, folderKind ? AppPath(folderKind) : ""_t);
}

// The value of one reference, trimmed and quoted as the flags ask. A new accumulator, or the code.
TextRef ReferenceValue(TextRef reference, uint16_t flags, TextRef lookups) {
  const uint16_t mark = AcumMark();
  TextRef value = flags & expand::kLookups ? LookupValue(reference, flags, lookups) : ""_t;
  if (value.failed()) return value;
  const bool listOnly = (flags & expand::kLookups) && (flags & expand::kLookupsOnly);
  if (value.len == 0 && !listOnly) {
    if (reference.len && reference[reference.len - 1] == '%') {
      value = reference;
    } else {
      const uint16_t result = ExprEvaluate(reference);
      if (result > kind::kText) {
        AcumRelease(mark);
        return TextRef::Fail(result);
      }
      value = AcumTop();
      if (result == kind::kNumber) {
        value = NumText(NumFromValue(value));
        if (value.ok() && value.len == 0 && !(flags & expand::kEmptyNumber)) value = "0"_t;
      }
    }
  }
  if (!(flags & expand::kNoTrim)) value = StrTrim(value, trim::kBoth);
  if (flags & expand::kQuoted) value = StrQuote(value, flags & expand::kDoubleQuoted ? '"' : '\'');
  return AcumKeep(mark, value);
}

}  // namespace

TextRef TextExpand(TextRef text, uint16_t flags, TextRef lookups) {
  if (text.failed()) return text;
  const uint16_t mark = AcumMark();
  TextRef current = AcumPush(text);
  const bool plain = flags & expand::kInQuotes;
  uint16_t from = 0;
  uint16_t rescans = 0;
  for (TextSpan reference = FindReference(current, from, plain); current.ok() && reference.found();
       reference = FindReference(current, from, plain)) {
    const TextRef value = ReferenceValue(TextRef(current.ptr + reference.offset + 1, reference.length), flags, lookups);
    if (value.failed()) {
      AcumRelease(mark);
      return value;
    }
    const uint16_t open = reference.offset;
    const uint16_t after = static_cast<uint16_t>(open + reference.length + 2);
    const TextRef head = AcumConcat(TextRef(current.ptr, open), value);
    current = AcumKeep(mark, AcumConcat(head, TextRef(current.ptr + after, static_cast<uint16_t>(current.len - after))));
    if (!(flags & expand::kRescan)) {
      from = static_cast<uint16_t>(open + value.len);
    } else if (open == from && ++rescans >= kExpandMaxRescans) {
      AcumRelease(mark);
      return TextRef::Fail(rc::kLoopFailure);
    } else {
      rescans = open == from ? rescans : 1;
      from = open;
    }
  }
  if (current.ok() && (flags & expand::kEscapes))
    current = StrReplace(StrReplace(current, "\\}"_t, "]"_t, true), "\\{"_t, "["_t, true);
  return AcumKeep(mark, current);
}

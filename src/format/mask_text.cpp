// mask_text.cpp - choosing how a value meets a mask, and text masks with their placeholder runs.
#include <cstring>

#include "format/mask.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

constexpr TextRef kAnyPlaceholder = "\\?#0"_t;
constexpr TextRef kTextPlaceholder = "\\?"_t;
constexpr TextRef kNumericValueChars = ".-1234567890,D "_t;

// Turns every "backslash, blanks, backslash" run of the mask into backslashes. A run whose
// characters before the next backslash are not all blanks stays as it is; later runs still count.
void ExpandBlankRuns(char* mask, uint16_t length) {
  const TextRef text(mask, length);
  uint16_t from = 0;
  for (;;) {
    uint16_t open = from;
    for (;; ++open) {
      open = StrFindChar(text, open, '\\', false);
      if (open == kNone || open + 1 >= length) return;
      if (mask[open + 1] == ' ') break;
    }
    const uint16_t close = StrFindChar(text, static_cast<uint16_t>(open + 1), '\\', false);
    if (close == kNone) return;
    bool allBlank = true;
    for (uint16_t k = open + 1; k < close; ++k) allBlank = allBlank && mask[k] == ' ';
    if (allBlank) {
      std::memset(mask + open + 1, '\\', close - open - 1);
      from = open;
    } else {
      from = static_cast<uint16_t>(open + 2);
    }
  }
}

}  // namespace

TextRef MaskText(TextRef mask, TextRef value, int kind) {
  if (mask.failed()) return mask;
  if (value.failed()) return value;
  const uint16_t mark = AcumMark();
  const TextRef out = AcumPush(mask);
  const TextRef expanded = AcumPush(mask);
  if (out.failed() || expanded.failed()) {
    AcumRelease(mark);
    return TextRef::Fail(rc::kOutOfMemory);
  }
  ExpandBlankRuns(const_cast<char*>(expanded.ptr), expanded.len);

  char* target = const_cast<char*>(out.ptr);
  uint16_t next = 0;  // the value's next character for sequential placeholders
  for (uint16_t at = 0;; ++at) {
    at = StrFindAny(expanded, at, kTextPlaceholder, false);
    if (at == kNone) break;
    if (expanded[at] == '?' && kind == kMaskTextPositional) {
      target[at] = at < value.len ? value.ptr[at] : ' ';
    } else {
      target[at] = next < value.len ? value.ptr[next] : ' ';
      ++next;
    }
  }
  return AcumKeep(mark, out);
}

TextRef MaskApply(TextRef mask, TextRef value, int mode) {
  if (mask.failed()) return mask;
  if (value.failed()) return value;
  const uint16_t first = StrFindAny(mask, 0, kAnyPlaceholder, false);
  if (first == kNone) return AcumPush(mask);
  const bool digitFirst = mask[first] == '#' || mask[first] == '0';
  const bool numeric = mode == kMaskNumericMode ||
                       (mode != kMaskTextMode && digitFirst && StrAllIn(value, kNumericValueChars));
  if (numeric)
    return MaskNumber(mask, StrTrim(value, trim::kBoth), mode == kMaskNumericMode ? kMaskParamsDefault : MaskParamsCurrent());
  if (digitFirst && StrFindAny(mask, 0, kTextPlaceholder, false) == kNone) return AcumPush(mask);
  return MaskText(mask, value, mask[first] == '?' ? kMaskTextPositional : kMaskTextSequential);
}

// mask_params.cpp - reading mask parameter texts and keeping the current one.
#include "format/mask_params.h"

#include <cstring>

#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

// The current text lives in a fixed record: it is small, set rarely and needs no release.
struct CurrentParams {
  char bytes[kMaskParamsRoom];
  uint16_t length = 0;  // 0: the default is current
};
CurrentParams current;

}  // namespace

MaskSeparators MaskSeparatorsRead(TextRef text) {
  if (text.failed() || text.len < 2) text = kMaskParamsDefault;
  return MaskSeparators{static_cast<char>(text[0]), static_cast<char>(text[1])};
}

MaskParams MaskParamsRead(TextRef text) {
  if (text.failed() || text.len < 2) text = kMaskParamsDefault;
  MaskParams p;
  const MaskSeparators separators = MaskSeparatorsRead(text);
  p.decimal = separators.decimal;
  p.thousands = separators.thousands;
  const TextRef items(text.ptr + 2, static_cast<uint16_t>(text.len - 2));
  p.numberChars = StrUnquote(StrItem(items, ',', 1));
  p.typedLogical = StrUnquote(StrItem(items, ',', 2));
  p.logicalWords = StrUnquote(StrItem(items, ',', 3));
  return p;
}

TextRef MaskParamsCurrent() {
  return current.length ? TextRef(current.bytes, current.length) : kMaskParamsDefault;
}

ResultCode MaskParamsSet(TextRef text) {
  if (text.failed()) return text.code();
  if (text.len > kMaskParamsRoom) return rc::kStringTooLong;
  if (text.len) std::memcpy(current.bytes, text.ptr, text.len);
  current.length = text.len;
  return rc::kOk;
}

// format_fuzz.cpp - masks, field values and dates on arbitrary texts.
//
// Input: one selector byte, a type letter byte, a width byte (255: no width), then up to three
// texts separated by NUL bytes: the mask or typed text, the value, and the mask parameters made
// current first (which also serve as the date texts of slot 0,0).
#include <string>

#include "format/date.h"
#include "format/field_value.h"
#include "format/mask.h"
#include "format/mask_params.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "support/fuzz_input.h"
#include "support/fuzz_runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint8_t selector = input.Byte();
  const char letter = static_cast<char>(input.Byte());
  const uint8_t widthByte = input.Byte();
  const uint16_t width = widthByte == 255 ? kNoFieldWidth : widthByte;
  const std::string text = input.Until('\0');
  const std::string value = input.Until('\0');
  const std::string params = input.Rest();

  FuzzRuntime runtime;
  if (!params.empty()) (void)MaskParamsSet(FuzzText(params));
  // The month names and long-date template come from the third text too; the top bit of the
  // selector makes the language read the day first.
  (void)EnvSet(env::kAppGroup, env::kDateTexts, FuzzText(params));
  if (selector & 0x80) (void)EnvSet(env::kAppGroup, env::kLangModule, "ES"_t);
  const TextRef t = FuzzText(text), v = FuzzText(value);
  switch (selector % 12) {
    case 0: {
      const int mode = selector / 12 % 3 == 2 ? kMaskAutoMode : selector / 12 % 3;
      FuzzProduce([&] { return MaskApply(t, v, mode); }, "MaskApply");
      break;
    }
    case 1: FuzzProduce([&] { return MaskText(t, v, selector / 12 % 2); }, "MaskText"); break;
    case 2: FuzzProduce([&] { return MaskNumber(t, v, MaskParamsCurrent()); }, "MaskNumber"); break;
    case 3: FuzzProduce([&] { return NumberFromText(t); }, "NumberFromText"); break;
    case 4: FuzzProduce([&] { return FieldStore(letter, t, width); }, "FieldStore"); break;
    case 5: FuzzProduce([&] { return FieldDisplay(letter, t, width); }, "FieldDisplay"); break;
    case 6: FuzzProduce([&] { return FieldFit(letter, t, width); }, "FieldFit"); break;
    case 7: FuzzProduce([&] { return FieldMask(letter, width, selector & 0x80); }, "FieldMask"); break;
    case 8: FuzzProduce([&] { return DateParse(t); }, "DateParse"); break;
    case 9: FuzzProduce([&] { return DateDisplay(t, selector / 12 % 6); }, "DateDisplay"); break;
    case 10: {
      PoolScope scope;
      DateShift(t, static_cast<int64_t>(StrToInt64(v)), 1 << (selector / 12 % 4));
      DatePart(t, selector / 12 % 16);
      break;
    }
    default: FuzzProduce([&] { return DateJoin(t, v, FuzzText(params)); }, "DateJoin"); break;
  }
  return 0;
}

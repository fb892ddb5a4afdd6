// screen_fuzz.cpp - screen sets from hostile files: parameters (PPN) and layouts (PAN).
//
// Input: a screen number byte, a flags byte, the length of SET.PPN (16 bits), its bytes, then
// SET.PAN. The set's screen count is read; the screen's parameters are loaded and every parameter
// number looked up (values that are expressions are evaluated); parameters without quotes are
// written back and must load again with the same items; the layout is read into descriptors with its texts
// placed into a layout text, as the screen designer does.
#include <string>
#include <string_view>
#include <vector>

#include "definitions/field_descriptor.h"
#include "definitions/screen_layout.h"
#include "definitions/screen_params.h"
#include "definitions/text_place.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "support/fuzz_input.h"
#include "support/fuzz_runtime.h"

namespace {

constexpr uint16_t kHighestParam = 120;
constexpr uint16_t kFieldCapacity = 100;
constexpr uint16_t kParamGroup = 31;  // loaded parameter texts

// The ":" items of a parameter text without quotes, leaving out empty ones: an empty line carries
// no parameter, and the lines are joined without it.
std::vector<std::string> ParameterItems(std::string_view text) {
  std::vector<std::string> items;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(':', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) items.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

void ReadParameters(uint16_t screen) {
  PoolScope scope;
  if (ScreenParamsLoad("SET.PPN"_t, screen) != 0) return;
  const TextRef loaded = AcumPush(EnvTop(kParamGroup));
  for (uint16_t n = 1; n <= kHighestParam; ++n) {
    PoolScope each;
    FuzzProduce([&] { return ParamValue(n, n % 3 == 0 ? 2 : 0, loaded); }, "ParamValue");
  }
  const bool quoted = StrFindAny(loaded, 0, "'\""_t, true) != kNone;
  if (ScreenParamsWrite("SET.PPN"_t, screen) == 0 && !quoted) {
    (void)ScreenParamsDrop();
    FuzzCheck(ScreenParamsLoadOrEmpty("SET.PPN"_t, screen) == 0, "written parameters do not load");
    FuzzCheck(ParameterItems(EnvTop(kParamGroup).view()) == ParameterItems(loaded.view()),
              "written parameters load changed");
  }
  (void)ScreenParamsDrop();
}

void ReadLayout(uint16_t screen, uint16_t flags) {
  PoolScope scope;
  ScreenFieldDesc fields[kFieldCapacity];
  std::string layout;  // kept outside the pool: the reader releases it after every line
  const uint16_t count = ScreenLayoutRead("SET"_t, screen, flags, fields, kFieldCapacity, [&](TextRef content) -> ResultCode {
    // A text line: kind digit, row and column in two characters each, then the text.
    if (content.len < 5) return 0;
    const uint16_t row = static_cast<uint16_t>(StrToInt(StrMid(content, 1, 2)));
    const uint16_t column = static_cast<uint16_t>(StrToInt(StrMid(content, 3, 2)));
    PoolScope place;
    const TextRef placed = TextPlace(FuzzText(layout), row, column, StrMid(content, 5, kNone));
    if (placed.ok()) layout.assign(placed.ptr, placed.len);
    return 0;
  });
  FuzzCheck(count <= kFieldCapacity || count >= 128, "more fields than descriptors");
  for (uint16_t i = 0; i < count && i < kFieldCapacity; ++i) {
    uint16_t row = 0, column = 0;
    const uint16_t at = TextPosition(FuzzText(layout), fields[i].row, fields[i].column);
    if (at != kNone) TextRowColumn(FuzzText(layout), at, row, column);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint16_t screen = input.Byte();
  const uint16_t flags = input.Byte();
  const std::string parameters = input.Take(input.Word());
  const std::string layout = input.Rest();

  FuzzRuntime runtime;
  FuzzWriteFile("SET.PPN", parameters);
  FuzzWriteFile("SET.PAN", layout);
  const uint16_t count = ScreenCount("SET"_t);
  ReadParameters(screen);
  ReadLayout(screen, flags);
  if (count != screen && count <= kMaxScreens) ReadLayout(count, flags);
  return 0;
}

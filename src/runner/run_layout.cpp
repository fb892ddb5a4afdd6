// run_layout.cpp - a screen's layout lines turned into fields and placed texts.
#include "runner/run_layout.h"

#include "definitions/screen_layout.h"
#include "kernel/error_detail.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "runner/run_fault.h"

namespace {

// A text line's content: kind digit, row and column in two characters each, then the text.
constexpr uint16_t kRowAt = 1, kColumnAt = 3, kTextAt = 5, kNumberLength = 2;

uint16_t NumberAt(TextRef content, uint16_t at) {
  PoolScope scope;
  return static_cast<uint16_t>(StrToInt64(StrTrim(StrMid(content, at, kNumberLength), trim::kBoth)));
}

}  // namespace

ResultCode RunLayoutRead(const RunPlace& place, RunLayout& layout) {
  layout = RunLayout{};
  std::vector<ScreenFieldDesc> fields(kRunLayoutFields);
  PoolScope scope;
  const uint16_t count = ScreenLayoutRead(RunText(place.set), place.screen, layoutflag::kEmptyIsNoScreen, fields.data(),
                                          kRunLayoutFields, [&layout](TextRef content) -> ResultCode {
                                            if (content.len < kTextAt) return rc::kOk;
                                            PoolScope inner;
                                            const TextRef text = StrTrim(StrMid(content, kTextAt, kMaxTextLength), trim::kBoth);
                                            RunLayoutText placed{NumberAt(content, kRowAt), NumberAt(content, kColumnAt), std::string(text.view())};
                                            // A header is no part of what is shown.
                                            if (placed.row == 1 && placed.column == 1 && placed.text.starts_with('<')) return rc::kOk;
                                            layout.texts.push_back(std::move(placed));
                                            return rc::kOk;
                                          });
  if (count >= rc::kFirstError)
    return RunFaultAppend(count, "the layout of " + RunPlaceName(place), {place.set});
  fields.resize(count);
  layout.fields = std::move(fields);
  return rc::kOk;
}

// run_fault.cpp - the runner's failures noted with their detail.
#include "runner/run_fault.h"

#include <algorithm>

#include "kernel/error_detail.h"
#include "kernel/last_error.h"

// Records a failure in two stages: RunFault notes the code and starts a new detail, and
// RunFaultAppend adds context as the code passes up through callers. RunText limits the length
// before narrowing it, since 65540 would otherwise wrap to 4.
TextRef RunText(std::string_view text) {
  return TextRef(text.data(), static_cast<uint16_t>(std::min<size_t>(text.size(), kMaxTextLength)));
}

namespace {

void PathsNote(std::initializer_list<std::string_view> paths) {
  for (const std::string_view path : paths) ErrorDetailPathNote(RunText(path));
}

}  // namespace

ResultCode RunFault(ResultCode code, ErrorModule module, std::string_view detail, std::initializer_list<std::string_view> paths) {
  ErrorNote(note::kFirst, module, code, 0);
  (void)ErrorDetail(code, RunText(detail), false);
  // Follows ErrorDetail, because the paths noted are those within that detail.
  PathsNote(paths);
  return code;
}

ResultCode RunFaultAppend(ResultCode code, std::string_view detail, std::initializer_list<std::string_view> paths) {
  (void)ErrorDetail(code, RunText(detail), true);
  PathsNote(paths);
  return code;
}

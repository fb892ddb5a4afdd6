// run_fault.cpp - the runner's failures noted with their detail.
#include "runner/run_fault.h"

#include <algorithm>

#include "kernel/error_detail.h"
#include "kernel/last_error.h"

TextRef RunText(std::string_view text) {
  return TextRef(text.data(), static_cast<uint16_t>(std::min<size_t>(text.size(), kMaxTextLength)));
}

ResultCode RunFault(ResultCode code, ErrorModule module, std::string_view detail) {
  ErrorNote(note::kFirst, module, code, 0);
  return static_cast<ResultCode>(ErrorDetail(code, RunText(detail), false));
}

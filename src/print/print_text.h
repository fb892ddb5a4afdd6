// print_text.h - small helpers the print runtime shares: its std::string texts handed to the
// runtime, blanks trimmed, and a failure noted with its whole detail.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/text_ref.h"

// A view of the text as a runtime text (cut at the longest text the runtime holds).
inline TextRef PrintTextRef(std::string_view text) {
  return TextRef(text.data(), static_cast<uint16_t>(std::min<size_t>(text.size(), kMaxTextLength)));
}

// The text without blanks at either end, or at its end.
inline std::string_view PrintTrim(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
inline std::string_view PrintTrimEnd(std::string_view text) {
  const size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// Notes `code` under `module` with `detail` as the whole error detail; answers the code.
inline ResultCode PrintNote(ErrorModule module, ResultCode code, const std::string& detail) {
  ErrorDetailClear();
  ErrorDetail(0, PrintTextRef(detail), false);
  return ErrorNote(note::kAlways, module, code, code);
}

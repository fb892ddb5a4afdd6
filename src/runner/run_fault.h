// run_fault.h - the runner's failures noted for the user, and texts handed to the runtime.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "kernel/result_codes.h"
#include "kernel/text_ref.h"

// A runtime text over `text`, cut at the longest text the runtime holds.
[[nodiscard]] TextRef RunText(std::string_view text);

// Notes `code` under `module` (first error only) and makes `detail` the error detail, each of the
// runtime paths `paths` in it shown as on this system (ErrorDetailShown). Answers `code`.
[[nodiscard]] ResultCode RunFault(ResultCode code, ErrorModule module, std::string_view detail,
                                  std::initializer_list<std::string_view> paths = {});
// Appends `detail` to the error detail, each of `paths` in it shown as on this system. Answers `code`.
[[nodiscard]] ResultCode RunFaultAppend(ResultCode code, std::string_view detail, std::initializer_list<std::string_view> paths = {});

// error_text.h - names and texts of result codes, as the user reads them.
//
// Codes below 128 read as a catalog message (0 success, 1-120 the warning word), the caller's own
// message (121, the error detail) or a condition's name (122-127). Errors read "Error " + name,
// then the module that noted the first error in parentheses, then ": " and the error detail.
#pragma once

#include <string>
#include <string_view>

#include "kernel/result_codes.h"

// The name of the code; "Indefinido" for a code without a name. A view of constant text.
TextRef ErrorName(ResultCode code);

// The name of the module; the empty text for none or an unknown number. A view of constant text.
TextRef ErrorModuleName(ErrorModule module);

// 0xFFFF stands for the code noted in the last-error record (0xFFFF again when none is noted).
[[nodiscard]] ResultCode ErrorCodeResolve(ResultCode code);

// What a code's text is built from, apart from the code's name.
struct ErrorTextParts {
  std::string_view success;      // message 0005
  std::string_view warning;      // message 0008
  std::string_view errorPrefix;  // message 0009
  std::string_view moduleName;   // the module that noted the first error, or empty
  std::string_view detail;       // the error detail, or empty
};

// The parts as they stand now, the detail as ErrorDetailShown gives it. The texts are new
// accumulators: the caller releases to its mark.
ErrorTextParts ErrorTextPartsNow();

// The text of a code (already resolved) from the given parts: ErrorText's form when `errorForm`,
// else CodeText's (for errors just the name).
std::string ErrorTextCompose(ResultCode code, const ErrorTextParts& parts, bool errorForm);

// The text of the code as the first table of codes gives it (errors: their name).
TextRef CodeText(ResultCode code);

// CodeText; for errors "Error " + name + "(module)" + ": detail", leaving out what is absent.
TextRef ErrorText(ResultCode code);

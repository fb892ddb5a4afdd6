// check_keyed.cpp - the lines of a screen set's file by screen, with their line numbers, so that a
// finding about a screen's parameter or layout item names the line it stands on.
#include "reports/check/check_parts.h"
#include "definitions/definition_lines.h"
#include "definitions/keyed_file.h"
#include "definitions/screen_params.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

KeyedLines KeyedLinesIndex(CheckReport& report, const std::string& file, uint16_t type) {
  KeyedLines lines;
  const ResultCode code = DefinitionLinesRead(Ref(file), false, [&](TextRef line, uint32_t number) -> ResultCode {
    const uint32_t key = LineKey(type, line);
    if (key < 1 || key > kMaxScreens) {
      if (!StrTrim(line, trim::kBoth).empty()) report.Add(file, number, checkcode::kNoScreen, "the line names no screen from 1 to 99");
      return rc::kOk;
    }
    lines[key].push_back({number, Kept(KeyedLineContent(type, line))});
    return rc::kOk;
  });
  if (code && code != rc::kFileNotFound) report.AddCode(file, 0, code, "the file does not read");
  return lines;
}

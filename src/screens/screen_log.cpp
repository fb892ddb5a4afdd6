// screen_log.cpp - the value log: texts and field values appended to the file of the OUTPUT option.
#include "kernel/command_line.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "kernel/whole_files.h"
#include "screens/screen_controls.h"
#include "screens/screen_runtime.h"

namespace {

constexpr int64_t kAppend = kFileAppend;
constexpr TextRef kValueSeparator = ","_t;

}  // namespace

ResultCode ScreenLogText(TextRef text) {
  PoolScope scope;
  const TextRef file = OptionByNumber(option::kOutput);
  if (file.empty()) return rc::kOk;
  // The file is looked up first, so without one even a failed text counts as success. With one,
  // the failure is returned and nothing is written.
  if (text.failed()) return text.code();
  return text.empty() ? rc::kOk : FileWrite(file, kAppend, text);
}

ResultCode ScreenValuesLog() {
  if (IntVarGet(sysvar::kOutHnd) == 0) return rc::kOk;
  const ScreenRecord* screen = ScreenCurrent();
  if (!screen || !ScreenWindowCurrent()) return rc::kScreenStructErr;
  PoolScope scope;
  TextRef line = ""_t;
  // Each value is trimmed and quoted, and the values are joined by commas in field order, as in
  // "A","12". The whole line is built before one call writes it, so values are not appended one by
  // one.
  for (uint16_t n = 1; n <= screen->fieldCount; ++n) {
    const TextRef value = StrQuote(StrTrim(ScreenFieldValue(n), trim::kBoth), '"');
    line = n == 1 ? value : StrConcat(StrConcat(line, kValueSeparator), value);
  }
  return ScreenLogText(StrConcat(line, "\r\n"_t));
}

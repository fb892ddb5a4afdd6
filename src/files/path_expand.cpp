// path_expand.cpp - expansion of %NAME% references in paths.
#include "files/path_expand.h"

#include <string>

#include "files/app_paths.h"
#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "os/environment.h"

namespace {

constexpr TextRef kWindowsVariables =
    "ALLUSERSPROFILE,APPDATA,CommonProgramFiles,HOMEDRIVE,HOMEPATH,ProgramFiles,SYSTEMDRIVE,SystemRoot,TEMP,USERPROFILE"_t;
constexpr TextRef kWindowsVariablesLower =
    "allusersprofile,appdata,commonprogramfiles,homedrive,homepath,programfiles,systemdrive,systemroot,temp,userprofile"_t;

// The value of a folder or Windows variable name; `known` is false for any other name.
TextRef KnownValue(TextRef name, bool& known) {
  known = true;
  if (const uint16_t kind = StrItemIndex(kAppPathNames, name, ',')) return AppPath(kind);
  uint16_t variable = StrItemIndex(kWindowsVariables, name, ',');
  if (!variable) variable = StrItemIndex(kWindowsVariablesLower, StrCase(name, lettercase::kLower), ',');
  if (variable) return EnvVarGet(StrItem(kWindowsVariables, ',', variable));
  known = false;
  return TextRef();
}

}  // namespace

TextRef EnvVarGet(TextRef name) {
  if (name.failed()) return TextRef::Fail(name.code());
  std::string value;
  if (!WindowsVariable(name.view(), value)) {
    // Its value holds a character no runtime text can: any narrowed form would name another path.
    ErrorDetail(0, StrFormat(1024, "%%%.*s%%", static_cast<int>(name.len), name.ptr), true);
    return TextRef::Fail(static_cast<ResultCode>(ErrorNote(note::kFirst, ErrorModule::Streams, rc::kBadStringType, rc::kBadStringType)));
  }
  if (value.size() > kMaxTextLength) return TextRef::Fail(rc::kStringTooLong);
  return AcumPush(TextRef(value.data(), static_cast<uint16_t>(value.size())));
}

TextRef PathExpand(TextRef text) {
  if (text.failed()) return TextRef::Fail(text.code());
  const uint16_t mark = AcumMark();
  // Values may hold references in turn; the bound ends a value that refers to itself.
  for (uint16_t pass = 0; pass < kEnvExpandPasses && text.ok(); ++pass) {
    const uint16_t open = StrFindChar(text, 0, '%', true);
    const uint16_t close = open == kNone ? kNone : StrFindChar(text, open + 1, '%', true);
    if (close == kNone || close == open + 1) break;
    const TextRef reference = StrMid(text, open, close - open + 1);
    bool known = false;
    const TextRef value = KnownValue(StrMid(reference, 1, reference.len - 2), known);
    const TextRef expanded = known ? StrReplace(text, reference, value, true) : EnvExpand(text);
    if (expanded.ok() && expanded.view() == text.view()) break;
    text = expanded;
  }
  return AcumKeep(mark, EnvExpand(text));
}

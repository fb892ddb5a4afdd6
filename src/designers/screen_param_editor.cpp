// screen_param_editor.cpp - parameter forms over a screen's parameter text: building the form,
// filling its inputs from the text, storing the answers back and writing the parameter file.
#include "designers/screen_param_editor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "definitions/keyed_file.h"
#include "definitions/screen_params.h"
#include "designers/designer_state.h"
#include "designers/screen_designer.h"
#include "designers/screen_param_store.h"
#include "expr/text_expand.h"
#include "forms/form_spec.h"
#include "forms/forms.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "screens/screen_runtime.h"

namespace {

constexpr uint16_t kHelpParam = 19;  // HELP$
constexpr uint16_t kFieldDefsParam = 51;  // FD$
constexpr uint16_t kMaxSpec = 0xFFFF;

// A parameter that receives an entered value: whole (item 0) or as one item of its list.
struct ParamTarget {
  std::string name;
  uint16_t item = 0;
};

// The parameter text loaded on group 31 for the editor's run, dropped however the run ends.
class LoadedParams {
 public:
  explicit LoadedParams(TextRef file, uint16_t screen)
      : code_(file.len ? ScreenParamsLoadOrEmpty(file, screen) : EnvPush(kParamsGroup, ""_t)) {}
  ~LoadedParams() {
    if (!code_) (void)ScreenParamsDrop();
  }
  LoadedParams(const LoadedParams&) = delete;
  LoadedParams& operator=(const LoadedParams&) = delete;
  ResultCode code() const { return code_; }
  std::string text() const { return std::string(EnvTop(kParamsGroup).view()); }
  ResultCode Replace(const std::string& text) const {
    if (text.size() > kMaxTextLength) return rc::kStringTooLong;
    if (const ResultCode popped = EnvPop(kParamsGroup)) return popped;
    return EnvPush(kParamsGroup, TextRef(text.data(), static_cast<uint16_t>(text.size())));
  }

 private:
  ResultCode code_;
};

TextRef Text(const std::string& text) { return TextRef(text.data(), static_cast<uint16_t>(text.size())); }

// The names of a comma list that get a field of FormFromNames, each as a target of `item`.
void NameTargets(TextRef names, uint16_t item, std::vector<ParamTarget>& targets) {
  const uint16_t count = StrItemCount(names, ',');
  for (uint16_t i = 1; i <= count; ++i) {
    PoolScope scope;
    const TextRef name = StrTrim(StrItem(names, ',', i), trim::kBoth);
    if (name.len && FormNameHasField(name)) targets.push_back({std::string(name.view()), item});
  }
}

// The names of every parameter the text holds, joined with ",".
std::string PresentNames(const std::string& text) {
  std::string names;
  for (const std::string& entry : ParamSplit(text, ':')) {
    const size_t equals = entry.find('=');
    if (equals == std::string::npos || equals == 0) continue;
    if (!names.empty()) names += ',';
    names += entry.substr(0, equals);
  }
  return names;
}

// Fills the form's references from the parameter text, adds the help file, runs the form and stores
// the answers by target, in field order; writes the file when something changed.
ResultCode RunAndStore(const LoadedParams& params, TextRef title, TextRef spec, uint16_t expandFlags,
                       const std::vector<ParamTarget>& targets, TextRef file, uint16_t screen, TextRef help) {
  PoolScope scope;
  const std::string before = params.text();
  TextRef form = TextExpand(spec, expandFlags, Text(before));
  if (help.len && form.ok()) {
    const TextRef helpName = ParamName(kHelpParam);
    form = StrFormat(kMaxSpec, "%.*s /%.*s=\"%.*s\"", form.len, form.ptr, helpName.len, helpName.ptr, help.len, help.ptr);
  }
  if (form.failed()) return form.code();
  const FormResult answer = FormRun(title, form);
  if (answer.status) return answer.status;
  std::string text = before;
  bool changed = false;
  // A batch answer shorter than the form leaves the parameters it does not reach as they are.
  const size_t answered = std::min<size_t>(targets.size(), StrItemCount(answer.values, ','));
  for (size_t i = 0; i < answered; ++i) {
    PoolScope item;
    // A form's input comes back padded to its width: the value stored is trimmed, so an input left
    // as it was stores nothing and an emptied one removes its parameter.
    const TextRef value = StrTrim(StrUnquote(StrItem(answer.values, ',', static_cast<uint16_t>(i + 1))), trim::kBoth);
    const ParamStored stored = ParamTextStore(text, targets[i].name, value.view(), targets[i].item);
    if (stored.code) return stored.code;
    changed |= stored.changed;
  }
  if (!changed) return kParamsUnchanged;
  if (const ResultCode code = params.Replace(text)) return code;
  return file.len ? ScreenParamsWrite(file, screen) : rc::kOk;
}

}  // namespace

ResultCode ScreenParamEditor(TextRef title, TextRef list, TextRef file, uint16_t screen, uint16_t field, TextRef help) {
  PoolScope scope;
  const LoadedParams params(file, screen);
  if (params.code()) return params.code();
  const std::string present = PresentNames(params.text());
  if (list.len == 0) list = AcumPush(Text(present));
  std::vector<ParamTarget> targets;
  const bool formSpec = StrFindChar(StrItem(list, ',', 1), 0, ':', false) != kNone;
  if (formSpec) {
    // The inputs are named by the form specification's name parts; references may be expressions.
    const TextRef fields = FormFieldsText(list);
    const uint16_t count = StrItemCount(fields, ',');
    for (uint16_t i = 1; i <= count; ++i) {
      PoolScope part;
      targets.push_back({std::string(StrTrim(FormFieldAt(fields, i).name(), trim::kBoth).view()), field});
    }
    return RunAndStore(params, title, list, expand::kLookups | expand::kQuoted, targets, file, screen, help);
  }
  NameTargets(list, field, targets);
  const TextRef spec = FormFromNames(list, formnames::kKeepPercent, field);
  if (spec.failed()) return spec.code();
  return RunAndStore(params, title, spec, expand::kLookups | expand::kLookupsOnly | expand::kQuoted, targets, file,
                     screen, help);
}

ResultCode ScreenFieldParams() {
  PoolScope scope;
  const uint16_t field = static_cast<uint16_t>(IntVarGet(sysvar::kCurEdFld));
  const uint16_t screen = DesignerState().screenNumber;
  if (field == 0 || field > ScreenFields().size()) return rc::kDataOutBound;
  if (ScreenWorkingName().len == 0) return rc::kFileNotFound;
  const TextRef file = FileTypeName(ScreenWorkingName(), filetype::kScreenParams);
  const LoadedParams params(file, screen);
  if (params.code()) return params.code();
  std::vector<ParamTarget> targets;
  NameTargets(kFieldAttributeNames, field, targets);
  TextRef spec = FormFromNames(kFieldAttributeNames, 0, field);
  // Item n of FD$ may name a further parameter group of the field, edited whole.
  const std::string text = params.text();
  const TextRef group =
      StrUnquote(StrTrim(StrItem(StrParamText(Text(text), ParamName(kFieldDefsParam), 1), ',', field), trim::kBoth));
  if (group.len) {
    const TextRef further = StrConcat(group, "$"_t);
    NameTargets(further, 0, targets);
    spec = StrJoin(spec, ","_t, FormFromNames(further, 0, 0));
  }
  if (spec.failed()) return spec.code();
  return RunAndStore(params, ScreenTitle(field, screen), spec,
                     expand::kLookups | expand::kLookupsOnly | expand::kQuoted, targets, file, screen, kFieldHelpFile);
}

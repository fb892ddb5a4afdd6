// form_run.cpp - running a form: batch answers, the modal loop, initial values and collecting.
#include <algorithm>

#include "definitions/dictionary.h"
#include "expr/expr.h"
#include "expr/variables.h"
#include "format/mask.h"
#include "forms/form_spec.h"
#include "forms/forms.h"
#include "kernel/channels.h"
#include "kernel/env_table.h"
#include "kernel/result_codes.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "platform/runtime_windows.h"
#include "screens/screen_controls.h"
#include "screens/screen_keys.h"
#include "definitions/screen_names.h"
#include "screens/screen_runtime.h"

namespace {

constexpr uint16_t kAuxStatInitialValues = 0x40;  // _AUXSTAT while the initial values are stored
constexpr TextRef kConditionJoin = "&&"_t;

// The next line of the _INHND channel; empty when there is none or it is at its end.
TextRef BatchAnswer() {
  const uint16_t channel = static_cast<uint16_t>(IntVarGet(sysvar::kInHnd));
  if (!channel) return ""_t;
  const TextRef line = ChanReadRecord(channel, kChanHere, kChanLine);
  if (line.failed()) return ""_t;
  return StrTrimSet(line, trim::kRight, "\r\n"_t);
}

// Restores _CUREDFLD when the run ends, however it ends.
class EditedFieldKept {
 public:
  EditedFieldKept() : saved_(IntVarGet(sysvar::kCurEdFld)) {}
  ~EditedFieldKept() { (void)IntVarSet(sysvar::kCurEdFld, saved_); }
  EditedFieldKept(const EditedFieldKept&) = delete;
  EditedFieldKept& operator=(const EditedFieldKept&) = delete;

 private:
  int16_t saved_;
};

// Sets a bit of an integer system variable for a scope and restores the variable afterwards.
class FlagWhile {
 public:
  FlagWhile(uint16_t variable, uint16_t bits) : variable_(variable), saved_(IntVarGet(variable)) {
    IntVarFlag(variable, bits, true);
  }
  ~FlagWhile() { (void)IntVarSet(variable_, saved_); }
  FlagWhile(const FlagWhile&) = delete;
  FlagWhile& operator=(const FlagWhile&) = delete;

 private:
  uint16_t variable_;
  int16_t saved_;
};

// A password field (type letter "P") is logged as the empty text.
constexpr TextRef kHiddenValue = "''"_t;
bool PasswordField(const FormFieldText& text) {
  const TextRef type = StrTrim(text.part(formpart::kType), trim::kBoth);
  const TextRef letters = type.len && (type[0] == '\'' || type[0] == '"') ? StrUnquote(type) : type;
  return letters.len && (letters[0] == 'P' || letters[0] == 'p');
}

// The form specification as FormInitialValues reads it: cut at its first blank outside quotes.
TextRef FirstWord(TextRef spec) { return StrMid(spec, 0, StrFindChar(spec, 0, ' ', false)); }

// Whether the value of the name is a text: a text operand, or a field of a data file whose type
// letter is a text type (the evaluator, without record layouts, takes every field for a number).
bool TextOperand(const ExprCursor& operand) {
  if (operand.kind & kind::kText) return true;
  DictFieldRec record;
  return (operand.kind & kind::kBaseMask) == kind::kField && !DictFieldRef(operand.token(), record) &&
         ScreenTextType(record.type);
}

// The entered value into the target: a text as it is, otherwise the plain number read from it.
ResultCode AssignTarget(TextRef target, TextRef value, bool textKind) {
  PoolScope scope;
  if (textKind) return VarAssign(target, value);
  const TextRef number = NumberFromText(value);
  if (number.failed()) return number.code();
  if (const ResultCode code = TypedPush(vartype::kLong, number)) return code;
  return VarAssign(target, AcumTop());
}

// One field's contribution to the values list and the conditions, and its target assigned.
struct Collected {
  ResultCode code = 0;
  TextRef value;      // quoted
  TextRef condition;  // empty when the field adds none
};
Collected CollectField(const FormFieldText& text, uint16_t n) {
  Collected out;
  const TextRef name = text.name();
  if (!name.len) return {rc::kDataError, ""_t, ""_t};
  const ExprCursor operand = ExprFirstOperand(name);
  if (operand.code) return {operand.code, ""_t, ""_t};
  const TextRef nameToken = operand.token();
  const bool textKind = TextOperand(operand);
  const bool limit = operand.operatorIndex != op::kNone;
  const TextRef read = ScreenFieldValue(n);
  if (read.failed()) return {read.code(), ""_t, ""_t};
  const TextRef rightTrimmed = StrTrim(read, trim::kRight);
  TextRef target = text.part(formpart::kTarget);
  if (!target.len && (operand.kind & kind::kVariableBit) && !limit) target = nameToken;
  const TextRef value = textKind ? rightTrimmed : read;
  if (target.len) {
    if (const ResultCode code = AssignTarget(target, value, textKind)) return {code, ""_t, ""_t};
  }
  out.value = StrQuote(value, '\'');
  if (out.value.failed()) return {out.value.code(), ""_t, ""_t};
  out.condition = ""_t;
  if (limit && rightTrimmed.len) {
    const TextRef shown = textKind ? StrQuote(read, '\'') : StrTrim(read, trim::kBoth);
    if (shown.failed()) return {shown.code(), ""_t, ""_t};
    out.condition = StrConcat(name, shown);  // the name with its operator, then the value
  }
  return out;
}

}  // namespace

ResultCode FormInitialValues(TextRef spec) {
  PoolScope scope;
  FlagWhile initialising(sysvar::kAuxStat, kAuxStatInitialValues);
  const TextRef fieldsText = FormFieldsText(FirstWord(spec));
  const TextRef remembered = EnvGet(formslot::kGroup, formslot::kAnswers);
  const uint16_t count = StrItemCount(fieldsText, ',');
  for (uint16_t i = 1; i <= count; ++i) {
    const PoolScope fieldScope;
    const TextRef initial = FormFieldAt(fieldsText, i).part(formpart::kInitial);
    const TextRef value = initial.len ? ExprToText(initial) : StrNormalize(StrItem(remembered, ',', i));
    if (value.failed()) return value.code();
    if (const ResultCode code = ScreenFieldStore(fieldop::kControlStore, i, value)) return code;
  }
  return 0;
}

FormResult FormCollect(TextRef spec, FormResult result) {
  const uint16_t mark = AcumMark();
  const uint16_t lastKey = static_cast<uint16_t>(IntVarGet(sysvar::kLastKey));
  result.status = KeyAccepts(lastKey) ? 0 : rc::kCancelled;
  if (result.status) return result;
  const TextRef fieldsText = FormFieldsText(spec);
  const uint16_t count = StrItemCount(fieldsText, ',');
  TextRef values = ""_t;
  TextRef logged = ""_t;  // the values as the OUTPUT line shows them: no password in the clear
  TextRef conditions = ""_t;
  for (uint16_t i = 1; i <= count && !result.status; ++i) {
    const FormFieldText text = FormFieldAt(fieldsText, i);
    const Collected field = CollectField(text, i);
    result.status = field.code;
    if (field.code) break;
    values = i == 1 ? field.value : StrConcat(StrConcat(values, ","_t), field.value);
    const TextRef shown = PasswordField(text) ? kHiddenValue : field.value;
    logged = i == 1 ? shown : StrConcat(StrConcat(logged, ","_t), shown);
    if (field.condition.len) conditions = StrJoin(conditions, kConditionJoin, field.condition);
    for (const TextRef built : {values, logged, conditions}) {
      if (built.failed() && !result.status) result.status = built.code();
    }
  }
  if (result.status) {
    AcumRelease(mark);
    return result;
  }
  result.status = EnvSet(formslot::kGroup, formslot::kAnswers, values);
  if (!result.status) result.status = EnvSet(formslot::kGroup, formslot::kConditions, conditions);
  if (!result.status) result.status = ScreenLogText(StrConcat(logged, "\r\n"_t));
  result.values = values;
  result.conditions = conditions;
  if (const ResultCode code = AcumKeepMany(mark, {&result.values, &result.conditions}); code && !result.status) {
    result.status = code;
  }
  return result;
}

FormResult FormRun(TextRef title, TextRef spec) {
  const EditedFieldKept keepEditedField;
  FormResult result;
  const uint16_t mark = AcumMark();
  result.values = BatchAnswer();
  if (result.values.len) {
    result.values = AcumKeep(mark, result.values);
    return result;
  }
  AcumRelease(mark);
  const WindowHandle before = WinTop();
  result.status = FormOpen(title, spec);
  if (result.status) return result;
  const uint16_t formWindow = ScreenCounts().currentWindow;
  const ScreenWindowRec* record = ScreenWindowCurrent();
  WinRun(record->window);
  if (before != kNoWindow) WinActivate(before);
  result.lastKey = static_cast<uint16_t>(IntVarGet(sysvar::kLastKey));
  ScreenWindowSelect(formWindow);
  result = FormCollect(spec, result);
  const WindowHandle left = ScreenWindowCurrent() ? ScreenWindowCurrent()->window : kNoWindow;
  if (left != kNoWindow && WinExists(left)) WinDestroy(left);
  (void)ScreenWindowClose(formWindow);
  return result;
}

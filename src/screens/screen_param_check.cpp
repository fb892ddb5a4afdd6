// screen_param_check.cpp - the per-field lists, expressions and name lists of a screen's parameters
// checked against its field count.
#include "screens/screen_param_check.h"

#include <algorithm>
#include <vector>

#include "definitions/dictionary.h"
#include "definitions/screen_params.h"
#include "expr/expr_syntax.h"
#include "kernel/error_detail.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "screens/screen_names.h"
#include "screens/screen_runtime.h"

namespace {

constexpr uint16_t kParamLnAssign = 54;
constexpr uint16_t kParamOnConfirm = 62;
constexpr uint16_t kParamOnCancel = 63;
// FILEDEF$ carries the screen's main file after the fields' items.
constexpr uint16_t kFileDefExtraItems = 1;
// Text expansion of NOEDIT$ happens when the screen is built: a bracket leaves its names open.
constexpr char kExpansionOpen = '[';

// extraItems is the number of items a list may have beyond one for each field.
struct ListRule {
  uint16_t param;
  uint16_t extraItems;
};
constexpr ListRule kPerFieldLists[] = {
    {kParamFd, 0},         {kParamAlarm, 0},  {kParamAssign, 0}, {kParamLnAssign, 0},
    {kParamFileDef, kFileDefExtraItems}, {kParamPerform, 0}, {kParamUpdFields, 0}, {kParamWidths, 0},
    {kParamTypes, 0},      {kParamWindows, 0}, {kParamClear, 0}};
constexpr uint16_t kExpressionLists[] = {kParamAlarm, kParamAssign, kParamLnAssign, kParamPerform};
constexpr uint16_t kWholeExpressions[] = {kParamOnConfirm, kParamOnCancel};
constexpr uint16_t kNameLists[] = {kParamEdit, kParamNoEdit, kParamHidden};

// The name is copied into a std::string while the pool scope is still open, because a fault
// outlives the scopes of the checks that create it.
std::string Name(uint16_t param) {
  PoolScope scope;
  return std::string(ParamName(param).view());
}

// The parameter's value as written (unquoted); empty when absent. Nothing is evaluated.
TextRef ValueOf(TextRef params, uint16_t param) { return StrParamText(params, ParamName(param), 1); }

// Item n as the screen runtime takes it: trimmed and unquoted.
TextRef ItemOf(TextRef list, uint16_t n) { return StrUnquote(StrTrim(StrItem(list, ',', n), trim::kBoth)); }

ScreenParamFault Fault(ResultCode code, uint16_t param, uint16_t field, TextRef item) {
  return {code, Name(param), field, std::string(item.view())};
}

// The variables of the fields: the FD$ names, then the generated names of the fields beyond them
// (either kind, since the type decides which one a field gets).
std::vector<std::string> FieldVariables(TextRef params, uint16_t fieldCount) {
  // The result is a set of acceptable names and is not indexed by field number. With four fields
  // and two names in FD$, fields 3 and 4 add two generated names each, which makes six entries.
  std::vector<std::string> names;
  const TextRef fd = ValueOf(params, kParamFd);
  const uint16_t named = StrItemCount(fd, ',');
  for (uint16_t n = 1; n <= named && n <= fieldCount; ++n) names.emplace_back(StrNormalize(ItemOf(fd, n)).view());
  for (uint16_t n = static_cast<uint16_t>(named + 1); n <= fieldCount; ++n)
    for (char type : {'A', 'N'}) names.emplace_back(StrNormalize(ScreenGeneratedName(n, type)).view());
  return names;
}

ScreenParamFault CheckListLengths(TextRef params, uint16_t fieldCount) {
  for (const ListRule& rule : kPerFieldLists) {
    PoolScope scope;
    const TextRef list = ValueOf(params, rule.param);
    // An absent or empty list counts as no items, so leaving a parameter out is accepted.
    const uint16_t count = list.len ? StrItemCount(list, ',') : 0;
    const uint16_t allowed = static_cast<uint16_t>(fieldCount + rule.extraItems);
    if (count > allowed) {
      const uint16_t first = static_cast<uint16_t>(allowed + 1);
      // Reports the first item too many. With 5 fields FILEDEF$ may hold 6 items, so a longer list
      // is reported with the text of item 7, while the field number is 6, one past the last field.
      // For the other lists both numbers are 6.
      return Fault(rc::kDataOutBound, rule.param, static_cast<uint16_t>(fieldCount + 1), ItemOf(list, first));
    }
  }
  return {};
}

ScreenParamFault CheckExpressions(TextRef params, uint16_t fieldCount) {
  for (uint16_t param : kExpressionLists) {
    PoolScope scope;
    const TextRef list = ValueOf(params, param);
    if (!list.len) continue;
    const uint16_t count = StrItemCount(list, ',');
    // Items past the field count are not checked here; CheckListLengths has already refused them
    // when ScreenParamsCheck runs the checks in order.
    for (uint16_t n = 1; n <= count && n <= fieldCount; ++n) {
      const TextRef item = ItemOf(list, n);
      if (const ResultCode code = ExprSyntaxCheck(item)) return Fault(code, param, n, item);
    }
  }
  for (uint16_t param : kWholeExpressions) {
    PoolScope scope;
    const TextRef value = StrTrim(ValueOf(params, param), trim::kBoth);
    // These parameters are one expression for the whole screen, so commas do not split them and
    // the fault carries field 0.
    if (const ResultCode code = ExprSyntaxCheck(value)) return Fault(code, param, 0, value);
  }
  return {};
}

// Each field's FILEDEF$ item names a field of the dictionary: "FIELD{FILE}" or "FILE;FIELD", each
// part by name or number (the file part alone names the file).
ScreenParamFault CheckFileLinks(TextRef params, uint16_t fieldCount) {
  PoolScope scope;
  const TextRef list = ValueOf(params, kParamFileDef);
  const uint16_t count = list.len ? StrItemCount(list, ',') : 0;
  // Stopping at the field count leaves out the extra item for the main file, which is not a field
  // reference.
  for (uint16_t n = 1; n <= count && n <= fieldCount; ++n) {
    const PoolScope itemScope;
    const TextRef item = ItemOf(list, n);
    if (!item.len) continue;
    TextRef reference = item;
    if (StrFindChar(item, 0, '{', false) == kNone) {
      // Without a brace or a semicolon the item cannot be divided into file and field, so it is
      // refused before the dictionary is asked.
      if (StrFindChar(item, 0, ';', false) == kNone) return Fault(rc::kSyntaxError, kParamFileDef, n, item);
      const TextRef file = StrTrim(StrItem(item, ';', 1), trim::kBoth);
      const TextRef field = StrTrim(StrItem(item, ';', 2), trim::kBoth);
      // Turns the second form into the first, because DictFieldRef is given a single form:
      // "CUST;NAME" becomes "NAME{CUST}".
      reference = StrConcat(StrConcat(field, "{"_t), StrConcat(file, "}"_t));
    }
    DictFieldRec record;
    // The fault shows the item as it was written, not the rearranged reference.
    if (const ResultCode code = DictFieldRef(reference, record)) return Fault(code, kParamFileDef, n, item);
  }
  return {};
}

ScreenParamFault CheckNames(TextRef params, uint16_t fieldCount) {
  PoolScope scope;
  const std::vector<std::string> variables = FieldVariables(params, fieldCount);
  for (uint16_t param : kNameLists) {
    const PoolScope listScope;
    const TextRef list = ValueOf(params, param);
    // One bracket anywhere skips the check of the whole list, since its final names are not known
    // yet. This holds for all three name lists, not just NOEDIT$.
    if (!list.len || StrFindChar(list, 0, kExpansionOpen, false) != kNone) continue;
    const uint16_t count = StrItemCount(list, ',');
    // A name list has no item for each field, so the loop runs over all its items and a fault
    // carries field 0.
    for (uint16_t n = 1; n <= count; ++n) {
      const TextRef item = ItemOf(list, n);
      if (!item.len) continue;
      const std::string wanted(StrNormalize(item).view());
      bool known = false;
      // Both sides are in normalized form, so the spelling need not match exactly.
      for (const std::string& variable : variables) known = known || variable == wanted;
      if (!known) return Fault(rc::kDataError, param, 0, item);
    }
  }
  return {};
}

}  // namespace

ScreenParamFault ScreenParamsCheck(TextRef params, uint16_t fieldCount) {
  // Only the first fault is kept, and each later check runs only while none has been found. The
  // lengths come first because the checks of expressions and file links stop at the field count
  // and would pass over surplus items.
  ScreenParamFault fault = CheckListLengths(params, fieldCount);
  if (!fault.code) fault = CheckExpressions(params, fieldCount);
  if (!fault.code) fault = CheckNames(params, fieldCount);
  if (!fault.code) fault = CheckFileLinks(params, fieldCount);
  return fault;
}

// Turns a fault into the error detail and returns its code, so a caller can report and return in
// one step.
ResultCode ScreenParamFaultNote(const ScreenParamFault& fault) {
  PoolScope scope;
  const TextRef parameter(fault.parameter.data(), static_cast<uint16_t>(fault.parameter.size()));
  // The item is cut to half the maximum text length, which leaves room for the parameter name and
  // the field number in the same detail.
  const TextRef item(fault.item.data(), static_cast<uint16_t>(std::min<size_t>(fault.item.size(), kMaxTextLength / 2)));
  // Field 0 means that the fault belongs to no single field, and the "[Field n]" part is left out.
  // The lengths are passed with "%.*s", so the texts need no terminating zero.
  const TextRef detail = fault.field ? StrFormat(kMaxTextLength, "%.*s [Field %u]: %.*s", parameter.len, parameter.ptr,
                                                 unsigned{fault.field}, item.len, item.ptr)
                                     : StrFormat(kMaxTextLength, "%.*s: %.*s", parameter.len, parameter.ptr, item.len,
                                                 item.ptr);
  // If the detail cannot be formatted, the parameter name alone is reported.
  ErrorDetail(0, detail.ok() ? detail : parameter, false);
  return fault.code;
}

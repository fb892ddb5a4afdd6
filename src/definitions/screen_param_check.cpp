// screen_param_check.cpp - the per-field lists, expressions and name lists of a screen's parameters
// checked against its field count and the dictionary.
#include "definitions/screen_param_check.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>
#include <vector>

#include "definitions/dictionary.h"
#include "definitions/screen_names.h"
#include "definitions/screen_params.h"
#include "expr/expr_syntax.h"
#include "kernel/ascii_case.h"
#include "kernel/error_detail.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

using Faults = std::vector<ScreenParamFault>;

// FILEDEF$ carries the screen's main file after the fields' items.
constexpr uint16_t kFileDefExtraItems = 1;
// Text expansion of NOEDIT$ happens when the screen is built: a bracket leaves its names open.
constexpr char kExpansionOpen = '[';

constexpr uint16_t kNameLists[] = {kParamEdit, kParamNoEdit, kParamHidden};
// The names of an update list's item are divided by these.
constexpr TextRef kUpdateSeparators = ";,"_t;

std::string Name(uint16_t param) {
  PoolScope scope;
  return std::string(ParamName(param).view());
}

// The parameter's value as written (unquoted); empty when absent. Nothing is evaluated.
TextRef ValueOf(TextRef params, uint16_t param) { return StrParamText(params, ParamName(param), 1); }

// Item n as the screen runtime takes it: trimmed and unquoted.
TextRef ItemOf(TextRef list, uint16_t n) { return StrUnquote(StrTrim(StrItem(list, ',', n), trim::kBoth)); }

ScreenParamFault Fault(ResultCode code, ScreenParamRule rule, uint16_t param, uint16_t field, TextRef item) {
  return {code, rule, Name(param), field, std::string(item.view()), {}};
}

// Calls `each(n, item)` for the items 1..`limit` of the parameter's comma list (every item when
// `limit` is 0), each taken as the runtime takes it and in a pool scope of its own.
template <class Each>
void ForEachItem(TextRef params, uint16_t param, uint16_t limit, const Each& each) {
  PoolScope scope;
  const TextRef list = ValueOf(params, param);
  const uint16_t count = list.len ? StrItemCount(list, ',') : 0;
  for (uint16_t n = 1; n <= count && (limit == 0 || n <= limit); ++n) {
    const PoolScope itemScope;
    each(n, ItemOf(list, n));
  }
}

bool Listed(const std::vector<std::string>& variables, const std::string& name) {
  return std::find(variables.begin(), variables.end(), name) != variables.end();
}

// The variables of the fields, normalized: the FD$ names, then the generated names of the fields
// beyond them (either kind, since the type decides which one a field gets).
std::vector<std::string> FieldVariables(TextRef params, uint16_t fieldCount) {
  std::vector<std::string> names;
  const TextRef fd = ValueOf(params, kParamFd);
  const uint16_t named = StrItemCount(fd, ',');
  for (uint16_t n = 1; n <= named && n <= fieldCount; ++n) names.emplace_back(StrNormalize(ItemOf(fd, n)).view());
  for (uint16_t n = static_cast<uint16_t>(named + 1); n <= fieldCount; ++n)
    for (char type : {'A', 'N'}) names.emplace_back(StrNormalize(ScreenGeneratedName(n, type)).view());
  return names;
}

void CheckListLengths(TextRef params, uint16_t fieldCount, Faults& faults) {
  for (const uint16_t param : kPerFieldParams) {
    PoolScope scope;
    const TextRef list = ValueOf(params, param);
    const uint16_t count = list.len ? StrItemCount(list, ',') : 0;
    const uint16_t allowed = static_cast<uint16_t>(fieldCount + (param == kParamFileDef ? kFileDefExtraItems : 0));
    if (count > allowed) {
      const uint16_t first = static_cast<uint16_t>(allowed + 1);
      faults.push_back(Fault(rc::kDataOutBound, ScreenParamRule::kListLength, param,
                             static_cast<uint16_t>(fieldCount + 1), ItemOf(list, first)));
    }
  }
}

void CheckExpressions(TextRef params, Faults& faults) {
  // Every fault of the shape check counts, those the evaluator lets through (code 0) too.
  const auto check = [&](uint16_t param, uint16_t n, TextRef expression) {
    const ExprShapeFault shape = ExprShapeCheck(expression);
    if (shape.shape != ExprShape::kReads)
      faults.push_back(Fault(shape.code, ScreenParamRule::kExpression, param, n, expression));
  };
  for (uint16_t param : kScreenExpressionLists)
    ForEachItem(params, param, 0, [&](uint16_t n, TextRef item) { check(param, n, item); });
  for (uint16_t param : kScreenWholeExpressions) {
    PoolScope scope;
    check(param, 0, StrTrim(ValueOf(params, param), trim::kBoth));
  }
}

// Each field's FILEDEF$ item names a field of the dictionary: "FIELD{FILE}" or "FILE;FIELD", each
// part by name or number (the file part alone names the file).
void CheckFileLinks(TextRef params, uint16_t fieldCount, Faults& faults) {
  if (!fieldCount) return;
  ForEachItem(params, kParamFileDef, fieldCount, [&](uint16_t n, TextRef item) {
    if (!item.len) return;
    TextRef reference = item;
    if (StrFindChar(item, 0, '{', false) == kNone) {
      if (StrFindChar(item, 0, ';', false) == kNone) {
        faults.push_back(Fault(rc::kSyntaxError, ScreenParamRule::kFileLink, kParamFileDef, n, item));
        return;
      }
      const TextRef file = StrTrim(StrItem(item, ';', 1), trim::kBoth);
      const TextRef field = StrTrim(StrItem(item, ';', 2), trim::kBoth);
      reference = StrConcat(StrConcat(field, "{"_t), StrConcat(file, "}"_t));
    }
    DictFieldRec record;
    if (const ResultCode code = DictFieldRef(reference, record))
      faults.push_back(Fault(code, ScreenParamRule::kFileLink, kParamFileDef, n, item));
  });
}

void CheckNames(TextRef params, uint16_t fieldCount, Faults& faults) {
  PoolScope scope;
  const std::vector<std::string> variables = FieldVariables(params, fieldCount);
  for (uint16_t param : kNameLists) {
    if (StrFindChar(ValueOf(params, param), 0, kExpansionOpen, false) != kNone) continue;
    ForEachItem(params, param, 0, [&](uint16_t, TextRef item) {
      if (item.len && !Listed(variables, std::string(StrNormalize(item).view())))
        faults.push_back(Fault(rc::kDataError, ScreenParamRule::kName, param, 0, item));
    });
  }
}

// The names an expression reads, outside quotes: letters, digits and "_", with a "$" or "#" after
// them; names followed by "(" (functions, arrays) and those with a "." are left out.
std::vector<std::string> NamesRead(std::string_view expression) {
  const auto part = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  std::vector<std::string> names;
  for (size_t i = 0; i < expression.size();) {
    const char c = expression[i];
    if (c == '\'' || c == '"') {
      const size_t close = expression.find(c, i + 1);
      i = close == std::string_view::npos ? expression.size() : close + 1;
      continue;
    }
    if (!std::isalpha(static_cast<unsigned char>(c)) && c != '_') {
      ++i;
      continue;
    }
    const bool afterDot = i > 0 && expression[i - 1] == '.';
    size_t end = i;
    while (end < expression.size() && part(expression[end])) ++end;
    if (end < expression.size() && (expression[end] == '$' || expression[end] == '#')) ++end;
    if (!afterDot && (end == expression.size() || (expression[end] != '(' && expression[end] != '.')))
      names.emplace_back(expression.substr(i, end - i));
    i = end;
  }
  return names;
}

std::string BaseName(const std::string& name) {
  return !name.empty() && (name.back() == '$' || name.back() == '#') ? name.substr(0, name.size() - 1) : name;
}

// An alarm that reads a field's variable under another type ("NUMFAC$" where the field is bound to
// NUMFAC) reads a variable no field sets, so the field can never be left.
void CheckAlarmNames(TextRef params, uint16_t fieldCount, Faults& faults) {
  if (!fieldCount) return;
  PoolScope scope;
  std::vector<std::string> variables;
  for (const std::string& name : FieldVariables(params, fieldCount)) variables.push_back(AsciiUpper(name));
  ForEachItem(params, kParamAlarm, fieldCount, [&](uint16_t n, TextRef item) {
    for (const std::string& read : NamesRead(item.view())) {
      const std::string name = AsciiUpper(read);
      if (Listed(variables, name)) continue;
      const bool otherType = std::any_of(variables.begin(), variables.end(), [&](const std::string& variable) {
        return BaseName(variable) == BaseName(name);
      });
      if (otherType) {
        ScreenParamFault fault = Fault(rc::kDataError, ScreenParamRule::kAlarmName, kParamAlarm, n, item);
        fault.name = read;
        faults.push_back(std::move(fault));
        return;
      }
    }
  });
}

// Each name of an update list's items ("A$;B$" within an item) is a field's variable. The FD$
// names count in full, so that a screen whose fields are unknown (no layout) checks by them alone.
void CheckUpdateNames(TextRef params, uint16_t fieldCount, Faults& faults) {
  PoolScope scope;
  if (!ValueOf(params, kParamUpdFields).len) return;
  const uint16_t named = StrItemCount(ValueOf(params, kParamFd), ',');
  const std::vector<std::string> variables = FieldVariables(params, std::max(named, fieldCount));
  ForEachItem(params, kParamUpdFields, 0, [&](uint16_t n, TextRef item) {
    for (uint16_t start = 0; start < item.len;) {
      uint16_t end = StrFindAny(item, start, kUpdateSeparators, false);
      if (end == kNone) end = item.len;
      const TextRef name = StrTrim(StrMid(item, start, static_cast<uint16_t>(end - start)), trim::kBoth);
      if (name.len && !Listed(variables, std::string(StrNormalize(name).view()))) {
        ScreenParamFault fault = Fault(rc::kDataError, ScreenParamRule::kUpdateName, kParamUpdFields, n, item);
        fault.name = std::string(name.view());
        faults.push_back(std::move(fault));
      }
      start = static_cast<uint16_t>(end + 1);
    }
  });
}

}  // namespace

std::vector<ScreenParamFault> ScreenParamsFaults(TextRef params, uint16_t fieldCount, bool fileLinks) {
  Faults faults;
  CheckListLengths(params, fieldCount, faults);
  CheckExpressions(params, faults);
  CheckNames(params, fieldCount, faults);
  CheckAlarmNames(params, fieldCount, faults);
  CheckUpdateNames(params, fieldCount, faults);
  if (fileLinks) CheckFileLinks(params, fieldCount, faults);
  return faults;
}

ScreenParamFault ScreenParamsCheck(TextRef params, uint16_t fieldCount) {
  const std::vector<ScreenParamFault> faults = ScreenParamsFaults(params, fieldCount, true);
  const auto first = std::find_if(faults.begin(), faults.end(), [](const ScreenParamFault& f) { return f.code != 0; });
  return first == faults.end() ? ScreenParamFault{} : *first;
}

ResultCode ScreenParamFaultNote(const ScreenParamFault& fault) {
  PoolScope scope;
  const TextRef parameter(fault.parameter.data(), static_cast<uint16_t>(fault.parameter.size()));
  const TextRef item(fault.item.data(), static_cast<uint16_t>(std::min<size_t>(fault.item.size(), kMaxTextLength / 2)));
  const TextRef detail = fault.field ? StrFormat(kMaxTextLength, "%.*s [Field %u]: %.*s", parameter.len, parameter.ptr,
                                                 unsigned{fault.field}, item.len, item.ptr)
                                     : StrFormat(kMaxTextLength, "%.*s: %.*s", parameter.len, parameter.ptr, item.len,
                                                 item.ptr);
  ErrorDetail(0, detail.ok() ? detail : parameter, false);
  return fault.code;
}

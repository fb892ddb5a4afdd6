// screen_report.cpp - a screen's parameter text as the report of its known and unknown parameters.
#include "reports/screen_report.h"

#include <vector>

#include "definitions/screen_params.h"
#include "kernel/text.h"
#include "reports/report_text.h"

namespace {

TextRef ItemName(TextRef item) { return StrItem(item, '=', 1); }

bool IsKnownName(TextRef known, TextRef name) { return !name.empty() && StrItemIndex(known, name, ',') != 0; }

// The prefixes of the text, in order and with repetitions: X for every item X.NAME=value whose
// NAME is known and whose whole name is not.
std::vector<TextRef> PrefixesOf(TextRef known, TextRef parameters) {
  std::vector<TextRef> prefixes;
  const uint16_t count = StrItemCount(parameters, ':');
  for (uint16_t n = 1; n <= count; ++n) {
    TextRef name = ItemName(StrItem(parameters, ':', n));
    if (IsKnownName(known, name) || StrFindChar(name, 0, '.', false) == kNone) continue;
    if (IsKnownName(known, StrAfterItem(name, '.'))) prefixes.push_back(StrItem(name, '.', 1));
  }
  return prefixes;
}

// NAME=value for a parameter the text holds, its value normalised (and possibly empty).
void AppendKnownLine(ReportText& out, TextRef parameters, TextRef name) {
  PoolScope scope;
  if (!StrParam(parameters, name, 0).found()) return;
  out.AppendLine(StrConcat(StrConcat(name, "="_t), StrParamText(parameters, name, 3)));
}

}  // namespace

TextRef ScreenReport(TextRef parameters) {
  const uint16_t mark = AcumMark();
  if (parameters.failed()) return TextRef::Fail(parameters.code());
  const TextRef known = ParamNamesAll();
  const std::vector<TextRef> prefixes = PrefixesOf(known, parameters);
  // Every line of both parts is joined to the one before by CR LF, so the parts are joined by CR LF
  // exactly when both hold lines.
  ReportText out;
  const uint16_t knownCount = StrItemCount(known, ',');
  for (uint16_t k = 1; k <= knownCount; ++k) {
    TextRef name = StrItem(known, ',', k);
    AppendKnownLine(out, parameters, name);
    for (TextRef prefix : prefixes) {
      PoolScope scope;
      AppendKnownLine(out, parameters, StrConcat(StrConcat(prefix, "."_t), name));
    }
  }
  const uint16_t count = StrItemCount(parameters, ':');
  for (uint16_t n = 1; n <= count; ++n) {
    TextRef item = StrItem(parameters, ':', n);
    TextRef name = ItemName(item);
    if (IsKnownName(known, name) || (!name.empty() && name[0] == '_')) continue;
    PoolScope scope;
    out.AppendLine(StrConcat("(*) "_t, item));
  }
  return out.Finish(mark);
}

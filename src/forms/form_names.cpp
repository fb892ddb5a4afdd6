// form_names.cpp - parameter forms built from a list of parameter names.
#include "expr/variables.h"
#include "forms/forms.h"
#include "kernel/text.h"

namespace {

constexpr uint16_t kMaxFieldText = 1024;
constexpr TextRef kFieldTypes = "A32,A511"_t;

// The type of a parameter's field: one named as an element of a list ("IK$(1)") takes the type of
// its name before "(".
uint16_t ParamFieldType(TextRef name) {
  const uint16_t open = StrFindChar(name, 0, '(', false);
  if (open != kNone && open > 0 && name[name.len - 1] == ')') return VarType(StrMid(name, 0, open));
  return VarType(name);
}

}  // namespace

bool FormNameHasField(TextRef name) { return ParamFieldType(name) <= vartype::kText; }

TextRef FormFromNames(TextRef names, uint16_t flags, uint16_t n) {
  const uint16_t mark = AcumMark();
  TextRef spec = ""_t;
  const uint16_t count = StrItemCount(names, ',');
  for (uint16_t i = 1; i <= count; ++i) {
    const TextRef name = StrTrim(StrItem(names, ',', i), trim::kBoth);
    if (!FormNameHasField(name)) continue;
    const uint16_t type = ParamFieldType(name);
    const TextRef fieldType = StrItem(kFieldTypes, ',', static_cast<uint16_t>((type & 1) + 1));
    const TextRef text = (flags & formnames::kKeepPercent) ? name : StrReplace(name, "%"_t, ""_t, true);
    if (text.failed()) return AcumKeep(mark, text);
    // A list element names no variable the form could set, so its field stays unnamed.
    const bool element = type != VarType(name);
    const uint16_t named = element ? 0 : name.len;
    const TextRef field =
        n ? StrFormat(kMaxFieldText, "\"%.*s: \":\"%.*s\":%.*s:FN$PARM([%.*s];%u)", name.len, name.ptr, fieldType.len,
                      fieldType.ptr, (flags & formnames::kNameFields) ? named : 0, name.ptr, text.len, text.ptr, unsigned{n})
          : StrFormat(kMaxFieldText, "\"%.*s: \":\"%.*s\":%.*s:[%.*s]", name.len, name.ptr, fieldType.len, fieldType.ptr,
                      named, name.ptr, text.len, text.ptr);
    spec = StrJoin(spec, ","_t, field);
    if (spec.failed()) return AcumKeep(mark, spec);
  }
  return AcumKeep(mark, spec);
}

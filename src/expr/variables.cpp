// variables.cpp - scalar variables: names, lookup, creation, reading and assigning.
#include "expr/variables.h"

#include <cstdio>
#include <cstring>

#include "expr/var_names.h"
#include "kernel/env_table.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/scaled.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"

namespace {

// Slot of a type's name list in group 12.
uint16_t ListSlot(uint16_t type) {
  // Integers have no case of their own and take slot 0 through the default. kNone would land there
  // too, so VarLookup and VarCreate turn it away before asking.
  switch (type) {
    case vartype::kLong: return 1;
    case vartype::kText: return 2;
    case vartype::kArray: return 3;
    default: return 0;
  }
}

ResultCode NoteAssign(ResultCode code) { return static_cast<ResultCode>(ErrorNote(note::kFirst, ErrorModule::VarNmAssign, code, code)); }

}  // namespace

uint16_t VarType(TextRef name) {
  if (name.failed()) return vartype::kNone;
  // One pass over the (short) name noting the markers; they rank @, (, $, # whatever their order.
  bool at = false, paren = false, dollar = false, hash = false;
  for (uint16_t i = 0; i < name.len; ++i) {
    switch (name.ptr[i]) {
      case '@': at = true; break;
      case '(': paren = true; break;
      case '$': dollar = true; break;
      case '#': hash = true; break;
      default: break;
    }
  }
  if (at) return vartype::kNone;
  // "A$(" sets both paren and dollar; testing paren first makes it an array, not a text.
  if (paren) return vartype::kArray;
  if (dollar) return vartype::kText;
  if (hash) return vartype::kLong;
  return vartype::kInt;
}

VarRef VarLookup(TextRef name) {
  VarRef ref;
  ref.type = VarType(name);
  // An empty name has no marker and so comes out as kInt. It is returned with that type but no
  // index, which makes VarRead give 0 and VarAssign fail in VarCreate.
  if (ref.type == vartype::kNone || name.len == 0) return ref;
  const uint16_t position = VarNamesFind(ListSlot(ref.type), name);
  // VarNamesFind counts from 1 and answers 0 for no match: position 3 becomes index 2, and 0
  // leaves the index at kNone.
  if (position) ref.index = static_cast<uint16_t>(position - 1);
  return ref;
}

// Does not look for the name first: a caller must know from VarLookup that it is absent, or the
// list would hold it twice.
uint16_t VarCreate(TextRef name, uint16_t type) {
  if (name.failed() || name.len == 0 || type == vartype::kNone) return kNone;
  PoolScope scope;
  const uint16_t slot = ListSlot(type);
  const TextRef list = EnvGet(kVarNamesGroup, slot);
  // The count before the append is the new index: after "A,B" the next name gets index 2 and
  // position 3.
  const uint16_t index = StrItemCount(list, ',');
  const TextRef longer = StrJoin(list, ","_t, name);
  // Has to be read before EnvSet stores the longer list, since VarNamesAppended is given the stamp
  // from before the change.
  const uint64_t stampBefore = EnvGroupStamp(kVarNamesGroup);
  if (longer.failed() || EnvSet(kVarNamesGroup, slot, longer) != rc::kOk) return kNone;
  VarNamesAppended(slot, stampBefore, name, static_cast<uint16_t>(index + 1));
  return index;
}

TextRef TextVarGet(uint16_t index) { return EnvGet(kTextVarsGroup, index); }

ResultCode TextVarSet(uint16_t index, TextRef text) { return EnvSet(kTextVarsGroup, index, text); }

TextRef TextConstant(TextRef name) {
  static constexpr struct {
    TextRef name;
    TextRef value;
  } kConstants[] = {{".lf$"_t, "\r\n"_t}, {".tab$"_t, "\t"_t}, {".pchr$"_t, "\\"_t}, {".null$"_t, ""_t}};
  for (const auto& c : kConstants)
    if (c.name.len == name.len && std::memcmp(c.name.ptr, name.ptr, name.len) == 0) return c.value;
  return TextRef();
}

ResultCode VarRead(TextRef name) {
  const VarRef ref = VarLookup(name);
  switch (ref.type) {
    case vartype::kInt:
      // Integers are stored unscaled, so NumFromInt brings them to the scaled form NumAsText
      // takes; long variables are stored in that form already.
      return NumAsText(ref.index == kNone ? 0 : NumFromInt(IntVarGet(ref.index))).code();
    case vartype::kLong:
      return NumAsText(ref.index == kNone ? 0 : LongVarGet(ref.index)).code();
    case vartype::kText: {
      // Constants are tried first, so a stored variable of the same name is not seen.
      const TextRef constant = TextConstant(name);
      if (constant.ok()) return AcumPush(constant).code();
      return AcumPush(ref.index == kNone ? ""_t : TextVarGet(ref.index)).code();
    }
    default:
      return rc::kSyntaxError;
  }
}

ResultCode VarAssign(TextRef name, TextRef value) {
  if (value.failed()) return NoteAssign(value.code());
  VarRef ref = VarLookup(name);
  // Tested before VarCreate, so an array name or one with "@" does not get into a list from here.
  if (ref.type != vartype::kInt && ref.type != vartype::kLong && ref.type != vartype::kText) return NoteAssign(rc::kSyntaxError);
  if (ref.index == kNone) ref.index = VarCreate(name, ref.type);
  if (ref.index == kNone) return NoteAssign(rc::kVarNameError);
  ResultCode code = rc::kOk;
  switch (ref.type) {
    case vartype::kInt:
      // With a precision of 2, the value 12.30 arrives as 1230 and is stored as 12.
      code = IntVarSet(ref.index, static_cast<int16_t>(NumScaleDown(NumFromValue(value), NumPrecision())));
      break;
    case vartype::kLong:
      code = LongVarSet(ref.index, NumFromValue(value));
      break;
    default:
      code = TextVarSet(ref.index, value);
      break;
  }
  return NoteAssign(code);
}

ResultCode TypedPush(uint16_t type, TextRef text) {
  switch (type) {
    case vartype::kInt: return NumAsText(NumFromIntText(text)).code();
    case vartype::kLong: return NumTextToValue(text).code();
    case vartype::kText: return AcumPush(text).code();
    default: return rc::kSyntaxError;
  }
}

FieldCode FieldCodeVar(uint16_t n) {
  FieldCode field;
  char name[16];
  // The longest name, "_V65535$", takes 9 bytes with its NUL. The "$" makes VarLookup search the
  // text list.
  std::snprintf(name, sizeof name, "_V%u$", static_cast<unsigned>(n));
  const VarRef ref = VarLookup(StrFromC(name));
  if (ref.index == kNone) {
    field.code = rc::kScreenFieldVar;
    return field;
  }
  const TextRef value = TextVarGet(ref.index);
  // An existing but empty variable is no error: letter and number stay 0 and so does the code.
  if (value.len == 0) return field;
  field.letter = value.ptr[0];
  // "N25" gives letter N and number 25.
  field.number = static_cast<int16_t>(StrToInt64(TextRef(value.ptr + 1, static_cast<uint16_t>(value.len - 1))));
  return field;
}

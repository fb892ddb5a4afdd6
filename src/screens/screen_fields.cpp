// screen_fields.cpp - field descriptors and values of the current screen: fetch, load, store, check.
#include <cstring>
#include <vector>

#include "data/data_files.h"
#include "definitions/screen_names.h"
#include "definitions/screen_params.h"
#include "expr/expr.h"
#include "expr/text_expand.h"
#include "expr/variables.h"
#include "format/field_value.h"
#include "format/mask.h"
#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/error_text.h"
#include "kernel/last_error.h"
#include "kernel/messages.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "platform/runtime_windows.h"
#include "screens/screen_controls.h"
#include "screens/screen_runtime.h"

namespace {

// These two values equal keycode::kPageUp and keycode::kPageDown of screen_keys.h.
// ScreenFieldPageUpdate compares them with the last key, so both sets have to change together.
constexpr uint16_t kKeyPageUp = 23;
constexpr uint16_t kKeyPageDown = 29;
constexpr uint16_t kScrStatPageUpdate = 0x40;
constexpr uint16_t kAuxStatCheckBoxes = 0x10;
constexpr TextRef kUpdateSeparators = ";,"_t;
constexpr TextRef kNoDate = "Fecha incorrecta: "_t;

// The text of a span of the current screen's parameter text.
TextRef SpanText(const ScreenRecord& screen, TextSpan span) { return screen.spanText(span); }

// The "%s" markers of a message filled in order (the message is data, never a printf format).
TextRef FillMarkers(TextRef message, std::initializer_list<TextRef> values) {
  const uint16_t mark = AcumMark();
  TextRef out = message;
  uint16_t from = 0;
  for (TextRef value : values) {
    const uint16_t at = StrFindFrom(out, from, "%s"_t, true);
    // Spare values are dropped when the markers run out, and spare markers stay in the text as
    // they are.
    if (at == kNone) break;
    const TextRef before = StrConcat(StrMid(out, 0, at), value);
    out = StrConcat(before, StrMid(out, at + 2, kNone));
    // The next search starts after the value just put in, so a "%s" inside a value is not filled.
    // With "Field %s: %s" and the value "7", the text becomes "Field 7: %s" and the search goes on
    // from position 7.
    from = before.len;
  }
  return AcumKeep(mark, out);
}

// Message 0017 with the field number and its assign expression becomes the error detail.
void LoadFailureDetail(uint16_t n, TextRef assign) {
  PoolScope scope;
  const TextRef message = FillMarkers(MsgText("0017"_t), {StrFormat(8, "%u", unsigned{n}), assign});
  ErrorDetail(0, message, false);
}

// The names of an update list, one at a time.
template <typename Visit>
void ForEachName(TextRef list, Visit visit) {
  uint16_t start = 0;
  // An empty list visits nothing. Otherwise start may equal the length once, after a trailing
  // separator, which gives a blank name that is skipped. "A,;B" visits A and B: the empty piece
  // between the separators is dropped too.
  while (start <= list.len && list.len) {
    uint16_t end = StrFindAny(list, start, kUpdateSeparators, false);
    if (end == kNone) end = list.len;
    const TextRef name = StrTrim(StrMid(list, start, static_cast<uint16_t>(end - start)), trim::kBoth);
    if (name.len) visit(name);
    start = static_cast<uint16_t>(end + 1);
  }
}

// Assigns a field's value to the variable bound to it (text variables trimmed on the right).
ResultCode BindVariable(TextRef name, TextRef value) {
  PoolScope scope;
  const uint16_t varType = VarType(name);
  if (varType == vartype::kText) return VarAssign(name, AcumPush(StrTrim(value, trim::kRight)));
  // A variable of another type is left as it is and counts as success, so a field without a usable
  // variable can still be stored.
  if (varType != vartype::kInt && varType != vartype::kLong) return rc::kOk;
  // An int variable also gets its value as a long. VarAssign takes that value from the top of the
  // accumulator, so nothing may be pushed between the two calls.
  if (ResultCode code = TypedPush(vartype::kLong, StrTrim(value, trim::kBoth))) return code;
  return VarAssign(name, AcumTop());
}

// Loads field m from the source that the flags choose and stores it again with the same flags. A
// failed load returns before the store, so the field keeps its value.
ResultCode RefreshField(uint16_t flags, uint16_t m) {
  PoolScope scope;
  const TextRef text = ScreenFieldLoad(flags, m);
  if (text.failed()) return text.code();
  return ScreenFieldStore(flags, m, text);
}

// The perform expression of field n, then (with the update flag) every field reachable through the
// update lists, each once, and with kForce every field bound to a data file.
ResultCode FollowUp(uint16_t flags, uint16_t n) {
  // Callers have already checked n through ScreenField; it is used as an index here without
  // another test. ScreenFieldStore calls this function, which stores other fields through
  // RefreshField, so the two are mutually recursive.
  ScreenRecord* screen = ScreenCurrent();
  if (!screen) return rc::kScreenStructErr;
  const ScreenFieldDesc* fields = screen->fields;
  const uint16_t count = screen->fieldCount;
  // The field table, the count and this copy are taken before the perform expression runs, and the
  // update lists below are read through them.
  const ScreenRecord snapshot = *screen;
  ResultCode code = rc::kOk;
  // The expression runs whenever the field has one, even if the flags hold only kUpdate.
  // ScreenFieldStore is where kPerform is tested.
  if (fields[n - 1].flags & fieldflag::kPerform) {
    PoolScope scope;
    const TextRef perform = TextExpand(SpanText(snapshot, fields[n - 1].perform), 0, ""_t);
    code = perform.failed() ? perform.code() : ExprStatus(perform);
  }
  if (code || !(flags & fieldop::kUpdate)) return code;
  std::vector<uint16_t> order;
  // Fields count from 1, hence the extra element. Field n is marked at once, so a list that leads
  // back to it does not load it over the value just stored.
  std::vector<bool> taken(count + 1, false);
  taken[n] = true;
  auto add = [&](uint16_t m) {
    // ScreenFieldByName gives 0 for a name that no field has; such names are passed over without
    // an error.
    if (m && !taken[m]) {
      taken[m] = true;
      order.push_back(m);
    }
  };
  ForEachName(SpanText(snapshot, fields[n - 1].update), [&](TextRef name) { add(ScreenFieldByName(name)); });
  // The order grows while it is walked, so the loop uses an index: push_back may move the elements
  // and would invalidate an iterator. If field 1 lists 2 and 3, and field 2 lists 4 and 1, the
  // order becomes 2, 3, 4.
  for (size_t k = 0; k < order.size(); ++k)
    ForEachName(SpanText(snapshot, fields[order[k] - 1].update), [&](TextRef name) { add(ScreenFieldByName(name)); });
  // These fields join after the walk, so their own update lists are not followed.
  if (flags & fieldop::kForce)
    for (uint16_t m = 1; m <= count; ++m)
      if (fields[m - 1].flags & fieldflag::kDataFile) add(m);
  // The walk has already collected the whole chain. With kUpdate left in, each refreshed field
  // would start a walk of its own, and two fields that list each other could call one another
  // again and again. kPerform stays if it was given, so a refreshed field's own expression can
  // still run.
  const uint16_t refreshFlags = flags & ~fieldop::kUpdate;
  // The first failure ends the loop; fields refreshed before it keep their new values.
  for (uint16_t m : order)
    if ((code = RefreshField(refreshFlags, m))) return code;
  return rc::kOk;
}

// What the field's control shows must be a value the field can hold: a date field refuses a text
// that reads as no date (126, the text named), which its store left as typed.
ResultCode TypedCheck(uint16_t n, const ScreenFieldDesc& field) {
  const WindowHandle control = ScreenFieldControl(n);
  if (control == kNoWindow) return rc::kOk;
  PoolScope scope;
  const TextRef typed = WinGetText(control, field.inputLength);
  // A text that cannot be read from the control passes, as does a field without a control. Only a
  // text that was read and does not suit the type is refused.
  if (typed.failed() || FieldTypedValid(field.type, typed)) return rc::kOk;
  ErrorDetail(0, StrConcat(kNoDate, StrTrim(typed, trim::kBoth)), false);
  return rc::kBadData;
}

}  // namespace

// Returns a copy of the descriptor, with any failure in its code member. Callers must test code
// before they use the other members.
ScreenFieldDesc ScreenField(uint16_t n) {
  ScreenFieldDesc field;
  const ScreenRecord* screen = ScreenCurrent();
  if (!screen) {
    field.code = rc::kDataError;
  } else if (n == 0 || n > screen->fieldCount) {
    // The screen's caller flags decide whether a number outside 1 to fieldCount is a warning or an
    // error.
    field.code = (screen->callerFlags & screenflag::kOutsideIsWarning) ? rc::kUndefinedWarning : rc::kDataOutBound;
  } else {
    field = screen->fields[n - 1];
  }
  return field;
}

TextRef ScreenFieldVariable(const ScreenFieldDesc& field) {
  const ScreenRecord* screen = ScreenCurrent();
  return screen && !field.code ? screen->spanText(field.variable) : ""_t;
}

TextRef ScreenFieldValue(uint16_t n) {
  const ScreenFieldDesc field = ScreenField(n);
  const ScreenWindowRec* window = ScreenWindowCurrent();
  if (field.code) return TextRef::Fail(field.code);
  if (!window) return TextRef::Fail(rc::kScreenStructErr);
  // The text has the full stored width of the field, padding included; ScreenValuesLog trims it
  // for that reason.
  return TextRef(window->values + field.offset, field.size);
}

TextRef ScreenFieldLoad(uint16_t flags, uint16_t n) {
  const uint16_t mark = AcumMark();
  const ScreenFieldDesc field = ScreenField(n);
  const ScreenWindowRec* window = ScreenWindowCurrent();
  const ScreenRecord* screen = ScreenCurrent();
  if (field.code) return TextRef::Fail(field.code);
  if (!window || !screen) return TextRef::Fail(rc::kScreenStructErr);
  const TextRef assign = screen->spanText(field.assign);
  const int16_t currentFile = IntVarGet(sysvar::kCurFil);
  TextRef result;
  // The sources are tried in a fixed order: previous values, assign expression, data file, then
  // the window's own values. kPrevious therefore wins over kAssign when both are given.
  if (flags & fieldop::kPrevious) {
    result = AcumPush(TextRef(window->previous + field.offset, field.size));
  } else if ((flags & fieldop::kAssign) && (field.flags & fieldflag::kAssign)) {
    // A field without an assign expression goes on to the later sources even when kAssign is set.
    result = ExprToText(TextExpand(assign, 0, ""_t));
  } else if (flags && !(flags & fieldop::kRaw) && field.file &&
             (field.file != currentFile || (flags & fieldop::kCurrentFile))) {
    // The reference is field number, then file number in braces: field 3 of file 7 is "3{7}". A
    // field of the current file gets here only with kCurrentFile; otherwise its value comes from
    // the window. Flags of 0 or kRaw also leave the file unread.
    const TextRef reference = StrFormat(16, "%u{%u}", unsigned{field.fieldNo}, unsigned{field.file});
    // The held text, as the screen shows and stores it (an expression reads numbers as numbers).
    const TextRef held = DataFiles().BufferFldGet(reference);
    result = held.failed() ? held : FieldFit(field.type, held, field.size);
  } else {
    result = AcumPush(TextRef(window->values + field.offset, field.size));
  }
  if (result.failed()) {
    // The detail names the field and its assign expression whichever source failed.
    LoadFailureDetail(n, assign);
    AcumRelease(mark);
    return result;
  }
  return AcumKeep(mark, result);
}

ResultCode ScreenFieldStore(uint16_t flags, uint16_t n, TextRef text) {
  PoolScope scope;
  const ScreenFieldDesc field = ScreenField(n);
  if (field.code) return field.code;
  if (text.failed()) return text.code();
  const ScreenWindowRec* window = ScreenWindowCurrent();
  if (!window) return rc::kScreenStructErr;
  char* values = window->values;
  TextRef shown = text;
  TextRef value = text;
  // The stored form is made from the displayed form, not from the given text, so the buffer agrees
  // with what the control shows. Only kRaw on a kNoClear field skips both conversions.
  if (!((flags & fieldop::kRaw) && (field.flags & fieldflag::kNoClear))) {
    shown = FieldDisplay(field.type, text, field.inputLength);
    if (shown.failed()) return shown.code();
    value = FieldStore(field.type, shown, field.size);
    if (value.failed()) return value.code();
  }
  const bool checkBox = field.type == 'L' && IntVarTest(sysvar::kAuxStat, kAuxStatCheckBoxes);
  // Type 'F' keeps its trailing blanks on the screen.
  if (field.type != 'F') shown = StrTrim(shown, trim::kRight);
  // The control is set before the comparison with the buffer, so a text typed differently is shown
  // in its proper form even when the value is the same.
  if (field.order != order::kHidden) ScreenControlShow(*window, n, shown, checkBox, StrToInt(text) != 0);
  const TextRef fitted = FieldFit(field.type, value, field.size);
  if (fitted.failed()) return fitted.code();
  // An unchanged value ends here: no variable is assigned, no record is written and no other field
  // follows. kForce carries on regardless.
  if (!(flags & fieldop::kForce) && StrCompare(fitted, TextRef(values + field.offset, field.size)) == 0) return rc::kOk;
  // The copy is limited to the field's own part of the buffer, because the next field's value may
  // begin right after it.
  std::memcpy(values + field.offset, fitted.ptr, std::min(fitted.len, field.size));
  if (ResultCode code = BindVariable(ScreenFieldVariable(field), fitted)) return code;
  if ((flags & fieldop::kRecord) && (field.flags & fieldflag::kMainFile)) {
    // A number reaches the record as typed, every decimal kept: one its field cannot hold is
    // refused there, and the field shows it as typed again, never as the rounded value not saved.
    const TextRef whole = FieldLetterNumeric(field.type) ? NumberFromText(text) : fitted;
    if (ResultCode code = DataFiles().BufferFldPut(field.file, field.fieldNo, whole)) {
      if (field.order != order::kHidden) ScreenControlShow(*window, n, text, checkBox, StrToInt(text) != 0);
      return code;
    }
  }
  const uint16_t followUp = fieldop::kPerform | fieldop::kUpdate;
  // Both sides must agree: the caller asks for follow-up work and the field has a perform
  // expression or an update list.
  if ((flags & followUp) && (field.flags & (fieldflag::kPerform | fieldflag::kUpdate))) return FollowUp(flags, n);
  return rc::kOk;
}

// Refreshes the listed fields in the order given and stops at the first failure.
ResultCode ScreenFieldsLoad(uint16_t flags, const uint16_t* fields, uint16_t count) {
  for (uint16_t k = 0; k < count; ++k)
    if (ResultCode code = RefreshField(flags, fields[k])) return code;
  return rc::kOk;
}

ResultCode ScreenFieldPending(uint16_t n) {
  if (EnvCount(kPendingGroup) == 0) return rc::kOk;
  PoolScope scope;
  // An entry is an expression, a colon and a list of names. With "A+1:B,C" the value of A+1 is
  // stored in field n, then B and C are refreshed. The entry is read before the pop takes it off
  // the group.
  const TextRef entry = AcumPush(EnvTop(kPendingGroup));
  (void)EnvPop(kPendingGroup);
  // The pop has already happened, so a failing entry is used up and does not come back on the next
  // call.
  if (entry.failed()) return entry.code();
  const TextRef value = ExprToText(StrItem(entry, ':', 1));
  if (value.failed()) return value.code();
  if (ResultCode code = ScreenFieldStore(fieldop::kControlStore, n, value)) return code;
  ResultCode code = rc::kOk;
  ForEachName(StrAfterItem(entry, ':'), [&](TextRef name) {
    // The visit cannot stop the loop, so after an error the remaining names are skipped by this
    // test. Unlike in FollowUp, an unknown name is an error here: it becomes field 0, which
    // ScreenField refuses.
    if (!code) code = RefreshField(fieldop::kRefresh, ScreenFieldByName(name));
  });
  return code;
}

ResultCode ScreenFieldPageUpdate(uint16_t n) {
  const ScreenFieldDesc field = ScreenField(n);
  const int16_t lastKey = IntVarGet(sysvar::kLastKey);
  // The warning tells the caller that there was nothing to do: a bad field number, another key, or
  // a field without an update list.
  if (field.code || (lastKey != kKeyPageUp && lastKey != kKeyPageDown) || !(field.flags & fieldflag::kUpdate))
    return rc::kUndefinedWarning;
  // The status bit is set just while FollowUp runs and is cleared whatever code comes back.
  IntVarFlag(sysvar::kScrStat, kScrStatPageUpdate, true);
  const ResultCode code = FollowUp(fieldop::kRefresh, n);
  IntVarFlag(sysvar::kScrStat, kScrStatPageUpdate, false);
  return code;
}

TextRef ScreenParam(uint16_t n, uint16_t item) {
  const ScreenRecord* screen = ScreenCurrent();
  if (!screen) return TextRef::Fail(rc::kScreenStructErr);
  return ParamValue(n, item, screen->paramText());
}

ResultCode ScreenFieldCheck(uint16_t n) {
  const ScreenFieldDesc field = ScreenField(n);
  if (field.code) return field.code;
  if (field.order == order::kHidden) return rc::kOk;
  if (const ResultCode typed = TypedCheck(n, field)) return typed;
  if (!(field.flags & fieldflag::kAlarm)) return rc::kOk;
  PoolScope scope;
  // Without a screen, ScreenField has already returned an error code, so the pointer is used
  // without another test.
  const TextRef alarm = AcumPush(ScreenCurrent()->spanText(field.alarm));
  const ResultCode result = ExprCondition(alarm);
  if (result == 1) return rc::kOk;
  // ExprCondition returns truth and failure in one number: 1 lets the field pass, 0 refuses it,
  // and 2 or more is an error code that is passed on with its text as the detail.
  if (result >= 2) {
    const TextRef text = ErrorText(result);
    ErrorDetail(0, text, false);
    return result;
  }
  // A leading text operand followed by a statement separator is the alarm's message.
  const ExprCursor first = ExprFirstOperand(alarm);
  // The text must have no operator after it and something must follow it. An alarm that starts by
  // comparing a text is therefore a plain condition without a message, and the detail is cleared
  // so that an older one does not appear with this refusal.
  if (!first.code && (first.kind & kind::kBaseMask) == kind::kText && first.operatorIndex == op::kNone &&
      first.next < first.length) {
    const TextRef message = TextExpand(ExprToText(first.token()), 0, ""_t);
    if (message.ok()) ErrorDetail(0, message, false);
  } else {
    ErrorDetailClear();
  }
  return rc::kBadData;
}

// The expression must give "SCRBACK=name", in either case and with blanks around both parts, where
// name is a text variable. Direction 1 saves the window's values in it; any other direction brings
// them back.
ResultCode ScreenBack(TextRef expression, int direction) {
  PoolScope scope;
  const TextRef value = ExprToText(expression);
  if (value.failed()) return value.code();
  const uint16_t equals = StrFindChar(value, 0, '=', true);
  if (equals == kNone) return rc::kDataError;
  const TextRef head = StrCase(StrTrim(StrMid(value, 0, equals), trim::kBoth), lettercase::kUpper);
  const TextRef name = StrTrim(StrMid(value, equals + 1, kNone), trim::kBoth);
  if (StrCompare(head, "SCRBACK"_t) != 0 || VarType(name) != vartype::kText) return rc::kDataError;
  const ScreenRecord* screen = ScreenCurrent();
  const ScreenWindowRec* window = ScreenWindowCurrent();
  if (!screen || !window) return rc::kScreenStructErr;
  if (direction == 1) return VarAssign(name, AcumPush(TextRef(window->values, screen->bufferSize)));
  if (ResultCode code = VarRead(name)) return code;
  const TextRef saved = AcumTop();
  // The saved text goes to the previous values, not the current ones; ScreenFieldLoad reads it
  // from there with kPrevious. A text longer than the buffer is left out and the call still
  // succeeds, while a shorter one replaces only the beginning.
  if (saved.len <= screen->bufferSize) std::memcpy(window->previous, saved.ptr, saved.len);
  return rc::kOk;
}

uint16_t ScreenFieldByName(TextRef name) {
  const ScreenRecord* screen = ScreenCurrent();
  if (!screen || name.empty()) return 0;
  PoolScope scope;
  const TextRef wanted = StrNormalize(name);
  // When several fields share a variable, the lowest number wins. Both names are normalized, so
  // different spellings can match.
  for (uint16_t i = 1; i <= screen->fieldCount; ++i)
    if (StrCompare(StrNormalize(screen->spanText(screen->fields[i - 1].variable)), wanted) == 0) return i;
  return 0;
}

TextRef ScreenFieldRange(uint16_t flags, uint16_t first, uint16_t last) {
  const uint16_t mark = AcumMark();
  std::vector<uint16_t> numbers;
  if (const ScreenRecord* screen = ScreenCurrent()) {
    const uint16_t count = screen->fieldCount;
    if (flags & fieldflag::kOrdered) {
      // Here first and last are order numbers, not field numbers, and the other flag bits are not
      // looked at. Fields with orders 2, 1, 2 and a range of 1 to 2 give 2, 1, 3. The counter is
      // 32 bits wide so that a last of 0xFFFF still ends the loop.
      for (uint32_t wanted = first; wanted <= last; ++wanted)
        for (uint16_t i = 1; i <= count; ++i)
          if (screen->fields[i - 1].order == wanted) numbers.push_back(i);
    } else {
      for (uint32_t i = std::max<uint16_t>(first, 1); i <= std::min(last, count); ++i)
        if (!flags || (screen->fields[i - 1].flags & flags)) numbers.push_back(static_cast<uint16_t>(i));
    }
  }
  if (numbers.empty()) return AcumKeep(mark, ""_t);
  // The result is not readable text but the field numbers themselves, two bytes each, so its
  // length is twice the number of fields.
  return AcumKeep(mark, TextRef(reinterpret_cast<const char*>(numbers.data()),
                                static_cast<uint16_t>(numbers.size() * sizeof(uint16_t))));
}

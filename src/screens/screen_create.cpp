// screen_create.cpp - ScreenCreate: a screen record and its field descriptors from a parameter text.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "definitions/dictionary.h"
#include "definitions/screen_params.h"
#include "expr/expr.h"
#include "expr/text_expand.h"
#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/memory.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "platform/grid.h"
#include "definitions/screen_names.h"
#include "screens/screen_runtime.h"

namespace {

constexpr TextRef kDigits = "0123456789"_t;
constexpr uint16_t kDictGroupScreens = 7;
// The width of a field that neither its layout nor WIDTHS$ gives one.
constexpr uint16_t kDefaultFieldWidth = 10;  // the group whose size the screen record keeps

// The parameter text under construction: the completed text, then the values of parameters that
// were evaluated rather than written (spans may point there).
struct ParamBuild {
  std::string text;
  uint16_t textLength = 0;

  TextRef all() const { return TextRef(text.data(), static_cast<uint16_t>(text.size())); }
  TextRef span(TextSpan s) const { return s.found() ? TextRef(text.data() + s.offset, s.length) : TextRef(text.data(), 0); }
  TextSpan spanOf(TextRef view) const {
    if (view.empty()) return {};
    return {static_cast<uint16_t>(view.ptr - text.data()), view.len};
  }
};

// True when a quote opened in the text is never closed.
bool QuoteUnclosed(TextRef text) {
  char open = 0;
  for (uint16_t i = 0; i < text.len; ++i) {
    const char c = static_cast<char>(text[i]);
    if (open) {
      if (c == open) open = 0;
    } else if (c == '\'' || c == '"') {
      open = c;
    }
  }
  return open != 0;
}

// Where parameter n's value lies in the completed text (unquoted unless its name holds "%"). An
// absent parameter whose name has no "(" is evaluated as an expression and its value appended.
ResultCode ParamSpanOf(ParamBuild& build, uint16_t n, TextSpan& out) {
  PoolScope scope;
  out = {};
  const TextRef text(build.text.data(), build.textLength);
  TextRef name = ParamName(n);
  TextSpan span = StrParam(text, name, 0);
  if (!span.found() && IntVarGet(sysvar::kAux) != 0) span = StrParam(text, StrAfterItem(name, '.'), 0);
  if (span.found()) {
    TextRef value(text.ptr + span.offset, span.length);
    if (QuoteUnclosed(value)) return ErrorDetail(rc::kSyntaxError, name, true);
    if (StrFindChar(name, 0, '%', true) == kNone) value = StrUnquote(value);
    out = build.spanOf(value);
    return rc::kOk;
  }
  if (StrFindChar(name, 0, '(', true) != kNone) return rc::kOk;
  const TextRef value = ExprToText(StrReplace(name, "%"_t, ""_t, true));
  if (value.failed()) return value.code();
  if (value.empty()) return rc::kOk;
  if (build.text.size() + value.len > kMaxTextLength) return rc::kStringTooLong;
  out = {static_cast<uint16_t>(build.text.size()), value.len};
  build.text.append(value.ptr, value.len);
  return rc::kOk;
}

// Item i of the list at `list`, trimmed and unquoted; absent when empty.
TextSpan ItemSpan(const ParamBuild& build, TextSpan list, uint16_t i) {
  if (!list.found()) return {};
  return build.spanOf(StrUnquote(StrTrim(StrItem(build.span(list), ',', i), trim::kBoth)));
}

// 1-based position of `name` among the items of `list` (compared normalised); 0 when absent.
uint16_t ListPosition(TextRef list, TextRef name) {
  PoolScope scope;
  const TextRef wanted = StrNormalize(name);
  const uint16_t count = StrItemCount(list, ',');
  for (uint16_t i = 1; i <= count; ++i)
    if (StrCompare(StrNormalize(StrItem(list, ',', i)), wanted) == 0) return i;
  return 0;
}

// A field matched in the dictionary takes the data field's size and is held as its text ("A"),
// except a date field (D or F), which keeps its letter so that it shows and takes dates.
void TakeDictionaryField(ScreenFieldDesc& field, const DictFieldRec& record) {
  field.size = record.length;
  if (field.type != 'D' && field.type != 'F') field.type = 'A';
}

// The file and field of a FILEDEF$ item: "FIELD{FILE}" or "FILE;FIELD", each by number or name.
ResultCode FieldFileOf(TextRef item, ScreenFieldDesc& field, DictFieldRec& record) {
  TextRef fileText, fieldText;
  const uint16_t brace = StrFindChar(item, 0, '{', false);
  if (brace != kNone) {
    fieldText = StrTrim(StrMid(item, 0, brace), trim::kBoth);
    fileText = StrTrim(StrBracketed(item, '{', false), trim::kBoth);
  } else if (StrFindChar(item, 0, ';', false) != kNone) {
    fileText = StrTrim(StrItem(item, ';', 1), trim::kBoth);
    fieldText = StrTrim(StrItem(item, ';', 2), trim::kBoth);
  } else {
    return ErrorDetail(ErrorNote(note::kFirst, ErrorModule::Screens, rc::kSyntaxError, rc::kSyntaxError), item, true);
  }
  const uint16_t file = StrAllIn(fileText, kDigits) && fileText.len ? static_cast<uint16_t>(StrToInt(fileText))
                                                                      : (fileText.len ? DictFileFind(fileText) : 0);
  uint16_t fieldNo = 0;
  if (StrAllIn(fieldText, kDigits) && fieldText.len) {
    fieldNo = static_cast<uint16_t>(StrToInt(fieldText));
  } else if (fieldText.len) {
    fieldNo = DictFieldFind(file, StrNormalize(fieldText));
    if (fieldNo == kNone) return ErrorDetail(ErrorNote(note::kFirst, ErrorModule::Screens, rc::kSyntaxError, rc::kSyntaxError), item, true);
  }
  if (file == 0 || file > 0xFF) return ErrorDetail(ErrorNote(note::kFirst, ErrorModule::Screens, rc::kFileOutBound, rc::kFileOutBound), item, true);
  field.file = static_cast<uint8_t>(file);
  field.fieldNo = fieldNo;
  if (DictFieldRecord(file, fieldNo, record)) TakeDictionaryField(field, record);
  return rc::kOk;
}

struct Lists {
  TextSpan fd, alarm, assign, perform, update, windows, set, ik, relOpt;
  TextSpan widths, types, fileDef, clear, hidden, noEdit, edit, bounds;
};

ResultCode ReadLists(ParamBuild& build, Lists& lists) {
  const std::pair<uint16_t, TextSpan*> wanted[] = {
      {kParamFd, &lists.fd},           {kParamAlarm, &lists.alarm},   {kParamAssign, &lists.assign},
      {kParamPerform, &lists.perform}, {kParamUpdFields, &lists.update}, {kParamWindows, &lists.windows},
      {kParamSet, &lists.set},         {kParamIk1, &lists.ik},        {kParamRelOpt, &lists.relOpt},
      {kParamWidths, &lists.widths},   {kParamTypes, &lists.types},   {kParamFileDef, &lists.fileDef},
      {kParamClear, &lists.clear},     {kParamHidden, &lists.hidden}, {kParamNoEdit, &lists.noEdit},
      {kParamEdit, &lists.edit},       {kParamBounds, &lists.bounds}};
  for (const auto& [number, span] : wanted)
    if (ResultCode code = ParamSpanOf(build, number, *span)) return code;
  return rc::kOk;
}

// Type letter of field i before the block is built: TYPES$ item i, else the caller's, else "A".
char FieldTypeOf(const ParamBuild& build, const Lists& lists, const ScreenFieldDesc* fields, uint16_t i) {
  const TextRef typed = build.span(ItemSpan(build, lists.types, i));
  if (typed.len) return static_cast<char>(typed[0]);
  return fields && fields[i - 1].type ? fields[i - 1].type : 'A';
}

// The FD$ list with a generated name for each field beyond it.
TextRef CompletedNames(TextRef names, uint16_t fdCount, uint16_t fieldCount, const ParamBuild& build,
                       const Lists& lists, const ScreenFieldDesc* fields) {
  TextRef list = names;
  for (uint16_t i = fdCount + 1; i <= fieldCount; ++i)
    list = StrJoin(list, ","_t, ScreenGeneratedName(i, FieldTypeOf(build, lists, fields, i)));
  return list;
}

// Perform and update of a field without a PERFORM$ list: the parameter named after its variable
// and "$": its first item is the perform expression (unless the value begins with "_"), the rest
// the update list.
void PerformFromVariable(ParamBuild& build, ScreenFieldDesc& field) {
  PoolScope scope;
  const TextRef text(build.text.data(), build.textLength);
  const TextRef keyword = StrConcat(build.span(field.variable), "$"_t);
  const TextRef value = StrUnquote(StrParamText(text, keyword, 0));
  if (value.empty()) return;
  if (value[0] == '_') {
    field.update = build.spanOf(value);
    return;
  }
  field.perform = build.spanOf(StrTrim(StrItem(value, ',', 1), trim::kBoth));
  field.update = build.spanOf(StrAfterItem(value, ','));
}

bool Has(TextSpan span) { return span.found() && span.length > 0; }

// Everything after the spans: file, size, order, flags, width and offset of each field.
ResultCode FinishFields(ScreenRecord& screen, const ParamBuild& build, const Lists& lists) {
  PoolScope scope;
  const TextRef noEdit = TextExpand(build.span(lists.noEdit), 0, ""_t);
  if (noEdit.failed()) return noEdit.code();
  const int16_t columns = GridGet().columns;
  uint32_t offset = 0;
  for (uint16_t i = 1; i <= screen.fieldCount; ++i) {
    ScreenFieldDesc& field = screen.fields[i - 1];
    const TextRef name = build.span(field.variable);
    const TextRef fileDef = build.span(ItemSpan(build, lists.fileDef, i));
    DictFieldRec record;
    if (fileDef.len) {
      if (ResultCode code = FieldFileOf(fileDef, field, record)) return code;
    } else if (screen.mainFile) {
      const uint16_t fieldNo = DictFieldFind(screen.mainFile, StrNormalize(name));
      if (fieldNo != kNone && DictFieldRecord(screen.mainFile, fieldNo, record)) {
        field.file = screen.mainFile;
        field.fieldNo = fieldNo;
        TakeDictionaryField(field, record);
      }
    }
    if (field.inputLength == 0) field.inputLength = field.width;
    if (field.size == 0) field.size = field.inputLength;
    const bool otherFile = field.file && field.file != screen.mainFile && i != screen.beginField + 1;
    if (ListPosition(build.span(lists.hidden), name)) {
      field.order = order::kHidden;
    } else if (ListPosition(noEdit, name) || otherFile) {
      field.order = order::kNotEditable;
    } else {
      const uint16_t position = ListPosition(build.span(lists.edit), name);
      field.order = position ? position : i;
    }
    const TextRef clear = build.span(ItemSpan(build, lists.clear, i));
    uint16_t flags = 0;
    if (clear.empty() || StrToInt(clear) == 0) flags |= fieldflag::kNoClear;
    if (field.file) flags |= fieldflag::kDataFile;
    if (Has(field.assign)) flags |= fieldflag::kAssign;
    if (field.file && field.file == screen.mainFile) flags |= fieldflag::kMainFile;
    if (Has(field.perform)) flags |= fieldflag::kPerform;
    if (Has(field.update)) flags |= fieldflag::kUpdate;
    if (Has(field.windows)) flags |= fieldflag::kWindow;
    if (field.order) flags |= fieldflag::kOrdered;
    if (Has(field.alarm)) flags |= fieldflag::kAlarm;
    field.flags = flags;
    FieldWidthCut(field, columns);
    field.offset = static_cast<uint16_t>(offset);
    offset += field.size;
    if (offset > kMaxTextLength) return ErrorNote(note::kFirst, ErrorModule::Screens, rc::kDataOutBound, rc::kDataOutBound);
  }
  screen.bufferSize = static_cast<uint16_t>(offset);
  return rc::kOk;
}

// The lines block from BOUNDS$: the positions of its first two items among the FD$ names.
void LinesFromBounds(ScreenRecord& screen, TextRef bounds, TextRef names) {
  if (bounds.empty()) return;
  screen.linesFirst = ListPosition(names, StrItem(bounds, ',', 1));
  screen.linesLast = ListPosition(names, StrItem(bounds, ',', 2));
  if (!screen.linesFirst || !screen.linesLast || screen.linesLast < screen.linesFirst) screen.linesFirst = screen.linesLast = 0;
}

// Copies descriptors, caller's data, parameter text and attribute tables into one block.
ResultCode BuildBlock(ScreenRecord& screen, const std::vector<ScreenFieldDesc>& fields, const void* extra,
                      uint16_t extraSize, const ParamBuild& build) {
  const uint32_t fieldBytes = static_cast<uint32_t>(fields.size() * sizeof(ScreenFieldDesc));
  const uint32_t attrBytes = uint32_t{screen.attrCount} * 2 * sizeof(uint16_t);
  // The attribute tables are 16-bit entries: they start on an even offset.
  const uint32_t beforeAttrs = fieldBytes + extraSize + static_cast<uint32_t>(build.text.size());
  const uint32_t attrOffset = beforeAttrs + (beforeAttrs & 1);
  const uint32_t total = attrOffset + attrBytes;
  char* block = MemAlloc(owner::kScreens, std::max<uint32_t>(total, 1));
  if (!block) return ErrorNote(note::kFirst, ErrorModule::Screens, rc::kOutOfMemory, rc::kOutOfMemory);
  screen.block = block;
  screen.fields = reinterpret_cast<ScreenFieldDesc*>(block);
  if (fieldBytes) std::memcpy(block, fields.data(), fieldBytes);
  char* at = block + fieldBytes;
  screen.callerData = extraSize ? at : nullptr;
  screen.callerDataSize = extraSize;
  if (extraSize) std::memcpy(at, extra, extraSize);
  at += extraSize;
  screen.params = at;
  screen.paramsLength = build.textLength;
  std::memcpy(at, build.text.data(), build.text.size());
  screen.attrs = reinterpret_cast<uint16_t*>(block + attrOffset);
  screen.attrsEnd = screen.attrs + screen.attrCount;
  return rc::kOk;
}

int ParamIntIn(const ParamBuild& build, uint16_t n) {
  return ScreenParamInt(TextRef(build.text.data(), build.textLength), n);
}

}  // namespace

int ScreenParamInt(TextRef params, uint16_t n) {
  PoolScope scope;
  return StrToInt(ParamValue(n, 0, params));
}

ResultCode ScreenCreate(const ScreenRecord& prepared, const ScreenFieldDesc* fields, const void* extra,
                        uint16_t extraSize) {
  PoolScope scope;
  const TextRef original = AcumPush(EnvTop(kParamsGroup));
  if (original.failed()) return original.code();
  ParamBuild build;
  build.text.assign(original.ptr, original.len);
  build.textLength = original.len;
  Lists lists;
  if (ResultCode code = ParamSpanOf(build, kParamFd, lists.fd)) return code;
  const TextRef names = AcumPush(build.span(lists.fd));
  const uint16_t fdCount = StrItemCount(names, ',');
  const uint16_t fieldCount = prepared.fieldCount ? prepared.fieldCount : fdCount;
  if (fieldCount > kScreenMaxFields || fdCount > kScreenMaxFields)
    return ErrorDetail(ErrorNote(note::kFirst, ErrorModule::Screens, rc::kDataOutBound, rc::kDataOutBound), ParamName(kParamFd), true);
  if (ResultCode code = ReadLists(build, lists)) return ErrorNote(note::kFirst, ErrorModule::Screens, code, code);

  // The completed FD$ list goes in front of the text, and every span is read again in the new text.
  const TextRef completed = CompletedNames(names, fdCount, fieldCount, build, lists, fields);
  const TextRef quoted = StrQuote(completed, '"');
  if (quoted.failed()) return ErrorNote(note::kFirst, ErrorModule::Screens, quoted.code(), quoted.code());
  const TextRef front = StrConcat(StrConcat(ParamName(kParamFd), "="_t), StrConcat(quoted, ":"_t));
  if (size_t{front.len} + original.len > kMaxTextLength) return ErrorNote(note::kFirst, ErrorModule::Screens, rc::kStringTooLong, rc::kStringTooLong);
  build.text.assign(front.ptr, front.len);
  build.text.append(original.ptr, original.len);
  build.textLength = static_cast<uint16_t>(build.text.size());
  lists = {};
  if (ResultCode code = ReadLists(build, lists)) return ErrorNote(note::kFirst, ErrorModule::Screens, code, code);

  ScreenRecord screen;
  screen.fieldCount = fieldCount;
  screen.linesFirst = prepared.linesFirst;
  screen.linesLast = prepared.linesLast;
  screen.callerFlags = prepared.callerFlags;
  screen.beginField = static_cast<uint16_t>(std::max(0, ParamIntIn(build, kParamBeginField) - 1));
  screen.groupCount = EnvCount(kDictGroupScreens);
  screen.keyMap = static_cast<uint8_t>(ParamIntIn(build, kParamKeyMap));
  screen.attrCount = static_cast<uint16_t>(std::max(0, ParamIntIn(build, kParamMaxIdsAttr)));
  if (ParamIntIn(build, kParamUniqueIndex)) screen.indexFlags |= screenflag::kUniqueIndex;
  if (ParamIntIn(build, kParamAutoIndex)) screen.indexFlags |= screenflag::kAutoIndex;
  screen.mainFile = prepared.mainFile;
  if (!screen.mainFile) {
    const TextRef main = build.span(ItemSpan(build, lists.fileDef, static_cast<uint16_t>(fieldCount + 1)));
    if (main.len) screen.mainFile = static_cast<uint8_t>(std::min<uint16_t>(DictFileFind(main), 0xFF));
  }
  if (!screen.linesFirst) LinesFromBounds(screen, build.span(lists.bounds), completed);

  std::vector<ScreenFieldDesc> descriptors(fieldCount);
  for (uint16_t i = 1; i <= fieldCount; ++i) {
    ScreenFieldDesc& field = descriptors[i - 1];
    if (fields) field = fields[i - 1];
    field.code = 0;
    field.type = FieldTypeOf(build, lists, fields, i);
    const TextRef width = build.span(ItemSpan(build, lists.widths, i));
    if (width.len) FieldWidthsSet(field, field.type, static_cast<uint16_t>(std::max<int16_t>(StrToInt(width), 0)));
    if (!field.width && !field.size && !field.inputLength) FieldWidthsSet(field, field.type, kDefaultFieldWidth);
    field.variable = ItemSpan(build, lists.fd, i);
    field.alarm = ItemSpan(build, lists.alarm, i);
    field.assign = ItemSpan(build, lists.assign, i);
    field.perform = ItemSpan(build, lists.perform, i);
    field.update = ItemSpan(build, lists.update, i);
    field.windows = ItemSpan(build, lists.windows, i);
    if (!lists.perform.found()) PerformFromVariable(build, field);
  }
  screen.setSpan = lists.set;
  screen.ikSpan = lists.ik;
  screen.relOptSpan = lists.relOpt;
  screen.fields = descriptors.data();
  if (ResultCode code = FinishFields(screen, build, lists)) return code;
  if (ResultCode code = BuildBlock(screen, descriptors, extra, extraSize, build)) return code;
  if (ResultCode code = ScreenTableAdd(screen)) {
    (void)MemFree(owner::kScreens, screen.block);
    return code;
  }
  return rc::kOk;
}

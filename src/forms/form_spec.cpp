// form_spec.cpp - parsing form specifications into placed field descriptors and captions.
#include "forms/form_spec.h"

#include <algorithm>

#include "definitions/dictionary.h"
#include "expr/expr.h"
#include "expr/variables.h"
#include "kernel/messages.h"
#include "kernel/result_codes.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"

namespace {

constexpr uint16_t kCompatDigitWidths = 0x40;  // _COMPAT: widths of the types 1-8 grow
constexpr uint16_t kCompatNoVarTypes = 0x400;  // _COMPAT: the type V is not resolved
constexpr uint16_t kOptionNumberOffset = 5;    // "/ROW=n": the number starts 5 after the "/"
constexpr uint16_t kLimitOperatorBase = 8;     // operator n is item n - 8 of message 0080
constexpr uint16_t kLimitDefaultBase = 11;     // without an operator fields 1 and 2 read n + 11
constexpr uint16_t kLimitDefaultFields = 2;
constexpr uint16_t kNotOrdered = 255;          // a data-field reference of this file takes no order
constexpr TextRef kOperatorCaptions = "0080 (Mayor que),(Menor que), (Igual a),(Desde),(Hasta),(Distinto de)"_t;

// The position of an option ("/ROW", "/COL") in the field text, 0xFFFF when absent, and its number.
struct FieldOption {
  uint16_t at = kNone;
  int16_t value = 0;
};
FieldOption FindOption(TextRef field, TextRef option) {
  FieldOption found;
  found.at = StrFind(field, option, false);
  if (found.at != kNone) found.value = StrToInt(StrMid(field, found.at + kOptionNumberOffset, kNone));
  return found;
}

// The caption of a label whose first operand is a data-field reference of a file: the field's
// name, the operator's caption and ":". A new accumulator, or empty when the label is no such
// reference.
TextRef LimitCaption(const ExprCursor& operand, uint16_t fieldIndex) {
  DictFieldRec record;
  if ((operand.kind & kind::kBaseMask & ~kind::kText) != kind::kField) return ""_t;
  if (DictFieldRef(operand.token(), record) || record.file == 0) return ""_t;
  uint16_t item = 0;
  if (operand.operatorIndex > kLimitOperatorBase) item = operand.operatorIndex - kLimitOperatorBase;
  else if (!operand.operatorIndex && fieldIndex <= kLimitDefaultFields) item = fieldIndex + kLimitDefaultBase - kLimitOperatorBase;
  const TextRef name = DictFieldName(record.file, record.fieldNo);
  const TextRef captions = MsgText(kOperatorCaptions);
  return StrConcat(StrConcat(name, item ? StrItem(captions, ',', item) : ""_t), ":"_t);
}

// The caption of a label (without a position prefix): a limit field's caption, the value of a
// text operand, or the label as written.
TextRef Caption(TextRef label, uint16_t fieldIndex) {
  if (!label.len) return label;
  const ExprCursor operand = ExprFirstOperand(label);
  if (operand.code) return label;
  const TextRef limit = LimitCaption(operand, fieldIndex);
  if (limit.failed() || limit.len) return limit;
  if (operand.kind & kind::kText) return ExprToText(label);
  return label;
}

// Splits a "{row,column}" prefix off the caption.
TextRef LabelPrefix(TextRef label, FormFieldText& text) {
  if (!label.len || label[0] != '{') return label;
  const uint16_t close = StrFindChar(label, 0, '}', false);
  if (close == kNone) return label;
  const TextRef place = StrMid(label, 1, close - 1);
  text.labelPlaced = true;
  text.labelRow = static_cast<uint16_t>(StrItemNumber(place, ',', 1));
  text.labelColumn = static_cast<uint16_t>(StrItemNumber(place, ',', 2));
  return StrTrim(StrMid(label, close + 1, kNone), trim::kBoth);
}

// The type part evaluated: its letter and width, with the date, V and decimal-digit rules.
ResultCode FieldType(TextRef typePart, ScreenFieldDesc& field) {
  const TextRef value = ExprToText(typePart);
  if (value.failed()) return value.code();
  if (!value.len) return rc::kDataError;
  char letter = value[0];
  int64_t width = StrToInt64(StrMid(value, 1, kNone));
  if (letter == 'V' && !IntVarTest(sysvar::kCompat, kCompatNoVarTypes)) {
    const FieldCode code = FieldCodeVar(static_cast<uint16_t>(width));
    if (code.code) return code.code;
    letter = code.letter;
    width = code.number;
  }
  if (letter >= '1' && letter <= '8' && IntVarTest(sysvar::kCompat, kCompatDigitWidths)) width += letter - '0' + 1;
  FieldWidthsSet(field, letter, static_cast<uint16_t>(std::clamp<int64_t>(width, 0, 0xFFFF)));
  field.type = letter;
  return 0;
}

// A field of one part: a data-field reference, typed and sized by the dictionary.
ResultCode DataFieldReference(TextRef text, ScreenFieldDesc& field, uint16_t index) {
  DictFieldRec record;
  if (const ResultCode code = DictFieldRef(StrTrim(text, trim::kBoth), record)) return code;
  FieldWidthsSet(field, record.type, record.length);
  field.type = record.type;
  field.file = record.file;
  field.fieldNo = record.fieldNo;
  field.order = record.file == kNotOrdered ? 0 : index;
  return 0;
}

// Parses field `index` (1-based) of the list: its texts, caption, type and widths. Placement
// follows once every caption is known.
ResultCode ParseField(uint16_t index, ScreenFieldDesc& field, FormFieldText& text) {
  field.order = index;
  if (StrItemCount(text.text, ':') <= 1) return DataFieldReference(text.text, field, index);
  const TextRef caption = Caption(text.part(formpart::kLabel), index);
  if (caption.failed()) return caption.code();
  text.caption = LabelPrefix(caption, text);
  return FieldType(text.part(formpart::kType), field);
}

// Rows and columns: inputs right of the longest caption on row i, or beside a placed label; the
// "/ROW" and "/COL" options of the raw field text win.
void Place(FormParsed& form, TextRef fieldsText) {
  uint16_t inputColumn = 1;
  for (const FormFieldText& text : form.texts) inputColumn = std::max(inputColumn, text.caption.len);
  for (uint16_t i = 0; i < form.count(); ++i) {
    ScreenFieldDesc& field = form.fields[i];
    const FormFieldText& text = form.texts[i];
    field.row = static_cast<uint16_t>(i + 1);
    field.column = inputColumn;
    if (text.labelPlaced) {
      field.row = text.labelRow;
      field.column = static_cast<uint16_t>(text.labelColumn + text.caption.len);
    }
    const TextRef raw = StrItem(fieldsText, ',', static_cast<uint16_t>(i + 1));
    if (const FieldOption row = FindOption(raw, "/ROW"_t); row.at != kNone) field.row = static_cast<uint16_t>(row.value);
    if (const FieldOption column = FindOption(raw, "/COL"_t); column.at != kNone) {
      field.column = static_cast<uint16_t>(column.value);
    }
  }
}

}  // namespace

TextRef FormFieldText::part(uint16_t n) const { return StrTrim(StrItem(text, ':', n), trim::kBoth); }

TextRef FormFieldText::name() const {
  const TextRef named = part(formpart::kName);
  return named.len ? named : part(formpart::kLabel);
}

TextRef FormSpecNormal(TextRef spec) {
  if (StrFindChar(spec, 0, ':', false) != kNone || StrItemCount(spec, ';') < 2) return spec;
  return StrReplace(spec, ";"_t, ":"_t, false);
}

FormFieldText FormFieldAt(TextRef fieldsText, uint16_t n) {
  FormFieldText text;
  const TextRef raw = StrItem(fieldsText, ',', n);
  text.text = StrMid(raw, 0, std::min(FindOption(raw, "/ROW"_t).at, FindOption(raw, "/COL"_t).at));
  return text;
}

TextRef FormFieldsText(TextRef spec) {
  const TextRef normal = FormSpecNormal(spec);
  return StrMid(normal, 0, StrFind(normal, " /"_t, false));
}

FormParsed FormParse(TextRef spec) {
  FormParsed form;
  const TextRef normal = FormSpecNormal(spec);
  if (normal.failed()) {
    form.code = normal.code();
    return form;
  }
  const uint16_t optionsAt = StrFind(normal, " /"_t, false);
  form.fieldsText = StrMid(normal, 0, optionsAt);
  if (optionsAt != kNone) form.options = StrTrim(StrMid(normal, optionsAt + 2, kNone), trim::kBoth);
  const uint16_t count = StrItemCount(form.fieldsText, ',');
  form.fields.reserve(count);
  form.texts.reserve(count);
  for (uint16_t i = 1; i <= count && !form.code; ++i) {
    ScreenFieldDesc& field = form.fields.emplace_back();
    FormFieldText& text = form.texts.emplace_back();
    text = FormFieldAt(form.fieldsText, i);
    field.code = ParseField(i, field, text);
    form.code = field.code;
  }
  Place(form, form.fieldsText);
  return form;
}

TextRef FormKey(const FormParsed& form) {
  char key[kFormKeyLength];
  uint16_t length = 0;
  const uint16_t each = std::max<uint16_t>(kFormKeyLength / std::max<uint16_t>(form.count(), 1), 1);
  for (const FormFieldText& text : form.texts) {
    if (length >= kFormKeyLength) break;
    const uint16_t take = std::min<uint16_t>({each, text.caption.len, static_cast<uint16_t>(kFormKeyLength - length)});
    std::copy_n(text.caption.ptr, take, key + length);
    length = static_cast<uint16_t>(length + take);
  }
  return AcumPush(TextRef(key, length));
}

// field_access.cpp - field references, answered by the data-file engine in use.
#include "expr/field_access.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "data/data_files.h"
#include "expr/expr_cursor.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/scaled.h"
#include "kernel/text.h"

namespace {
// The type letters whose fields read as texts, and those whose held texts read as numbers.
constexpr char kTextFieldTypes[] = "ABCDF";
constexpr char kNumberFieldTypes[] = "NL123456789";

bool TypeIn(char type, const char* letters, size_t count) { return type && std::memchr(letters, type, count); }

// True for a reference of the file alone ("{CLIENTS}", "{2}", "{}").
bool FileOnly(TextRef reference) { return reference.len >= 2 && reference[0] == '{'; }

// The failure `code` noted under BufferFld with the reference as the detail.
ResultCode Refused(ResultCode code, TextRef reference, const char* why) {
  ErrorNote(note::kFirst, ErrorModule::BufferFld, code, 0);
  const std::string detail = std::string(reference.view()) + why;
  return static_cast<ResultCode>(ErrorDetail(code, TextRef(detail.data(), static_cast<uint16_t>(std::min<size_t>(detail.size(), 1024))), false));
}

// The held text of a number field as the runtime's number. A held value with more decimals than
// _PRECIS keeps is refused rather than rounded: saved back, it would change the record.
ResultCode PushHeldNumber(TextRef reference, TextRef held) {
  const TextRef number = StrTrim(held, trim::kBoth);
  const std::string_view digits = number.view();
  const size_t point = digits.find('.');
  if (point != std::string_view::npos) {
    const size_t last = digits.find_last_not_of('0');
    if (last > point && static_cast<int>(last - point) > NumPrecision())
      return Refused(rc::kDataOutBound, reference, " holds more decimals than _PRECIS keeps");
  }
  const NumResult value = TextToNum(number);
  if (!value.ok()) return Refused(value.code, reference, " holds a number the runtime cannot hold");
  return NumAsText(value.value).code();
}
}  // namespace

uint16_t FieldKind(TextRef reference) {
  if (reference.failed() || reference.len < 2) return rc::kSyntaxError;
  const void* open = std::memchr(reference.ptr, '{', reference.len);
  if (!open || reference[reference.len - 1] != '}') return rc::kSyntaxError;
  // The file alone reads as its number in decimal text.
  if (FileOnly(reference)) return kind::kTextField;
  // A field the engine knows as a text type reads as text; without an engine every field is numeric.
  const char type = DataFiles().BufferFldType(reference);
  return TypeIn(type, kTextFieldTypes, sizeof kTextFieldTypes - 1) ? kind::kTextField : kind::kField;
}

ResultCode FieldRead(TextRef reference) {
  if (reference.failed()) return reference.code();
  if (FileOnly(reference)) {
    uint16_t file = 0;
    if (const ResultCode failed = DataFiles().BufferFldFile(reference, file)) return failed;
    return IntText(file).code();
  }
  const uint16_t mark = AcumMark();
  const TextRef held = DataFiles().BufferFldGet(reference);
  if (held.failed()) return held.code();
  if (!TypeIn(DataFiles().BufferFldType(reference), kNumberFieldTypes, sizeof kNumberFieldTypes - 1)) return rc::kOk;
  const ResultCode pushed = PushHeldNumber(reference, held);
  if (pushed) return pushed;
  return AcumKeep(mark, AcumTop()).code();
}

TextRef FieldNumberText(int64_t number) { return number == 0 ? AcumPush("0"_t) : NumText(number); }

ResultCode FieldWrite(TextRef reference, TextRef value) {
  if (reference.failed()) return reference.code();
  if (value.failed()) return value.code();
  return DataFiles().BufferFldPutExp(reference, value);
}

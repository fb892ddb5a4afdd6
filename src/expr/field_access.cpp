// field_access.cpp - field references, answered by the data-file engine in use.
#include "expr/field_access.h"

#include <cstring>

#include "diagnostics/data_files.h"
#include "expr/expr_cursor.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"

namespace {
// The type letters whose fields read as texts.
constexpr char kTextFieldTypes[] = "ABCDF";
}  // namespace

uint16_t FieldKind(TextRef reference) {
  if (reference.failed() || reference.len < 2) return rc::kSyntaxError;
  const void* open = std::memchr(reference.ptr, '{', reference.len);
  if (!open || reference[reference.len - 1] != '}') return rc::kSyntaxError;
  // A field the engine knows as a text type reads as text; without an engine every field is numeric.
  const char type = DataFiles().BufferFldType(reference);
  return type && std::memchr(kTextFieldTypes, type, sizeof kTextFieldTypes - 1) ? kind::kTextField : kind::kField;
}

ResultCode FieldRead(TextRef reference) {
  if (reference.failed()) return reference.code();
  return DataFiles().BufferFldGet(reference).code();
}

ResultCode FieldWrite(TextRef reference, TextRef value) {
  if (reference.failed()) return reference.code();
  if (value.failed()) return value.code();
  return DataFiles().BufferFldPutExp(reference, value);
}

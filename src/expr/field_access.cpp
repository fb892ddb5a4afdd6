// field_access.cpp - field references answered without a data-file engine.
#include "expr/field_access.h"

#include <cstring>

#include "diagnostics/data_files.h"
#include "expr/expr_cursor.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"

uint16_t FieldKind(TextRef reference) {
  if (reference.failed() || reference.len < 2) return rc::kSyntaxError;
  const void* open = std::memchr(reference.ptr, '{', reference.len);
  if (!open || reference[reference.len - 1] != '}') return rc::kSyntaxError;
  // Without a dictionary of record layouts no field has a known type letter: every field is numeric.
  return kind::kField;
}

ResultCode FieldRead(TextRef reference) {
  if (reference.failed()) return reference.code();
  return AcumPush(""_t).code();
}

ResultCode FieldWrite(TextRef reference, TextRef value) {
  if (reference.failed()) return reference.code();
  if (value.failed()) return value.code();
  return DataFiles().BufferFldPutExp(reference, value);
}

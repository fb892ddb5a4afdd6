// dict_query.cpp - reading the data dictionary: counts, records, lookups and NAME{file} references.
#include "definitions/dict_state.h"
#include "expr/sys_vars.h"
#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"

namespace {

// The field's record, or null when it does not exist (nothing noted).
const DictFieldRec* FieldOrNull(uint16_t file, uint16_t field) {
  // The file is checked first because its record is read for the field count. Field numbers start
  // at 1, so 0 is refused here rather than reaching the record before the file's first.
  if (!DictFileInRange(file) || field == 0 || field > DictFileAt(file)->fieldCount) return nullptr;
  // The fields of a file lie in one run: with a first field of 10, field 3 is at 12.
  return DictFieldAt(static_cast<uint16_t>(DictFirstField(file) + field - 1));
}

// Notes a malformed or unresolvable NAME{file} reference and answers `code`.
ResultCode RefFailure(ResultCode code, TextRef reference) {
  PoolScope scope;
  ErrorNote(note::kFirst, ErrorModule::StructFuncs, code, code);
  return static_cast<ResultCode>(ErrorDetail(code, StrConcat("Field:"_t, reference), true));
}

}  // namespace

uint16_t DictFileCount() { return DictState().files; }

uint16_t DictFieldCount(uint16_t file) {
  // File 0 asks for the field total of the whole dictionary.
  if (file == 0) return DictState().fields;
  return DictFileInRange(file) ? DictFileAt(file)->fieldCount : 0;
}

uint16_t DictKeyCount() { return DictState().keys; }

uint16_t DictKeyedUpTo() { return DictState().keyedUpTo; }

bool DictFileRecord(uint16_t file, DictFileRec& record) {
  if (!DictFileInRange(file)) return false;
  record = *DictFileAt(file);
  return true;
}

// A key is held in two arrays under the same number, segments in one and their count in the other.
// Both must be there; otherwise the outputs stay untouched.
bool DictKeyRecord(uint16_t key, DictKeyRec& record, uint32_t& segmentCount) {
  const void* segments = ArrayGet(varray::kDictKeySegments, key);
  const void* count = ArrayGet(varray::kDictKeyCounts, key);
  if (!segments || !count) return false;
  record = *static_cast<const DictKeyRec*>(segments);
  segmentCount = *static_cast<const uint32_t*>(count);
  return true;
}

TextRef DictFileNameOf(uint16_t file) {
  // File numbers start at 1 and the name group at 0, so file 1 is item 0. A number out of range
  // gives an empty text, not a failure.
  return AcumPush(DictFileInRange(file) ? EnvGet(dictgroup::kFileNames, file - 1) : ""_t);
}

TextRef DictFileFolder(uint16_t file) {
  return AcumPush(DictFileInRange(file) ? EnvGet(dictgroup::kFileFolders, file - 1) : ""_t);
}

TextRef DictRelationText(uint16_t file) {
  return AcumPush(DictFileInRange(file) ? EnvGet(dictgroup::kRelations, file - 1) : ""_t);
}

ResultCode DictFieldCheck(uint16_t file, uint16_t field) {
  // A field of kNone passes for an existing file, so a caller can check the file alone.
  if (DictFileInRange(file) && (field == kNone || (field >= 1 && field <= DictFileAt(file)->fieldCount))) return rc::kOk;
  PoolScope scope;
  ErrorNote(note::kFirst, ErrorModule::StructFuncs, rc::kDataOutBound, 0);
  return static_cast<ResultCode>(ErrorDetail(
      rc::kDataOutBound, StrFormat(64, "(File:%u, Field:%u)", unsigned{file}, unsigned{field}), true));
}

uint16_t DictFieldIndex(uint16_t file, uint16_t field) {
  // kNone is caught first because DictFieldCheck accepts it and the sum below would then give a
  // meaningless index. A refused field answers kNone too, but with the error noted.
  if (field == kNone || DictFieldCheck(file, field)) return kNone;
  return static_cast<uint16_t>(DictFirstField(file) + field - 1);
}

TextRef DictFieldName(uint16_t file, uint16_t field) {
  if (!FieldOrNull(file, field)) return AcumPush(""_t);
  return AcumPush(EnvGet(dictgroup::kFieldNames, static_cast<uint16_t>(DictFirstField(file) + field - 1)));
}

uint16_t DictFieldLength(uint16_t file, uint16_t field) {
  const DictFieldRec* rec = FieldOrNull(file, field);
  return rec ? rec->length : 0;
}

uint16_t DictFieldOffset(uint16_t file, uint16_t field) {
  const DictFieldRec* rec = FieldOrNull(file, field);
  return rec ? rec->offset : 0;
}

char DictFieldType(uint16_t file, uint16_t field) {
  const DictFieldRec* rec = FieldOrNull(file, field);
  return rec ? rec->type : 0;
}

bool DictFieldRecord(uint16_t file, uint16_t field, DictFieldRec& record) {
  const DictFieldRec* rec = FieldOrNull(file, field);
  if (rec) record = *rec;
  return rec != nullptr;
}

// Compares exactly, case included, and answers the 1-based position within the file; of two equal
// names the first wins.
uint16_t DictFieldFind(uint16_t file, TextRef name) {
  if (!DictFileInRange(file) || name.failed()) return kNone;
  const uint16_t first = DictFirstField(file);
  const uint16_t count = DictFileAt(file)->fieldCount;
  for (uint16_t f = 0; f < count; ++f) {
    if (EnvGet(dictgroup::kFieldNames, static_cast<uint16_t>(first + f)).view() == name.view()) return f + 1;
  }
  return kNone;
}

uint16_t DictFileFind(TextRef nameOrNumber) {
  if (nameOrNumber.failed()) return 0;
  // An empty text means the current file, which is how "{}" gets its meaning.
  if (nameOrNumber.len == 0) return static_cast<uint16_t>(IntVarGet(sysvar::kCurFil));
  // A first character up to 0x40, such as a digit, marks a number. It is returned without a range
  // check, so callers must compare it with the file count, as DictFieldRef does.
  if (nameOrNumber[0] <= 0x40) return static_cast<uint16_t>(StrToInt(nameOrNumber));
  PoolScope scope;
  // Only the name asked for is lower-cased; stored names are compared as they stand.
  TextRef name = DictNamesKeepCase() ? nameOrNumber : StrCase(nameOrNumber, lettercase::kLower);
  for (uint16_t n = 1; n <= DictState().files; ++n) {
    if (EnvGet(dictgroup::kFileNames, n - 1).view() == name.view()) return n;
  }
  return 0;
}

// Splits the reference at its braces, finds the file, then looks the field up in it. The record is
// cleared first, so "{2}", which names a file and no field, succeeds with an empty record.
ResultCode DictFieldRef(TextRef reference, DictFieldRec& record) {
  record = DictFieldRec{};
  if (reference.failed()) return reference.code();
  const uint16_t open = StrFindChar(reference, 0, '{', true);
  const uint16_t close = StrFindChar(reference, 0, '}', true);
  // The closing brace must be the last character; DictReferenceFile relies on this when it cuts
  // out the file part.
  if (open == kNone || close == kNone || close < open || close != reference.len - 1) {
    return RefFailure(rc::kSyntaxError, reference);
  }
  const uint16_t file = DictFileFind(StrMid(reference, open + 1, static_cast<uint16_t>(close - open - 1)));
  if (file == 0 || file > DictState().files) return RefFailure(rc::kFileOutBound, reference);
  TextRef fieldPart = StrMid(reference, 0, open);
  if (fieldPart.len == 0) return rc::kOk;
  // The name is tried before the number, so a field actually called "12" wins over field number
  // 12.
  uint16_t field = DictFieldFind(file, fieldPart);
  // A field given by number is digits only, so that a name that is not found never reads as one.
  if (field == kNone && StrAllIn(fieldPart, "0123456789"_t)) field = static_cast<uint16_t>(StrToInt(fieldPart));
  if (field == kNone) field = 0;
  if (field == 0 || field > DictFileAt(file)->fieldCount) return RefFailure(rc::kSyntaxError, reference);
  // File and field were both range-checked above, which is what permits the dereference.
  record = *FieldOrNull(file, field);
  return rc::kOk;
}

ResultCode DictReferenceFile(TextRef reference, uint16_t& file) {
  file = 0;
  DictFieldRec record;
  // Checking the whole reference first means the braces are known to be well placed below, and a
  // bad field fails even though only the file is wanted. On failure the file stays 0.
  if (const ResultCode failed = DictFieldRef(reference, record)) return failed;
  PoolScope scope;
  const uint16_t open = StrFindChar(reference, 0, '{', true);
  // The length leaves out both braces: "AB{12}" has length 6 and its brace at 2, so 6 - 2 - 2 = 2
  // characters, "12".
  file = DictFileFind(StrMid(reference, open + 1, static_cast<uint16_t>(reference.len - open - 2)));
  return rc::kOk;
}

// Writes the file part in the form DictFieldRef reads: file 3 gives "{3}", and 0 gives "{}", the
// current file.
TextRef DictFieldRefText(uint16_t file) {
  if (file == 0) return AcumPush("{}"_t);
  return StrFormat(16, "{%u}", unsigned{file});
}

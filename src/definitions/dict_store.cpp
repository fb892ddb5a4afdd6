// dict_store.cpp - changing the data dictionary: files, fields, keys and relation texts.
#include <cstring>

#include "definitions/dict_state.h"
#include "data/data_files.h"
#include "expr/sys_vars.h"
#include "kernel/env_table.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"

namespace {

// Edits the dictionary held in parallel stores: file, field and key records in value arrays,
// names, folders and relation texts in environment groups, and the counts here. Files are numbered
// from 1 but stored from 0, and the fields of all files lie in one run in file order, so a file's
// first field is found by adding up the field counts before it. Each edit therefore moves the
// record and its texts together, adjusts the counts, and only then renumbers, because renumbering
// relies on those counts.
DictCounters g_counters;

constexpr TextRef kLineFieldName = "N_LINE"_t;

// Inserts `text` as slot `slot` of the group, moving the later slots up by one.
ResultCode EnvInsert(uint16_t group, uint16_t slot, TextRef text) {
  // The text is copied to the pool first, since it may point into the very group whose slots are
  // about to move.
  PoolScope scope;
  TextRef copy = AcumPush(text);
  if (copy.failed()) return copy.code();
  const uint16_t count = EnvCount(group);
  if (slot >= count) return EnvSet(group, slot, copy);
  if (ResultCode code = EnvPush(group, EnvGet(group, count - 1))) return code;
  // Works from the top down so that no slot is overwritten before it is copied. Inserting x at
  // slot 1 of a, b, c: the push gives a, b, c, c, the loop gives a, b, b, c, and the final set
  // gives a, x, b, c.
  for (uint16_t j = count - 1; j > slot; --j) {
    if (ResultCode code = EnvSet(group, j, EnvGet(group, j - 1))) return code;
  }
  return EnvSet(group, slot, copy);
}

// Inserts an element at index i of array k, moving the later elements up by one.
ResultCode ArrayInsert(uint16_t k, uint16_t i, const void* bytes, uint16_t size) {
  const uint16_t count = ArrayInfo(k, 0);
  if (i >= count) return ArraySet(k, i, bytes, size) ? rc::kOk : rc::kOutOfMemory;
  // Sized for the larger of file and field records, the two kinds inserted through here; a larger
  // record type would overrun it. The local copy also keeps ArraySet from reading out of the array
  // it is extending.
  char last[sizeof(DictFileRec) > sizeof(DictFieldRec) ? sizeof(DictFileRec) : sizeof(DictFieldRec)];
  std::memcpy(last, ArrayGet(k, count - 1), size);
  if (!ArraySet(k, count, last, size)) return rc::kOutOfMemory;
  // Fetched after the array has grown, as growth may move its storage. With 3 elements and i = 1,
  // the last one is already at index 3, so the memmove shifts just one element, from index 1 to 2.
  char* base = static_cast<char*>(ArrayGet(k, 0));
  std::memmove(base + size_t{i + 1u} * size, base + size_t{i} * size, size_t{count - 1u - i} * size);
  ArraySet(k, i, bytes, size);
  return rc::kOk;
}

TextRef StoredFileName(TextRef name) { return DictNamesKeepCase() ? AcumPush(name) : StrCase(name, lettercase::kLower); }

// Numbers the file's fields 1..n with running offsets and sets its record length.
void Renumber(uint16_t file) {
  // Derives everything positional from the field order and lengths: lengths 10, 5 and 8 give
  // offsets 0, 10 and 15 and a record length of 23. The file's fieldCount and those of the files
  // before it must be up to date, since they decide which fields are visited.
  DictFileRec* rec = DictFileAt(file);
  if (!rec) return;
  rec->number = static_cast<uint8_t>(file);
  uint16_t offset = 0;
  const uint16_t first = DictFirstField(file);
  for (uint16_t f = 0; f < rec->fieldCount; ++f) {
    DictFieldRec* field = DictFieldAt(first + f);
    field->file = static_cast<uint8_t>(file);
    field->fieldNo = f + 1;
    field->offset = offset;
    offset = static_cast<uint16_t>(offset + field->length);
  }
  rec->recordLength = offset;
}

void RenumberFrom(uint16_t file) {
  for (uint16_t n = file; n <= g_counters.files; ++n) Renumber(n);
}

// Whether the file's record stays within 65535 bytes when a field of `oldLength` becomes `newLength`.
bool RecordFits(uint16_t file, uint16_t oldLength, uint16_t newLength) {
  const DictFileRec* rec = DictFileAt(file);
  // Computed in 32 bits so the sum cannot wrap: a record of 65530 bytes whose field grows from 10
  // to 20 gives 65540 and is refused. An oldLength of 0 stands for a new field.
  return uint32_t{rec->recordLength} - oldLength + newLength <= 0xFFFF;
}

// Stores the field's name and record at global index i, moving later fields up.
ResultCode InsertFieldAt(uint16_t file, uint16_t globalIndex, TextRef name, uint16_t length, char type) {
  // The name goes in first and is taken out again if the record cannot be stored, so names and
  // field records keep matching indexes. Later files need no renumbering: their offsets are
  // relative to their own record, and their first index follows from the field counts.
  if (ResultCode code = EnvInsert(dictgroup::kFieldNames, globalIndex, name)) return code;
  DictFieldRec field;
  field.file = static_cast<uint8_t>(file);
  field.length = length;
  field.type = type;
  if (ResultCode code = ArrayInsert(varray::kDictFields, globalIndex, &field, sizeof field)) {
    (void)EnvDelete(dictgroup::kFieldNames, globalIndex);
    return code;
  }
  DictFileAt(file)->fieldCount++;
  g_counters.fields++;
  Renumber(file);
  return rc::kOk;
}

// Segments and segment count share one index in two arrays; if the second write fails the first is
// undone, and the counters move only when both are in.
ResultCode AddKey(uint16_t file, DictKeyRec key, uint32_t segmentCount, DictKeySource source) {
  const uint16_t index = g_counters.keys;
  key.file = static_cast<uint8_t>(file);
  key.source = source;
  if (!ArraySet(varray::kDictKeySegments, index, &key, sizeof key)) return rc::kOutOfMemory;
  if (!ArraySet(varray::kDictKeyCounts, index, &segmentCount, sizeof segmentCount)) {
    (void)ArrayRemove(varray::kDictKeySegments, index);
    return rc::kOutOfMemory;
  }
  g_counters.keys++;
  DictFileAt(file)->keyCount++;
  return rc::kOk;
}

// One segment from 0 to the end of the file's N_LINE field, or of its first field.
ResultCode AddDefaultKey(uint16_t file) {
  uint16_t field = DictFieldFind(file, kLineFieldName);
  if (field == kNone) field = 1;
  DictKeyRec key;
  DictFieldRec rec;
  // An N_LINE field at offset 12 with length 4 gives a segment of 16 bytes. Without that field the
  // first one is used, and for a file with no fields the segment keeps its initial length.
  if (DictFieldRecord(file, field, rec)) key.segments[0].length = static_cast<uint16_t>(rec.offset + rec.length);
  return AddKey(file, key, 1, DictKeySource::kDefault);
}

DictKeyRec* KeyAt(uint16_t key) { return static_cast<DictKeyRec*>(ArrayGet(varray::kDictKeySegments, key)); }

// Keys follow their files: owners from `from` on move by `shift` (+1 after an insert, -1 after a
// delete), and so does the keyed-up-to number when it lies among the moved files.
void ShiftKeyOwners(uint16_t from, int shift) {
  // Inserting a file at position 2 while keyedUpTo is 3 turns the owners 2 and 3 into 3 and 4, and
  // keyedUpTo into 4. File numbers below the position stay as they are.
  for (uint16_t k = 0; k < g_counters.keys; ++k) {
    if (KeyAt(k)->file >= from) KeyAt(k)->file = static_cast<uint8_t>(KeyAt(k)->file + shift);
  }
  if (g_counters.keyedUpTo >= from) g_counters.keyedUpTo = static_cast<uint16_t>(g_counters.keyedUpTo + shift);
}

// Removes the file's keys from arrays 2 and 3; the other keys keep their order.
void RemoveKeysOf(uint16_t file) {
  // Runs backwards because a removal moves the later keys down; going forwards, the key after a
  // removed one would be skipped.
  for (uint16_t k = g_counters.keys; k-- > 0;) {
    if (KeyAt(k)->file != file) continue;
    (void)ArrayRemove(varray::kDictKeySegments, k);
    (void)ArrayRemove(varray::kDictKeyCounts, k);
    g_counters.keys--;
  }
}

}  // namespace

DictCounters& DictState() { return g_counters; }

DictFileRec* DictFileAt(uint16_t file) {
  if (file == 0) return nullptr;
  return static_cast<DictFileRec*>(ArrayGet(varray::kDictFiles, file - 1));
}

DictFieldRec* DictFieldAt(uint16_t globalIndex) {
  return static_cast<DictFieldRec*>(ArrayGet(varray::kDictFields, globalIndex));
}

uint16_t DictFirstField(uint16_t file) {
  // Adds up the field counts of the earlier files: with 3 and 2 fields in files 1 and 2, file 3
  // starts at global index 5. An absent record adds nothing.
  uint16_t index = 0;
  for (uint16_t n = 1; n < file; ++n) {
    if (const DictFileRec* rec = DictFileAt(n)) index = static_cast<uint16_t>(index + rec->fieldCount);
  }
  return index;
}

bool DictNamesKeepCase() { return IntVarTest(sysvar::kAuxStat, 8); }

ResultCode DictClear() {
  for (uint16_t group : {dictgroup::kFileNames, dictgroup::kFileFolders, dictgroup::kFieldNames, dictgroup::kRelations}) {
    while (EnvCount(group) > 0) (void)EnvDelete(group, 0);
  }
  for (uint16_t k : {varray::kDictFiles, varray::kDictFields, varray::kDictKeyCounts, varray::kDictKeySegments}) {
    ArrayFree(k);
  }
  g_counters = DictCounters{};
  // The REL.DAT source goes too, so a caller that wants to keep it must fetch it before clearing
  // and put it back afterwards.
  DictRelationSourceClear();
  return rc::kOk;
}

ResultCode DictFileAdd(uint8_t kind, TextRef name, TextRef folder) {
  if (g_counters.files >= kDictMaxFiles) return rc::kFileOutBound;
  PoolScope scope;
  const uint16_t index = g_counters.files;
  TextRef stored = StoredFileName(name);
  if (stored.failed()) return stored.code();
  if (ResultCode code = EnvInsert(dictgroup::kFileNames, index, stored)) return code;
  ResultCode code = EnvInsert(dictgroup::kFileFolders, index, folder);
  // The new file comes last, so no other file, key or relation text has to move. It starts without
  // fields, and the count is raised only after name, folder and record are all stored.
  DictFileRec rec;
  rec.number = static_cast<uint8_t>(index + 1);
  rec.kind = kind;
  if (!code && !ArraySet(varray::kDictFiles, index, &rec, sizeof rec)) code = rc::kOutOfMemory;
  if (code) {
    (void)EnvDelete(dictgroup::kFileNames, index);
    (void)EnvDelete(dictgroup::kFileFolders, index);
    return code;
  }
  g_counters.files++;
  // From now on a reference read without a data-file engine is checked against the dictionary.
  DataFilesDictionaryLend(&DictReferenceFile);
  return rc::kOk;
}

ResultCode DictFileInsert(uint16_t position, TextRef name, TextRef folder) {
  // Only positions of existing files are accepted, so this always inserts before a file; adding
  // one at the end is left to DictFileAdd.
  if (!DictFileInRange(position)) return rc::kDataOutBound;
  if (g_counters.files >= kDictMaxFiles) return rc::kFileOutBound;
  PoolScope scope;
  const uint16_t index = position - 1;
  TextRef stored = StoredFileName(name);
  if (stored.failed()) return stored.code();
  DictFileRec rec;
  rec.number = static_cast<uint8_t>(position);
  ResultCode code = ArrayInsert(varray::kDictFiles, index, &rec, sizeof rec);
  if (!code) code = EnvInsert(dictgroup::kFileNames, index, stored);
  if (!code) code = EnvInsert(dictgroup::kFileFolders, index, folder);
  // Relation texts follow their files; a group shorter than the position needs no move.
  if (!code && EnvCount(dictgroup::kRelations) > index) code = EnvInsert(dictgroup::kRelations, index, ""_t);
  if (code) return code;
  // The count has to rise before RenumberFrom, whose loop ends at it; otherwise the last file
  // would keep its old number. Key owners are moved separately because Renumber touches only file
  // and field records.
  g_counters.files++;
  ShiftKeyOwners(position, +1);
  RenumberFrom(position);
  return rc::kOk;
}

ResultCode DictFileDelete(uint16_t file) {
  if (!DictFileInRange(file)) return rc::kDataOutBound;
  const DictFileRec* rec = DictFileAt(file);
  if (rec->fieldCount > 0) {
    // Fields go first, while the file still has its record and number, through which
    // DictFieldDelete finds them.
    if (ResultCode code = DictFieldDelete(file, 1, rec->fieldCount)) return code;
  }
  const uint16_t index = file - 1;
  (void)EnvDelete(dictgroup::kFileNames, index);
  (void)EnvDelete(dictgroup::kFileFolders, index);
  if (EnvCount(dictgroup::kRelations) > index) (void)EnvDelete(dictgroup::kRelations, index);
  (void)ArrayRemove(varray::kDictFiles, index);
  g_counters.files--;
  // The file's own keys must be gone before the owners shift: file 3's keys become file 2's, and
  // could then no longer be told from those of a deleted file 2.
  RemoveKeysOf(file);
  if (g_counters.keyedUpTo == file) g_counters.keyedUpTo--;  // what it had received went with it
  ShiftKeyOwners(file + 1, -1);
  RenumberFrom(file);
  return rc::kOk;
}

ResultCode DictFileRename(uint16_t file, TextRef name, TextRef folder) {
  if (!DictFileInRange(file)) return rc::kDataOutBound;
  PoolScope scope;
  TextRef stored = StoredFileName(name);
  if (stored.failed()) return stored.code();
  // Both texts are made ready in the pool before either slot is written, so running out of pool
  // space changes nothing, and a folder text taken from the environment table outlasts the first
  // EnvSet.
  TextRef folderCopy = AcumPush(folder);
  if (folderCopy.failed()) return folderCopy.code();
  if (ResultCode code = EnvSet(dictgroup::kFileNames, file - 1, stored)) return code;
  return EnvSet(dictgroup::kFileFolders, file - 1, folderCopy);
}

ResultCode DictFieldAdd(TextRef name, uint16_t length, char type) {
  if (g_counters.files == 0) return rc::kFileOutBound;
  const uint16_t file = g_counters.files;
  if (!RecordFits(file, 0, length)) return rc::kDataOutBound;
  // The last file's fields end the global run, so the total field count is the index of the next
  // free place.
  return InsertFieldAt(file, g_counters.fields, name, length, type);
}

ResultCode DictFieldInsert(uint16_t file, uint16_t position, TextRef name, uint16_t length, char type) {
  // An out-of-range file becomes 0, for which DictFileAt returns null; it then cannot count as
  // appending and DictFieldCheck supplies the code. Position fieldCount + 1 skips that check and
  // adds after the file's last field, ahead of the next file's first.
  const DictFileRec* rec = DictFileAt(DictFileInRange(file) ? file : 0);
  const bool appending = rec && position == rec->fieldCount + 1;
  if (!appending) {
    if (ResultCode code = DictFieldCheck(file, position)) return code;
  }
  if (!RecordFits(file, 0, length)) return rc::kDataOutBound;
  return InsertFieldAt(file, static_cast<uint16_t>(DictFirstField(file) + position - 1), name, length, type);
}

ResultCode DictFieldDelete(uint16_t file, uint16_t first, uint16_t count) {
  // A count of 0 removes nothing and just reports whether the first field is valid.
  if (count == 0) return DictFieldCheck(file, first);
  if (ResultCode code = DictFieldCheck(file, first)) return code;
  // Without this test the cast below could wrap to a small, valid field number: first 65000 with
  // count 1000 ends at 65999, which would become 463.
  if (uint32_t{first} + count - 1 > 0xFFFF) return DictFieldCheck(file, 0);
  if (ResultCode code = DictFieldCheck(file, static_cast<uint16_t>(first + count - 1))) return code;
  const uint16_t index = static_cast<uint16_t>(DictFirstField(file) + first - 1);
  // The index stays the same, as each removal brings the next field down to it. Both ends of the
  // range were checked beforehand, so a refused call removes nothing.
  for (uint16_t i = 0; i < count; ++i) {
    (void)ArrayRemove(varray::kDictFields, index);
    (void)EnvDelete(dictgroup::kFieldNames, index);
  }
  DictFileAt(file)->fieldCount = static_cast<uint16_t>(DictFileAt(file)->fieldCount - count);
  g_counters.fields = static_cast<uint16_t>(g_counters.fields - count);
  Renumber(file);
  return rc::kOk;
}

ResultCode DictFieldSet(uint16_t file, uint16_t field, TextRef name, uint16_t length, char type) {
  if (ResultCode code = DictFieldCheck(file, field)) return code;
  const uint16_t index = DictFieldIndex(file, field);
  if (!RecordFits(file, DictFieldAt(index)->length, length)) return rc::kDataOutBound;
  // The one step here that can fail after the checks, so it precedes the record change; a failure
  // leaves length and type untouched. Renumber then shifts the offsets of the fields behind.
  if (ResultCode code = EnvSet(dictgroup::kFieldNames, index, name)) return code;
  DictFieldRec* rec = DictFieldAt(index);
  rec->length = length;
  rec->type = type;
  Renumber(file);
  return rc::kOk;
}

ResultCode DictKeyAdd(uint16_t file, const DictKeySegment* segments, uint16_t count, DictKeySource source) {
  if (file == 0 || file > g_counters.files) return rc::kDataError;
  if (count == 0 || count > kDictMaxSegments) return rc::kDataOutBound;
  // Files passed over get a default key first: with keyedUpTo at 1 and a key for file 4, files 2
  // and 3 receive theirs before it. A further key for file 4 then finds nothing to fill in.
  for (uint16_t n = g_counters.keyedUpTo + 1; n < file; ++n) {
    if (ResultCode code = AddDefaultKey(n)) return code;
  }
  DictKeyRec key;
  for (uint16_t s = 0; s < count; ++s) key.segments[s] = segments[s];
  if (ResultCode code = AddKey(file, key, count, source)) return code;
  g_counters.keyedUpTo = file;
  return rc::kOk;
}

ResultCode DictKeysDefault(uint16_t upTo) {
  for (uint16_t n = g_counters.keyedUpTo + 1; n <= upTo && n <= g_counters.files; ++n) {
    if (ResultCode code = AddDefaultKey(n)) return code;
    // Advanced file by file, so a call after a failure resumes at the first file still without its
    // key. An upTo beyond the file count stops at the last file.
    g_counters.keyedUpTo = n;
  }
  return rc::kOk;
}

ResultCode DictRelationAdd(uint16_t file, TextRef text) {
  if (!DictFileInRange(file)) return rc::kBadFileNumber;
  PoolScope scope;
  // The joined text is built in the pool from the stored one before the slot is overwritten, so a
  // failed join leaves the old relations in place.
  TextRef joined = StrJoin(EnvGet(dictgroup::kRelations, file - 1), ":"_t, text);
  if (joined.failed()) return joined.code();
  return EnvSet(dictgroup::kRelations, file - 1, joined);
}

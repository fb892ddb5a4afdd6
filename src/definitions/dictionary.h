// dictionary.h - the data dictionary held in memory: data files, their fields, keys and relations.
//
// Names and texts live in the environment table (group 1 file names, 2 file folders, 3 field names,
// 4 relation texts); the records live in the value arrays (0 files, 1 fields, 2 key segment counts,
// 3 key segments). Files are numbered from 1; all fields lie in one global sequence in file order,
// so field f of file n has the global index (fields of files 1..n-1) + f - 1. Every operation keeps
// each file's fields numbered 1..n with running offsets and its record length as their total.
#pragma once

#include "kernel/text_ref.h"

inline constexpr uint16_t kDictMaxFiles = 30;
inline constexpr uint16_t kDictMaxSegments = 5;

// Environment groups of the dictionary.
namespace dictgroup {
inline constexpr uint16_t kFileNames = 1;
inline constexpr uint16_t kFileFolders = 2;
inline constexpr uint16_t kFieldNames = 3;
inline constexpr uint16_t kRelations = 4;
}  // namespace dictgroup

// Value array 0: one per file.
struct DictFileRec {
  uint8_t number = 0;  // the file's number when it was added (kept current by inserts and deletes)
  uint8_t kind = 0;    // the two-digit kind of its dictionary line
  uint16_t fieldCount = 0;
  uint16_t recordLength = 0;
  uint16_t keyCount = 0;
  uint8_t relNumber = 0;  // its number in the REL.DAT it was read with (0: added since), so the save
                          // can renumber that file's lines
};

// Value array 1: one per field, at its global index.
struct DictFieldRec {
  uint8_t file = 0;
  uint16_t fieldNo = 0;
  uint16_t offset = 0;
  uint16_t length = 0;
  char type = 0;
};

// Value array 3: one per key, in the order keys were defined; starts are 0-based in the record.
struct DictKeySegment {
  uint16_t start = 0;
  uint16_t length = 0;
};
// Where a key came from, so that a save writes exactly the key lines its dictionary file must carry.
enum class DictKeySource : uint8_t {
  kDefault,       // given to a file that has no key lines of its own; the loader gives it again
  kDictionary,    // a key line of the dictionary file (or an included one), or added while editing
  kRelationFile,  // a key line of the application's own REL.DAT, which the save leaves as it is
};
struct DictKeyRec {
  DictKeySegment segments[kDictMaxSegments] = {};
  uint8_t file = 0;  // the owning file, kept current when files are inserted or deleted
  DictKeySource source = DictKeySource::kDictionary;
};

// ---- Changing the dictionary -----------------------------------------------------------------
// Empties the dictionary: counters 0, groups 1-4 and arrays 0-3 freed. Always 0.
[[nodiscard]] ResultCode DictClear();
// Appends a file (name lower-cased unless bit 8 of _AUXSTAT is set). 161 when 30 files exist.
[[nodiscard]] ResultCode DictFileAdd(uint8_t kind, TextRef name, TextRef folder);
// Inserts a file at a 1-based position; later files move up with their keys. 168 for a position
// outside 1..count, 161 when the dictionary is full.
[[nodiscard]] ResultCode DictFileInsert(uint16_t position, TextRef name, TextRef folder);
// Deletes the file, its fields, its keys and its relation text; later files' keys follow them.
// 168 when out of range.
[[nodiscard]] ResultCode DictFileDelete(uint16_t file);
// Stores a new name (lower-cased as by DictFileAdd) and folder. 168 when out of range.
[[nodiscard]] ResultCode DictFileRename(uint16_t file, TextRef name, TextRef folder);
// Appends a field to the last file. 161 when there is no file; 168 when the record would grow past
// 65535 bytes.
[[nodiscard]] ResultCode DictFieldAdd(TextRef name, uint16_t length, char type);
// Inserts a field at a position of the file; one past the last field appends. 168 (noted by
// DictFieldCheck) for any other position outside the file.
[[nodiscard]] ResultCode DictFieldInsert(uint16_t file, uint16_t position, TextRef name, uint16_t length, char type);
// Deletes `count` fields from `first` on. 168 when the first or the last is outside the file.
[[nodiscard]] ResultCode DictFieldDelete(uint16_t file, uint16_t first, uint16_t count);
// Changes a field's name, length and type. 168 when the field does not exist.
[[nodiscard]] ResultCode DictFieldSet(uint16_t file, uint16_t field, TextRef name, uint16_t length, char type);
// Adds a key of 1-5 segments to a file, recording where it came from; files before it that have no
// key yet get their default key first. 163 for a file above the count; 168 for no segments or more
// than five.
[[nodiscard]] ResultCode DictKeyAdd(uint16_t file, const DictKeySegment* segments, uint16_t count,
                      DictKeySource source = DictKeySource::kDictionary);
// Gives every file from the keyed-up-to number + 1 to `upTo` its default key: one segment from 0
// to the end of its field named N_LINE, or of its first field.
[[nodiscard]] ResultCode DictKeysDefault(uint16_t upTo);
// Appends a relation text to the file's ":"-joined list. 151 when the file does not exist.
[[nodiscard]] ResultCode DictRelationAdd(uint16_t file, TextRef text);

// ---- Reading the dictionary ------------------------------------------------------------------
uint16_t DictFileCount();
// Fields of the file; file 0 gives the fields of all files together.
uint16_t DictFieldCount(uint16_t file = 0);
// Keys of all files together (the length of arrays 2 and 3).
uint16_t DictKeyCount();
// The highest file number that has received its keys.
uint16_t DictKeyedUpTo();
// Copy of the file's record; false (record untouched) when out of range.
bool DictFileRecord(uint16_t file, DictFileRec& record);
// Key k (0-based global index) with its owner and source, and its segment count; false when out of
// range.
bool DictKeyRecord(uint16_t key, DictKeyRec& record, uint32_t& segmentCount);
// The file's name, folder and relation text as new accumulators (empty when out of range).
TextRef DictFileNameOf(uint16_t file);
TextRef DictFileFolder(uint16_t file);
TextRef DictRelationText(uint16_t file);

// 0, or 168 noted under StructFuncs with the detail "(File:%s, Field:%s)". Field 0xFFFF checks the
// file alone.
[[nodiscard]] ResultCode DictFieldCheck(uint16_t file, uint16_t field);
// Global index of a field; 0xFFFF (168 noted) when it does not exist.
uint16_t DictFieldIndex(uint16_t file, uint16_t field);
// The field's members; name as a new accumulator, numbers 0 and type 0 when it does not exist.
TextRef DictFieldName(uint16_t file, uint16_t field);
uint16_t DictFieldLength(uint16_t file, uint16_t field);
uint16_t DictFieldOffset(uint16_t file, uint16_t field);
char DictFieldType(uint16_t file, uint16_t field);
// Copy of the field's record; false when it does not exist.
bool DictFieldRecord(uint16_t file, uint16_t field, DictFieldRec& record);
// Number of the file's first field named exactly `name` (bytes compared), or 0xFFFF.
uint16_t DictFieldFind(uint16_t file, TextRef name);
// File number from a name (first character above 0x40: looked up, lower-cased unless bit 8 of
// _AUXSTAT) or a number text; the empty text gives _CURFIL. 0 when no file has the name.
uint16_t DictFileFind(TextRef nameOrNumber);
// The files' data-file names of that kind joined with "," (a new accumulator).
TextRef DictFileNames(uint16_t dataKind);
// The name of the file's data file of a kind: 1 the name; 7 a new temporary name in the TEMP
// folder, also pushed onto group 31; others the name (cut to 8 characters with bit 8 of _COMPAT)
// plus "." and the kind's extension, joined to the file's folder. (null, 161) for a bad file.
TextRef DataFileName(uint16_t file, uint16_t dataKind);
// The record of the field named by "NAME{file}" (a name or a field number before the braces; a
// file name or number inside them). An empty name gives an empty record. 147 for a malformed
// reference or an unknown field, 161 for a file out of range, each noted with "Field:" + text.
[[nodiscard]] ResultCode DictFieldRef(TextRef reference, DictFieldRec& record);
// The file "NAME{file}" or "{file}" names, checked as DictFieldRef checks it: 0 with its number, or
// the failure noted. Lent to the data-file layer once the dictionary holds a file, so that without
// a data-file engine a reference to what the dictionary lacks fails as with one.
[[nodiscard]] ResultCode DictReferenceFile(TextRef reference, uint16_t& file);
// "{" + number + "}", or "{}" for file 0 (a new accumulator).
TextRef DictFieldRefText(uint16_t file);

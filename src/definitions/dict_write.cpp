// dict_write.cpp - the dictionary file as the structure designer writes it: file, field and key
// lines in the forms the loader reads, so that a saved dictionary loads back the same.
#include "definitions/definition_lines.h"
#include "definitions/dict_file.h"
#include "definitions/dict_relation_file.h"
#include "definitions/dictionary.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

constexpr uint16_t kKeyLineBase = 30;  // key lines of file n are numbered 30 + n
constexpr uint32_t kMaxKeyStart = 9998;  // written 1-based in four digits
constexpr uint16_t kMaxTwoDigits = 99;
constexpr uint16_t kMaxThreeDigits = 999;

// A folder is item 2 of the file line: a "*" or a quote would move the item's end, a "$" would
// make the line an include.
bool FolderReadsBack(TextRef folder) { return StrFindAny(folder, 0, "*$'\""_t, true) == kNone; }

bool NameReadsBack(TextRef name) { return name.len > 0 && StrFindChar(name, 0, '*', true) == kNone; }

// True when the file owns a key of that source.
bool HoldsKey(uint16_t file, DictKeySource source) {
  DictKeyRec key;
  uint32_t segments = 0;
  for (uint16_t k = 0; DictKeyRecord(k, key, segments); ++k) {
    if (key.file == file && key.source == source) return true;
  }
  return false;
}

// The file after whose field lines the key lines go. The loader gives default keys at the end of
// the file only when its last line is a file or field line; so when the last file holds its default
// key, the key lines go after the last file that has any and the files after it come last, else
// they go at the end (files after the last keyed one then stay without a key, as they were).
uint16_t KeyLinesAfter() {
  const uint16_t files = DictFileCount();
  if (!HoldsKey(files, DictKeySource::kDefault)) return files;
  uint16_t last = 0;
  for (uint16_t n = 1; n <= files; ++n) {
    if (HoldsKey(n, DictKeySource::kDictionary)) last = n;
  }
  return last;
}

// Writes the line, refusing one longer than the loader reads.
void WriteDictLine(DefinitionWriter& writer, TextRef line) {
  DefinitionWriteLine(writer, line.ok() && line.len > kDictMaxLineLength ? TextRef::Fail(rc::kDataOutBound) : line);
}

// The key lines of every file in file order, each file's keys in the order they were defined.
void WriteKeyLines(DefinitionWriter& writer) {
  DictKeyRec key;
  uint32_t segments = 0;
  for (uint16_t n = 1; n <= DictFileCount() && !writer.code; ++n) {
    for (uint16_t k = 0; DictKeyRecord(k, key, segments) && !writer.code; ++k) {
      if (key.file != n || key.source != DictKeySource::kDictionary) continue;
      PoolScope scope;
      WriteDictLine(writer, DictKeyLine(n, key, segments));
    }
  }
}

// Names the line that has no written form: the file written and, as the place, the data file and
// field ("File:n" or "File:n, Field:f"), then the name.
void NoteUnwritten(ResultCode code, TextRef target, uint16_t file, uint16_t field, TextRef name) {
  PoolScope scope;
  const TextRef place = field ? StrFormat(40, "File:%u, Field:%u", static_cast<unsigned>(file), static_cast<unsigned>(field))
                              : StrFormat(24, "File:%u", static_cast<unsigned>(file));
  (void)DefinitionPlaceError(code, ErrorModule::StructFuncs, target, place, name);
}

}  // namespace

TextRef DictFileLine(uint16_t file, uint8_t kind, TextRef folder, TextRef name) {
  if (folder.failed()) return folder;
  if (name.failed()) return name;
  if (file > kMaxTwoDigits || kind > kMaxTwoDigits || !FolderReadsBack(folder) || !NameReadsBack(name)) {
    return TextRef::Fail(rc::kDataOutBound);
  }
  uint16_t mark = AcumMark();
  TextRef head = StrFormat(16, "%02u*", static_cast<unsigned>(file));
  TextRef kindText = kind ? StrFormat(8, "%02u", static_cast<unsigned>(kind)) : "  "_t;
  TextRef folderItem = StrConcat(StrConcat(head, folder.len ? folder : " "_t), "*"_t);
  return AcumKeep(mark, StrConcat(StrConcat(folderItem, kindText), name));
}

TextRef DictFieldLine(uint16_t file, uint16_t length, char type, TextRef name) {
  if (name.failed()) return name;
  // A "*" would make the loader read the line as a file line.
  if (file > kMaxTwoDigits || length > kMaxThreeDigits || !NameReadsBack(name)) return TextRef::Fail(rc::kDataOutBound);
  uint16_t mark = AcumMark();
  TextRef head = StrFormat(24, "%02u00<    %3u>%c", static_cast<unsigned>(file), static_cast<unsigned>(length), type);
  return AcumKeep(mark, StrConcat(head, name));
}

TextRef DictKeyLine(uint16_t file, const DictKeyRec& key, uint32_t segmentCount) {
  if (file == 0 || file > kDictMaxFiles || segmentCount == 0 || segmentCount > kDictMaxSegments) {
    return TextRef::Fail(rc::kDataOutBound);
  }
  for (uint32_t s = 0; s < segmentCount; ++s) {
    if (key.segments[s].start > kMaxKeyStart || key.segments[s].length > kMaxThreeDigits) {
      return TextRef::Fail(rc::kDataOutBound);
    }
  }
  uint16_t mark = AcumMark();
  TextRef line = StrFormat(8, "%02u<", static_cast<unsigned>(kKeyLineBase + file));
  for (uint32_t s = 0; s < segmentCount; ++s) {
    const DictKeySegment& segment = key.segments[s];
    line = StrConcat(line, StrFormat(16, "%04u%03u", segment.start + 1u, static_cast<unsigned>(segment.length)));
  }
  return AcumKeep(mark, StrConcat(line, ">"_t));
}

ResultCode DictSave(TextRef path) {
  PoolScope scope;
  TextRef target = AcumPush(path);
  TextRef relationTarget = DictRelationFileFor(target);
  DefinitionWriter writer;
  if (ResultCode code = DefinitionWriteBegin(writer, target)) return code;
  const uint16_t keyLinesAfter = KeyLinesAfter();
  for (uint16_t n = 1; n <= DictFileCount() && !writer.code; ++n) {
    uint16_t lineMark = AcumMark();
    DictFileRec file;
    DictFileRecord(n, file);
    WriteDictLine(writer, DictFileLine(n, file.kind, DictFileFolder(n), DictFileNameOf(n)));
    if (writer.code) NoteUnwritten(writer.code, target, n, 0, DictFileNameOf(n));
    for (uint16_t f = 1; f <= DictFieldCount(n) && !writer.code; ++f) {
      AcumRelease(lineMark);
      WriteDictLine(writer, DictFieldLine(n, DictFieldLength(n, f), DictFieldType(n, f), DictFieldName(n, f)));
      if (writer.code) NoteUnwritten(writer.code, target, n, f, DictFieldName(n, f));
    }
    AcumRelease(lineMark);
    if (n == keyLinesAfter) WriteKeyLines(writer);
  }
  DefinitionWriter relations;
  bool relationsWriting = false;
  if (!writer.code) writer.code = DictRelationWrite(relations, relationTarget, relationsWriting);
  // The dictionary goes in place first: a REL.DAT renumbered for files that were not saved would
  // hang their keys on the wrong files.
  if (relationsWriting && writer.code) relations.code = writer.code;
  const ResultCode code = DefinitionWriteEnd(writer, target);
  if (relationsWriting) {
    if (code) relations.code = code;
    const ResultCode relationCode = DefinitionWriteEnd(relations, relationTarget);
    if (code) return code;
    if (relationCode) return relationCode;
  }
  if (!code) DictRelationSaved(relationTarget, relationsWriting);
  return code;
}

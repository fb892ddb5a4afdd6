// dict_load.cpp - loading the dictionary files of an application, includes and all.
#include <algorithm>

#include "definitions/definition_lines.h"
#include "definitions/dict_file.h"
#include "definitions/dictionary.h"
#include "files/file_types.h"
#include "files/folders.h"
#include "files/paths.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

// An application that includes itself, directly or not, would include without end.
constexpr uint16_t kMaxIncludeDepth = 8;
constexpr uint16_t kKeyGroupLength = 7;

enum LineKind : int { kFileOrField = 0, kKeyLine = 1, kRelationLine = 2 };

struct LoadState {
  TextRef folderList;
  TextRef defaultFolder;
  uint16_t depth = 0;
  uint16_t offset = 0;  // file number offset left by the last include
  int lastKind = -1;    // kind of the last line read
  DictKeySource keySource = DictKeySource::kDictionary;  // what the key lines being read are
};

ResultCode LoadDictionary(LoadState& state, TextRef prefix);

// The number written in the text: leading blanks, then digits; 0 when there are none.
uint32_t LeadingNumber(TextRef text) {
  uint16_t i = 0;
  while (i < text.len && text[i] == ' ') ++i;
  uint32_t value = 0;
  for (; i < text.len && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

// True when the text is digits, possibly after blanks, with at least one digit.
bool IsNumberField(TextRef text) {
  TextRef digits = StrTrim(text, 1);
  return digits.len > 0 && StrAllIn(digits, "0123456789"_t);
}

ResultCode ApplyFileLine(LoadState& state, TextRef line) {
  TextRef folder = StrTrim(StrItem(line, '*', 2), 2);
  TextRef kindAndName = StrItem(line, '*', 3);
  TextRef name = StrTrim(StrMid(kindAndName, 2, kNone), 2);
  if (kindAndName.len < 3 || name.len == 0) return rc::kSyntaxError;
  const uint32_t kind = LeadingNumber(StrMid(kindAndName, 0, 2));
  if (StrFindChar(folder, 0, '$', true) != kNone) {
    if (state.depth + 1 >= kMaxIncludeDepth) return rc::kLoopFailure;
    LoadState included{state.folderList, state.defaultFolder, static_cast<uint16_t>(state.depth + 1)};
    PoolScope scope;
    if (ResultCode code = LoadDictionary(included, AcumPush(StrMid(name, 0, 2)))) return code;
    state.offset = static_cast<uint16_t>(DictFileCount() - 1);
    return rc::kOk;
  }
  return DictFileAdd(static_cast<uint8_t>(kind), name, folder.len ? folder : state.defaultFolder);
}

// By position: 0-1 file, 2-3 field number, 4 "<", 5-8 offset, 9-11 length, 12 ">", 13 type, 14 on
// the name. Only the length, the type and the name are used.
ResultCode ApplyFieldLine(TextRef line) {
  TextRef name = StrTrim(StrMid(line, 14, kNone), 2);
  if (line.len < 15 || name.len == 0 || line[4] != '<' || line[12] != '>') return rc::kSyntaxError;
  TextRef length = StrMid(line, 9, 3);
  if (!IsNumberField(length)) return rc::kSyntaxError;
  const uint32_t value = LeadingNumber(length);
  if (value == 0) return rc::kDataOutBound;
  return DictFieldAdd(name, static_cast<uint16_t>(value), static_cast<char>(line[13]));
}

// After the first "<": groups of four digits of 1-based start and three of length, then ">".
ResultCode ApplyKeyLine(uint16_t file, TextRef line, DictKeySource source) {
  const uint16_t open = StrFindChar(line, 0, '<', true);
  if (open == kNone || line[line.len - 1] != '>' || line.len < open + 2) return rc::kSyntaxError;
  TextRef groups = StrMid(line, open + 1, static_cast<uint16_t>(line.len - open - 2));
  if (groups.len == 0 || groups.len % kKeyGroupLength != 0) return rc::kSyntaxError;
  const uint16_t count = groups.len / kKeyGroupLength;
  if (count > kDictMaxSegments) return rc::kDataOutBound;
  DictKeySegment segments[kDictMaxSegments];
  for (uint16_t s = 0; s < count; ++s) {
    TextRef group = StrMid(groups, s * kKeyGroupLength, kKeyGroupLength);
    if (!StrAllIn(group, "0123456789"_t)) return rc::kSyntaxError;
    const uint32_t start = LeadingNumber(StrMid(group, 0, 4));
    if (start == 0) return rc::kDataOutBound;
    segments[s].start = static_cast<uint16_t>(start - 1);
    segments[s].length = static_cast<uint16_t>(LeadingNumber(StrMid(group, 4, 3)));
  }
  return DictKeyAdd(file, segments, count, source);
}

ResultCode ApplyRelationLine(uint16_t file, TextRef line) {
  const uint16_t colon = StrFindChar(line, 0, ':', true);
  if (colon == kNone) return rc::kSyntaxError;
  return DictRelationAdd(file, StrMid(line, colon + 1, kNone));
}

ResultCode ApplyLine(LoadState& state, TextRef line) {
  if (StrTrim(line, 3).len == 0) return rc::kOk;  // blank lines carry nothing
  if (line.len > kDictMaxLineLength) return rc::kSyntaxError;
  const int number = static_cast<int>(LeadingNumber(StrMid(line, 0, 2)));
  const int kind = (number - 1) / 30;  // C division: 00 is a file or field line too
  const uint16_t file = static_cast<uint16_t>((number - 1) % 30 + 1 + state.offset);
  state.lastKind = kind;
  switch (kind) {
    case kFileOrField:
      return StrFindChar(line, 0, '*', true) != kNone ? ApplyFileLine(state, line) : ApplyFieldLine(line);
    case kKeyLine: return ApplyKeyLine(file, line, state.keySource);
    case kRelationLine: return ApplyRelationLine(file, line);
    default: return rc::kOk;
  }
}

// Reads one dictionary file. 164 when it is not found.
ResultCode LoadFile(LoadState& state, TextRef name) {
  PoolScope scope;
  TextRef path = FileSearch(state.folderList, name);
  if (path.failed()) return path.code();
  if (path.len == 0) return rc::kFileNotFound;
  return DefinitionLinesRead(path, false, [&](TextRef line, uint32_t number) -> ResultCode {
    const ResultCode code = ApplyLine(state, line);
    return code ? DefinitionLineError(code, ErrorModule::StructFuncs, path, number, line) : rc::kOk;
  });
}

ResultCode LoadDictionary(LoadState& state, TextRef prefix) {
  PoolScope scope;
  TextRef mainName = DictFileName(prefix, dictfile::kMain);
  ResultCode code = LoadFile(state, mainName);
  if (code == rc::kFileNotFound) {
    ErrorNote(1, ErrorModule::DataFile, code, code);
    // Each place the file was looked for, as a path of its own.
    const uint16_t folders = StrItemCount(state.folderList, ',');
    for (uint16_t i = 1; i <= std::max<uint16_t>(folders, 1); ++i) {
      const TextRef path = folders ? PathJoin(FolderListItem(state.folderList, i), mainName) : mainName;
      ErrorDetail(code, path, true);
      ErrorDetailPathNote(path);
    }
    return code;
  }
  if (code) return code;
  if (state.lastKind == kFileOrField) {
    if ((code = DictKeysDefault(DictFileCount())) != rc::kOk) return code;
  }
  // The save writes included applications' files in place, so only the application's own REL.DAT
  // brings its key lines back by itself.
  if (state.depth == 0) state.keySource = DictKeySource::kRelationFile;
  code = LoadFile(state, DictFileName(prefix, dictfile::kRelations));
  return code == rc::kFileNotFound ? rc::kOk : code;
}

}  // namespace

ResultCode DictLoad(TextRef folderList, TextRef prefix, TextRef defaultFolder) {
  LoadState state{folderList, defaultFolder, 0};
  return LoadDictionary(state, prefix);
}

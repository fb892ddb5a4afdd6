// dict_load.cpp - loading the dictionary files of an application, includes and all.
#include <algorithm>
#include <cctype>

#include "definitions/definition_lines.h"
#include "definitions/dict_file.h"
#include "definitions/dict_state.h"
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
// A dictionary file's name: the application's prefix, then this.
constexpr std::string_view kDictionaryFileSuffix = "DICC.DAT";
// The prefix of a name that is no dictionary file's: its first characters.
constexpr size_t kShortPrefix = 2;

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

// A number of a definition line, read as the format reads it (StrToInt): blanks and a sign, then
// the leading digits, whatever follows them; so "08 ", " 8" and "008" are all 8.
int32_t LineNumber(TextRef line, uint16_t position, uint16_t width) { return StrToInt(StrMid(line, position, width)); }

// As LineNumber, for a number the line cannot do without: false when no digit leads it (after the
// blanks and the sign), which only a garbled line has.
bool LineNumberGiven(TextRef line, uint16_t position, uint16_t width, int32_t& value) {
  const TextRef field = StrTrim(StrMid(line, position, width), trim::kLeft);
  const uint16_t first = field.len && (field[0] == '-' || field[0] == '+') ? 1 : 0;
  value = LineNumber(line, position, width);
  return first < field.len && field[first] >= '0' && field[first] <= '9';
}

ResultCode ApplyFileLine(LoadState& state, TextRef line) {
  TextRef folder = StrTrim(StrItem(line, '*', 2), trim::kRight);
  TextRef kindAndName = StrItem(line, '*', 3);
  TextRef name = StrTrim(StrMid(kindAndName, 2, kNone), trim::kRight);
  if (kindAndName.len < 3 || name.len == 0) return rc::kSyntaxError;
  const int32_t kind = LineNumber(kindAndName, 0, 2);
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
// the name. Only the length, the type and the name are used; a length of 0 or less is refused with
// 168.
ResultCode ApplyFieldLine(TextRef line) {
  TextRef name = StrTrim(StrMid(line, 14, kNone), trim::kRight);
  if (line.len < 15 || name.len == 0 || line[4] != '<' || line[12] != '>') return rc::kSyntaxError;
  int32_t length = 0;
  if (!LineNumberGiven(line, 9, 3, length)) return rc::kSyntaxError;
  if (length <= 0) return rc::kDataOutBound;
  return DictFieldAdd(name, static_cast<uint16_t>(length), static_cast<char>(line[13]));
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
    const uint16_t at = static_cast<uint16_t>(s * kKeyGroupLength);
    int32_t start = 0, length = 0;
    if (!LineNumberGiven(groups, at, 4, start) || !LineNumberGiven(groups, at + 4, 3, length)) return rc::kSyntaxError;
    if (start <= 0 || length < 0) return rc::kDataOutBound;
    segments[s].start = static_cast<uint16_t>(start - 1);
    segments[s].length = static_cast<uint16_t>(length);
  }
  return DictKeyAdd(file, segments, count, source);
}

ResultCode ApplyRelationLine(uint16_t file, TextRef line) {
  const uint16_t colon = StrFindChar(line, 0, ':', true);
  if (colon == kNone) return rc::kSyntaxError;
  return DictRelationAdd(file, StrMid(line, colon + 1, kNone));
}

ResultCode ApplyLine(LoadState& state, TextRef line) {
  if (StrTrim(line, trim::kBoth).len == 0) return rc::kOk;  // blank lines carry nothing
  if (line.len > kDictMaxLineLength) return rc::kSyntaxError;
  const int number = LineNumber(line, 0, 2);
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
    ErrorNote(note::kFirst, ErrorModule::DataFile, code, code);
    // Each place the file was looked for, as a path of its own.
    const uint16_t folders = StrItemCount(state.folderList, ',');
    for (uint16_t i = 1; i <= std::max<uint16_t>(folders, 1); ++i) {
      const TextRef path = folders ? PathJoin(FolderListItem(state.folderList, i), mainName) : mainName;
      ErrorDetailPath(code, path);
    }
    return code;
  }
  if (code) return code;
  if (state.lastKind == kFileOrField) {
    if ((code = DictKeysDefault(DictFileCount())) != rc::kOk) return code;
  }
  // The save writes included applications' files in place, so only the application's own REL.DAT
  // brings its key lines back by itself.
  const TextRef relationName = DictFileName(prefix, dictfile::kRelations);
  if (state.depth == 0) {
    state.keySource = DictKeySource::kRelationFile;
    if (const TextRef found = FileSearch(state.folderList, relationName); found.len > 0)
      DictRelationSourceSet(found, state.offset);
  }
  code = LoadFile(state, relationName);
  return code == rc::kFileNotFound ? rc::kOk : code;
}

}  // namespace

ResultCode DictLoad(TextRef folderList, TextRef prefix, TextRef defaultFolder) {
  LoadState state{folderList, defaultFolder, 0};
  DictRelationSourceClear();  // the REL.DAT kept is the one this load reads
  const ResultCode code = LoadDictionary(state, prefix);
  DictRelationLoaded();
  return code;
}

size_t DictPrefixLength(std::string_view fileName) {
  if (fileName.size() < kDictionaryFileSuffix.size()) return std::min(fileName.size(), kShortPrefix);
  const std::string_view end = fileName.substr(fileName.size() - kDictionaryFileSuffix.size());
  const bool dictionaryName = std::equal(end.begin(), end.end(), kDictionaryFileSuffix.begin(), [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == b;
  });
  return dictionaryName ? fileName.size() - kDictionaryFileSuffix.size() : kShortPrefix;
}

TextRef DictFileBesideSet(TextRef set) {
  const uint16_t mark = AcumMark();
  const TextRef name = PathSplit(set, pathpart::kName);
  if (name.len <= kShortPrefix) return AcumKeep(mark, ""_t);
  const TextRef file = StrConcat(StrMid(name, 0, kShortPrefix), TextRef(kDictionaryFileSuffix.data(), kDictionaryFileSuffix.size()));
  return AcumKeep(mark, PathJoin(PathSplit(set, pathpart::kFolder), file));
}

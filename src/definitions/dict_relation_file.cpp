// dict_relation_file.cpp - REL.DAT kept with its files: which REL.DAT the dictionary was read with,
// and its lines written again, renumbered, when files moved.
#include "definitions/dict_relation_file.h"

#include <string>
#include <string_view>
#include <vector>

#include "definitions/dict_file.h"
#include "definitions/dict_state.h"
#include "files/file_types.h"
#include "files/paths.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "os/file_identity.h"

namespace {

constexpr uint16_t kLinesPerKind = 30;  // key lines 31-60, relation lines 61-90
constexpr uint16_t kKeyKind = 1, kRelationKind = 2;
constexpr unsigned char kLastNonLetter = 0x40;  // a file reference starting above it is a name

DictRelationSource gSource;

// The number in the line's first two characters: blanks, then digits; 0 when there are none.
uint16_t LineNumber(TextRef line) {
  uint16_t value = 0;
  for (uint16_t i = 0; i < 2 && i < line.len; ++i) {
    if (line[i] >= '0' && line[i] <= '9') value = static_cast<uint16_t>(value * 10 + (line[i] - '0'));
    else if (line[i] != ' ' || value) break;
  }
  return value;
}

// A file or field line (not an include, which the save refuses): the dictionary save writes what
// it added into DICC.DAT, so it leaves REL.DAT there; kept, it would be added twice on the next load.
bool IsStructureLine(TextRef line) {
  return StrTrim(line, trim::kBoth).len > 0 && LineNumber(line) <= kLinesPerKind;
}

// True when REL.DAT as it is on disk at `target` already numbers every file as it is numbered now
// and holds nothing the saved DICC.DAT holds too.
bool NumberingUnchanged(const std::vector<uint16_t>& present, TextRef target) {
  return gSource.written == present && !gSource.holdsStructure && OsSameFile(gSource.path, target.view());
}

// A relation text names files as NAME{file}; a file given by number (braces whose text does not
// start with a letter, as the dictionary looks files up) is renumbered to that file's present
// number. False when it names a file deleted since: the relation would point at another file or at
// none, so it goes with the deleted file. Names, {} (the current file) and numbers of no file read
// with REL.DAT stay as written.
bool RelationTextRenumbered(std::string_view text, const std::vector<uint16_t>& present, std::string& out) {
  size_t from = 0;
  for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', from)) {
    const size_t close = text.find('}', open + 1);
    if (close == std::string_view::npos) break;
    const std::string_view inside = text.substr(open + 1, close - open - 1);
    out.append(text.substr(from, close - from));
    from = close;
    if (inside.empty() || static_cast<unsigned char>(inside[0]) > kLastNonLetter) continue;
    const int16_t old = StrToInt(TextRef(inside.data(), static_cast<uint16_t>(inside.size())));
    if (old < 1 || static_cast<size_t>(old) >= present.size()) continue;
    if (present[old] == 0) return false;
    if (present[old] == old) continue;
    out.resize(out.size() - inside.size());
    out.append(std::to_string(present[old]));
  }
  out.append(text.substr(from));
  return true;
}

// The line as it goes into the new REL.DAT: key and relation lines renumbered to their file's
// present number (the saved dictionary has no includes, so no offset), and so are the files named
// inside a relation text; an empty text for a file or field line, a line of a deleted file or a
// relation naming one; every other line as it is.
TextRef Renumbered(TextRef line, const std::vector<uint16_t>& present) {
  if (IsStructureLine(line)) return ""_t;
  const uint16_t number = LineNumber(line);
  const uint16_t kind = number == 0 ? 0 : static_cast<uint16_t>((number - 1) / kLinesPerKind);
  if (kind != kKeyKind && kind != kRelationKind) return line;
  const uint16_t old = static_cast<uint16_t>((number - 1) % kLinesPerKind + 1 + gSource.offset);
  const uint16_t now = old < present.size() ? present[old] : 0;
  if (now == 0) return ""_t;
  std::string written = std::to_string(kind * kLinesPerKind + now);
  const std::string_view rest = line.view().substr(2);
  const size_t colon = kind == kRelationKind ? rest.find(':') : std::string_view::npos;
  if (colon == std::string_view::npos) {
    written.append(rest);
  } else {
    written.append(rest.substr(0, colon + 1));
    if (!RelationTextRenumbered(rest.substr(colon + 1), present, written)) return ""_t;
  }
  return AcumPush(TextRef(written.data(), static_cast<uint16_t>(written.size())));
}

// An include read in REL.DAT moves the numbering of the lines after it in a way the saved
// dictionary no longer has.
bool IsInclude(TextRef line) {
  if (LineNumber(line) > kLinesPerKind || StrFindChar(line, 0, '*', true) == kNone) return false;
  return StrFindChar(StrItem(line, '*', 2), 0, '$', true) != kNone;
}

// The REL.DAT read with the dictionary could not be kept whole, so it cannot be written again.
ResultCode ReadFailure(TextRef source) {
  ErrorNote(note::kFirst, ErrorModule::StructFuncs, gSource.readCode, gSource.readCode);
  return static_cast<ResultCode>(ErrorDetailPath(gSource.readCode, source));
}

}  // namespace

void DictRelationSourceSet(TextRef path, uint16_t offset) {
  gSource.readFrom = std::string(path.view());
  gSource.offset = offset;
}

void DictRelationSourceClear() { gSource = DictRelationSource{}; }

DictRelationSource DictRelationSourceGet() { return gSource; }

void DictRelationSourceRestore(const DictRelationSource& source) { gSource = source; }

std::vector<uint16_t> DictRelationPresentNumbers() {
  std::vector<uint16_t> present(gSource.files + 1u, 0);
  for (uint16_t n = 1; n <= DictFileCount(); ++n) {
    const DictFileRec* rec = DictFileAt(n);
    if (rec->relNumber >= 1 && rec->relNumber <= gSource.files) present[rec->relNumber] = n;
  }
  return present;
}

void DictRelationLoaded() {
  for (uint16_t n = 1; n <= DictFileCount(); ++n) DictFileAt(n)->relNumber = static_cast<uint8_t>(n);
  gSource.files = DictFileCount();
  if (gSource.readFrom.empty()) return;
  const TextRef source(gSource.readFrom.data(), static_cast<uint16_t>(gSource.readFrom.size()));
  gSource.readCode = DefinitionLinesRead(source, false, [](TextRef line, uint32_t) -> ResultCode {
    gSource.lines.emplace_back(line.view());
    gSource.holdsStructure = gSource.holdsStructure || IsStructureLine(line);
    return rc::kOk;
  });
  if (gSource.readCode == rc::kFileNotFound) {  // gone since it was loaded: nothing to carry
    const uint16_t files = gSource.files;
    gSource = DictRelationSource{};
    gSource.files = files;
    return;
  }
  gSource.path = gSource.readFrom;
  // Lines read after includes are numbered in a way no saved REL.DAT is: the first save writes it.
  if (gSource.offset == 0) gSource.written = DictRelationPresentNumbers();
}

TextRef DictRelationFileFor(TextRef dictPath) {
  const uint16_t mark = AcumMark();
  const TextRef prefix = StrMid(PathSplit(dictPath, pathpart::kName), 0, 2);
  return AcumKeep(mark, PathJoin(PathSplit(dictPath, pathpart::kFolder), DictFileName(prefix, dictfile::kRelations)));
}

ResultCode DictRelationWrite(DefinitionWriter& writer, TextRef target, bool& writing) {
  writing = false;
  if (gSource.path.empty()) return rc::kOk;
  const std::vector<uint16_t> present = DictRelationPresentNumbers();
  if (NumberingUnchanged(present, target)) return rc::kOk;
  const TextRef source(gSource.readFrom.data(), static_cast<uint16_t>(gSource.readFrom.size()));
  if (gSource.readCode) return ReadFailure(source);
  std::vector<std::string> lines;
  for (size_t i = 0; i < gSource.lines.size(); ++i) {
    PoolScope scope;
    const TextRef line(gSource.lines[i].data(), static_cast<uint16_t>(gSource.lines[i].size()));
    if (IsInclude(line)) {
      return DefinitionLineError(rc::kDataOutBound, ErrorModule::StructFuncs, source, static_cast<uint32_t>(i + 1), line);
    }
    const TextRef written = Renumbered(line, present);
    if (written.failed()) return written.code();
    if (written.len > 0 || line.len == 0) lines.emplace_back(written.view());
  }
  if (ResultCode code = DefinitionWriteBegin(writer, target)) return code;
  writing = true;
  for (const std::string& line : lines) {
    DefinitionWriteLine(writer, TextRef(line.data(), static_cast<uint16_t>(line.size())));
  }
  return writer.code;
}

void DictRelationSaved(TextRef target, bool written) {
  if (!written) return;
  gSource.path = std::string(target.view());
  gSource.written = DictRelationPresentNumbers();
  gSource.holdsStructure = false;  // the lines written left them out
}

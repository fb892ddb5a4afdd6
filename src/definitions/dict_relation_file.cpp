// dict_relation_file.cpp - REL.DAT kept with its files: which REL.DAT the dictionary was read with,
// and its lines written again, renumbered, when files moved.
#include "definitions/dict_relation_file.h"

#include <string>
#include <vector>

#include "definitions/dict_file.h"
#include "definitions/dict_state.h"
#include "files/file_types.h"
#include "files/paths.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "platform/os/file_identity.h"

namespace {

constexpr uint16_t kLinesPerKind = 30;  // key lines 31-60, relation lines 61-90
constexpr uint16_t kKeyKind = 1, kRelationKind = 2;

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

bool NumberingUnchanged(const std::vector<uint16_t>& present) {
  if (gSource.offset != 0) return false;
  for (uint16_t old = 1; old < present.size(); ++old)
    if (present[old] != old) return false;
  return true;
}

// The line as it goes into the new REL.DAT: key and relation lines renumbered to their file's
// present number (the saved dictionary has no includes, so no offset), an empty text for a line
// of a deleted file; every other line as it is.
TextRef Renumbered(TextRef line, const std::vector<uint16_t>& present) {
  const uint16_t number = LineNumber(line);
  const uint16_t kind = number == 0 ? 0 : static_cast<uint16_t>((number - 1) / kLinesPerKind);
  if (kind != kKeyKind && kind != kRelationKind) return line;
  const uint16_t old = static_cast<uint16_t>((number - 1) % kLinesPerKind + 1 + gSource.offset);
  const uint16_t now = old < present.size() ? present[old] : 0;
  if (now == 0) return ""_t;
  const uint16_t mark = AcumMark();
  return AcumKeep(mark, StrConcat(StrFormat(8, "%02u", static_cast<unsigned>(kind * kLinesPerKind + now)),
                                  StrMid(line, 2, kNone)));
}

// An include read in REL.DAT moves the numbering of the lines after it in a way the saved
// dictionary no longer has.
bool IsInclude(TextRef line) {
  if (LineNumber(line) > kLinesPerKind || StrFindChar(line, 0, '*', true) == kNone) return false;
  return StrFindChar(StrItem(line, '*', 2), 0, '$', true) != kNone;
}

}  // namespace

void DictRelationSourceSet(TextRef path, uint16_t offset) {
  gSource.path = std::string(path.view());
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

void DictRelationNumbersReset() {
  for (uint16_t n = 1; n <= DictFileCount(); ++n) DictFileAt(n)->relNumber = static_cast<uint8_t>(n);
  gSource.files = DictFileCount();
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
  const TextRef source(gSource.path.data(), static_cast<uint16_t>(gSource.path.size()));
  if (NumberingUnchanged(present) && OsSameFile(gSource.path, target.view())) return rc::kOk;
  // Read first, written after: the target may be the source itself.
  std::vector<std::string> lines;
  ResultCode code = DefinitionLinesRead(source, false, [&](TextRef line, uint32_t number) -> ResultCode {
    if (IsInclude(line)) return DefinitionLineError(rc::kDataOutBound, ErrorModule::StructFuncs, source, number, line);
    const TextRef written = Renumbered(line, present);
    if (written.failed()) return written.code();
    if (written.len > 0 || line.len == 0) lines.emplace_back(written.view());
    return rc::kOk;
  });
  if (code == rc::kFileNotFound) return rc::kOk;  // gone since it was read: nothing to carry
  if (code) return code;
  if ((code = DefinitionWriteBegin(writer, target))) return code;
  writing = true;
  for (const std::string& line : lines) {
    DefinitionWriteLine(writer, TextRef(line.data(), static_cast<uint16_t>(line.size())));
  }
  return writer.code;
}

void DictRelationSaved(TextRef target, bool written) {
  if (written) DictRelationSourceSet(target, 0);
  DictRelationNumbersReset();
}

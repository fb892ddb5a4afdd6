// html_layout_import.cpp - HtmlImportInto: the page scanned for its body texts, inputs and line
// breaks, and the result written as one screen's layout lines.
#include "definitions/html_layout_import.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/dictionary.h"
#include "definitions/field_descriptor.h"
#include "definitions/keyed_file.h"
#include "definitions/screen_layout.h"
#include "definitions/screen_params.h"
#include "expr/variables.h"
#include "files/folders.h"
#include "files/paths.h"
#include "html/html_scan.h"
#include "kernel/command_line.h"
#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/error_kept.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "kernel/whole_files.h"
#include "os/os_files.h"

namespace {

constexpr uint16_t kCompatNoVariableTypes = 0x400;
constexpr int kNormalized = 3;
constexpr size_t kOutputReadBlock = 64 * 1024;

TextRef View(const std::string& text) { return TextRef(text.data(), static_cast<uint16_t>(text.size())); }

// Scans the page into `output` under the import's settings; the command-line text is put back.
ResultCode Scan(TextRef page, TextRef output) {
  PoolScope scope;
  const TextRef kept = AcumPush(CommandLine());
  if (kept.failed()) return kept.code();
  const uint16_t settings = StrItemCount(kHtmlImportSettings, '\t');
  ResultCode code = rc::kOk;
  for (uint16_t n = 1; n <= settings && !code; ++n) code = EnvPush(env::kLineQueue, StrItem(kHtmlImportSettings, '\t', n));
  if (!code) code = HtmlDefinitionLoad(settings);
  if (!code) code = HtmlScan(""_t, page, output);
  KeyedQueueClear();
  return CodeOrElse(code, EnvSet(env::kAppGroup, env::kCommandLine, kept));
}

// The field an input's attribute text describes, at (row, column).
ScreenFieldDesc InputField(TextRef attributes, uint16_t row, uint16_t column) {
  PoolScope scope;
  ScreenFieldDesc field;
  field.row = row;
  field.column = column;
  uint16_t width = static_cast<uint16_t>(std::max<int16_t>(StrToInt(StrParamText(attributes, "maxlength"_t, kNormalized)), 0));
  const TextRef kind = StrParamText(attributes, "class"_t, kNormalized);
  // Type letters are capitals; a page may write them either way.
  char type = kind.len ? static_cast<char>(std::toupper(kind[0])) : 'A';
  if (type == 'V' && !(IntVarGet(sysvar::kCompat) & kCompatNoVariableTypes)) {
    const FieldCode real = FieldCodeVar(width);
    if (!real.code) {
      type = real.letter;
      width = static_cast<uint16_t>(std::max<int16_t>(real.number, 0));
    }
  }
  FieldWidthsSet(field, type, width);
  DictFieldRec record;
  // A value that names no field binds nothing; its lookup's failure is no failure of the import.
  const ErrorStateKept kept;
  if (!DictFieldRef(StrParamText(attributes, "value"_t, kNormalized), record)) {
    field.file = record.file;
    field.fieldNo = record.fieldNo;
  }
  return field;
}

// Where the import stands on the screen, rows and columns from 1. Wide enough that no page can
// carry them round to a small number again.
struct ImportPlace {
  uint64_t row = 1;
  uint64_t column = 1;
};

// A place as the layout lines take it: beyond their range it stays beyond it (and fails with 168).
uint16_t LinePlace(uint64_t place) { return static_cast<uint16_t>(std::min<uint64_t>(place, kNone)); }

bool Listed(TextRef list, std::string_view tag) {
  return !tag.empty() && StrItemIndex(list, TextRef(tag.data(), static_cast<uint16_t>(tag.size())), ',') != 0;
}

// The layout lines of the scanner's output, in order; 168 when a number does not fit (`place` is
// then the item's place).
ResultCode LinesFromOutput(std::string_view output, uint16_t screen, std::vector<std::string>& lines, ImportPlace& place) {
  size_t start = 0;
  // Blanks are held back until what follows shows whether they are text (before a text or an input
  // on the row) or the page's layout (after a row or cell tag, or before one).
  uint64_t blanks = 0;
  bool afterLayoutTag = false;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string_view::npos) end = output.size();
    std::string_view line = output.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const size_t colon = line.find(':');
    const std::string_view tag = line.substr(0, colon == std::string_view::npos ? line.size() : colon);
    const std::string_view rest = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
    if (tag == "br" || (Listed(kHtmlRowTags, tag) && place.column > 1)) {
      ++place.row;
      place.column = 1;
      blanks = 0;
      afterLayoutTag = tag != "br";
      continue;
    }
    if (Listed(kHtmlRowTags, tag) || Listed(kHtmlCellTags, tag)) {
      blanks = 0;
      afterLayoutTag = true;
      continue;
    }
    if (tag != "input" && !tag.empty()) continue;
    // A blank text writes nothing; its columns count once something follows it on the row.
    if (tag.empty() && rest.find_first_not_of(' ') == std::string_view::npos) {
      if (!afterLayoutTag) blanks += rest.size();
      continue;
    }
    place.column += blanks;
    blanks = 0;
    afterLayoutTag = false;
    PoolScope scope;
    const std::string piece(rest);
    TextRef written;
    const uint16_t row = LinePlace(place.row), column = LinePlace(place.column);
    uint64_t advance = 0;
    if (tag == "input") {
      const ScreenFieldDesc field = InputField(View(piece), row, column);
      written = LayoutFieldLine(screen, row, column, field.file, field.fieldNo, field.width, field.type);
      advance = field.size;
    } else {
      written = LayoutTextLine(screen, row, column, View(piece));
      advance = piece.size();
    }
    if (written.failed()) return written.code();
    place.column += advance;
    lines.emplace_back(written.view());
  }
  return rc::kOk;
}

// The scanner's whole output, however long; false when it cannot be read.
bool OutputRead(TextRef output, std::string& text) {
  FILE* stream = OsOpenStream(output.view(), "rb");
  if (!stream) return false;
  char buffer[kOutputReadBlock];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) text.append(buffer, got);
  const bool read = !std::ferror(stream);
  std::fclose(stream);
  return read;
}

// Names the page (and the place on the screen that could not be written) in the error detail.
ResultCode PageFailure(ResultCode code, TextRef page, const ImportPlace* place) {
  PoolScope scope;
  ErrorDetailPath(0, page);
  if (place)
    ErrorDetail(0, StrFormat(kMaxTextLength, "row %llu, column %llu", static_cast<unsigned long long>(place->row),
                             static_cast<unsigned long long>(place->column)), true);
  return static_cast<ResultCode>(ErrorNote(note::kFirst, ErrorModule::HtmlScan, code, code));
}

}  // namespace

ResultCode HtmlImportInto(TextRef page, TextRef set, uint16_t screen) {
  PoolScope scope;
  if (page.failed()) return page.code();
  if (set.failed()) return set.code();
  const TextRef output = TempPath(""_t);
  if (output.failed()) return output.code();
  ResultCode code = Scan(page, output);
  // The scanner's own answer for a page it cannot open is a warning; the import names the reason.
  if (code == rc::kScanInputNotOpened) code = FileStat(page, nullptr) == rc::kOk ? rc::kPermissionDenied : rc::kFileNotFound;
  std::vector<std::string> lines;
  ImportPlace place;
  bool placed = false;
  if (!code) {
    std::string text;
    placed = OutputRead(output, text);
    code = placed ? LinesFromOutput(text, screen, lines, place) : rc::kFileNotFound;
  }
  (void)FileDelete(output);
  // A page the scanner could not read is already named by the file channel that failed.
  if (code) return placed || ErrorDetailText().len == 0 ? PageFailure(code, page, placed ? &place : nullptr) : code;
  if (lines.empty()) {
    // Another kind of file chosen by mistake, or a body with nothing in it: the screen would be emptied.
    const ResultCode refused = PageFailure(rc::kDataError, page, nullptr);
    ErrorDetail(0, "no text or input field after \"<body\""_t, true);
    return refused;
  }
  KeyedQueueClear();
  for (const std::string& line : lines) {
    if (ResultCode pushed = EnvPush(env::kLineQueue, View(line))) {
      KeyedQueueClear();
      return pushed;
    }
  }
  return KeyedWrite(FileTypeName(set, filetype::kScreenLayout), filetype::kScreenLayout, screen);
}

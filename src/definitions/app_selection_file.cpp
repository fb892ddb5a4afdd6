// app_selection_file.cpp - application-selection files read into columns and written back.
#include "definitions/app_selection_file.h"

#include <vector>

#include "definitions/definition_lines.h"
#include "files/folders.h"
#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/file_lines.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

// The lines of a column text (CR LF or LF ends); the empty text has none.
std::vector<std::string_view> ColumnLines(std::string_view column) {
  std::vector<std::string_view> lines;
  if (column.empty()) return lines;
  // The pieces are views into the column's text, which must outlive them. A closing line end
  // yields one more, empty line: "a\r\nb\r\n" gives "a", "b" and "".
  for (size_t start = 0;;) {
    const size_t end = column.find('\n', start);
    std::string_view line = column.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

std::string_view LineOf(const std::vector<std::string_view>& lines, size_t i) {
  return i < lines.size() ? lines[i] : std::string_view();
}

// Cuts at kMaxTextLength so that the size fits the 16-bit length; a caller that must not lose text
// checks the size first.
TextRef AsText(std::string_view text) {
  return TextRef(text.data(), static_cast<uint16_t>(std::min<size_t>(text.size(), kMaxTextLength)));
}

}  // namespace

ResultCode AppSelectionQueue(TextRef file, uint16_t& lines) {
  lines = FileLinesQueue(file);
  // No lines queued can mean an empty file or a missing one; the stat tells them apart.
  if (lines > 0 || FileStat(file, nullptr) == rc::kOk) return rc::kOk;
  ErrorNote(note::kFirst, ErrorModule::Streams, rc::kFileNotFound, rc::kFileNotFound);
  return static_cast<ResultCode>(ErrorDetailPath(rc::kFileNotFound, file));
}

AppSelectionTable AppSelectionTake(uint16_t lines) {
  AppSelectionTable table;
  // Ends early when the queue runs out, so a count too high adds no empty rows.
  for (uint16_t n = 0; n < lines && EnvCount(env::kLineQueue) > 0; ++n) {
    PoolScope scope;
    const TextRef line = AcumPush(EnvTop(env::kLineQueue));
    (void)EnvPop(env::kLineQueue);
    for (size_t k = 0; k < kAppSelectionColumns; ++k) {
      // Depends on the row, not on the column having text, so empty items keep the columns
      // aligned: "A,x" then "B,y,m" makes column 3 "\r\nm".
      if (n > 0) table[k] += "\r\n";
      table[k] += StrItem(line, ',', static_cast<uint16_t>(k + 1)).view();
    }
  }
  return table;
}

ResultCode AppSelectionWrite(TextRef target, const AppSelectionTable& table) {
  PoolScope scope;
  std::array<std::vector<std::string_view>, kAppSelectionColumns> columns;
  for (size_t k = 0; k < kAppSelectionColumns; ++k) columns[k] = ColumnLines(table[k]);
  DefinitionWriter writer;
  if (DefinitionWriteBegin(writer, target)) {
    ErrorNote(note::kFirst, ErrorModule::Streams, rc::kDiskIo, rc::kDiskIo);
    return rc::kDiskIo;
  }
  for (size_t i = 0; i < columns[0].size() && !writer.code; ++i) {
    const std::string_view id = columns[0][i];
    if (id.empty()) continue;
    std::string line = std::string(id) + "," + std::string(LineOf(columns[1], i));
    const std::string_view menu = LineOf(columns[2], i), folder = LineOf(columns[3], i);
    // Both items go out when either is filled, so a folder without a menu stays fourth:
    // "id,name,,folder".
    if (!menu.empty() || !folder.empty()) line += "," + std::string(menu) + "," + std::string(folder);
    // An overlong line goes in as a failed text, which sets the writer's code and stops the loop,
    // instead of being cut by AsText.
    DefinitionWriteLine(writer, line.size() > kMaxTextLength ? TextRef::Fail(rc::kFileIo) : AsText(line));
  }
  // Must precede the end call, which discards the replacement on a set code and reports that code.
  if (writer.code) writer.code = rc::kFileIo;
  return DefinitionWriteEnd(writer, target);
}

// check_app_selection.cpp - an application-selection file read as the selector reads it, and each
// application's menu file and data folder looked for.
#include "reports/check/check_parts.h"
#include "definitions/app_selection_file.h"
#include "files/folders.h"
#include "files/paths.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"

namespace {

// A name of the file: as it stands when absolute, else beside the selection file.
std::string Resolved(const std::string& selectionFile, const std::string& name) {
  PoolScope scope;
  const bool absolute = (!name.empty() && name[0] == '\\') || (name.size() > 1 && name[1] == ':');
  const std::string folder = FolderOf(selectionFile);
  if (absolute || folder.empty()) return name;
  return Kept(PathResolve(Ref(folder), Ref(name)));
}

// Line n (1-based) of a column text, its lines divided by CR LF; empty beyond the last.
std::string ColumnLine(const std::string& column, uint16_t n) {
  size_t start = 0;
  for (uint16_t i = 1; i < n; ++i) {
    const size_t end = column.find("\r\n", start);
    if (end == std::string::npos) return {};
    start = end + 2;
  }
  const size_t end = column.find("\r\n", start);
  std::string line = column.substr(start, end == std::string::npos ? std::string::npos : end - start);
  const size_t first = line.find_first_not_of(' '), last = line.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
}

bool IsFolder(const std::string& path) {
  FileFindRecord record;
  return FileStat(Ref(path), &record) == rc::kOk && (record.attributes & OsFileInfo::kFolder);
}

bool IsFile(const std::string& path) {
  FileFindRecord record;
  return FileStat(Ref(path), &record) == rc::kOk && !(record.attributes & OsFileInfo::kFolder);
}

}  // namespace

void AppSelectionCheck(CheckReport& report, const std::string& file) {
  PoolScope scope;
  uint16_t count = 0;
  if (ResultCode code = AppSelectionQueue(Ref(file), count)) {
    report.AddCode(file, 0, code, "the file does not read");
    return;
  }
  const AppSelectionTable table = AppSelectionTake(count);
  constexpr uint16_t kIdentifier = 0, kMenuFile = 2, kDataFolder = 3;
  for (uint16_t line = 1; line <= count; ++line) {
    const std::string identifier = ColumnLine(table[kIdentifier], line), menu = ColumnLine(table[kMenuFile], line),
                      data = ColumnLine(table[kDataFolder], line);
    if (!menu.empty() && !IsFile(Resolved(file, menu)))
      report.Add(file, line, checkcode::kNoMenuFile, "application " + identifier + ": the menu file " + menu + " does not exist");
    if (!data.empty() && !IsFolder(Resolved(file, data)))
      report.Add(file, line, checkcode::kNoDataFolder, "application " + identifier + ": the data folder " + data + " does not exist");
  }
}

// run_apps.cpp - an application-selection file read for the runner, and one application found in it.
#include "runner/run_apps.h"

#include <array>

#include "definitions/app_selection_file.h"
#include "files/folders.h"
#include "files/paths.h"
#include "kernel/error_detail.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "os/folder_scan.h"
#include "os/name_match.h"
#include "runner/run_fault.h"

namespace {

// Turns an application-selection file into a RunApps list and answers questions about it.
// RunAppsRead settles which ZRA to read, takes its table column by column and rebuilds one RunApp
// per line; the other functions only read that list. RunAppFind hands out a pointer into it, so
// the RunApps must outlive the answer and stay unchanged meanwhile.
constexpr std::string_view kZraPattern = "*.ZRA";

// The lines of a column of the selection table (CR LF separated).
std::vector<std::string> ColumnLines(const std::string& column, size_t count) {
  // Blank lines keep their place and short columns are padded, so index i means the same line in
  // every column: "A", CR LF, CR LF, "C" with count 4 gives "A", "", "C", "".
  std::vector<std::string> lines;
  size_t start = 0;
  while (lines.size() < count) {
    const size_t end = column.find("\r\n", start);
    lines.push_back(column.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  lines.resize(count);
  return lines;
}

std::string Trimmed(const std::string& text) {
  PoolScope scope;
  return std::string(StrTrim(RunText(text), trim::kBoth).view());
}

// The one ZRA of a folder, or a failure naming the folder.
ResultCode ZraOfFolder(const std::string& folder, std::string& file) {
  std::vector<std::string> found;
  (void)FolderScan(folder + "\\" + std::string(kZraPattern), [&found](std::string_view name) {
    found.emplace_back(name);
    return true;
  });
  if (found.size() == 1) {
    // RunAppsRead passes the same string as `folder` and `file`. The right side is complete before
    // the assignment, and `file` is left alone until then because the failures below still need
    // the folder's name.
    file = folder + "\\" + found.front();
    return rc::kOk;
  }
  ErrorDetailClear();
  if (found.empty()) return RunFault(rc::kFileNotFound, ErrorModule::Streams, "no application file (*.ZRA) in " + folder, {folder});
  return RunFault(rc::kDataError, ErrorModule::Streams, "several application files (*.ZRA) in " + folder + ": name one", {folder});
}

}  // namespace

ResultCode RunAppsRead(std::string_view path, RunApps& apps) {
  PoolScope scope;
  // `path` must not be a view into `apps`, which is emptied before the path is copied.
  apps = RunApps{};
  apps.file = std::string(path);
  FileFindRecord record;
  if (FileStat(RunText(apps.file), &record) == rc::kOk && (record.attributes & OsFileInfo::kFolder))
    if (const ResultCode code = ZraOfFolder(apps.file, apps.file)) return code;
  // Taken only now, when apps.file names the ZRA itself even if the caller gave a folder.
  apps.folder = std::string(PathSplit(RunText(apps.file), pathpart::kFolder).view());
  uint16_t lines = 0;
  if (const ResultCode code = AppSelectionQueue(RunText(apps.file), lines)) return code;
  const AppSelectionTable table = AppSelectionTake(lines);
  std::array<std::vector<std::string>, kAppSelectionColumns> columns;
  for (size_t k = 0; k < kAppSelectionColumns; ++k) columns[k] = ColumnLines(table[k], lines);
  for (uint16_t i = 0; i < lines; ++i) {
    RunApp app{Trimmed(columns[0][i]), Trimmed(columns[1][i]), Trimmed(columns[2][i]), Trimmed(columns[3][i]),
               static_cast<uint16_t>(i + 1)};
    if (!app.id.empty()) apps.apps.push_back(std::move(app));
  }
  if (!apps.apps.empty()) return rc::kOk;
  ErrorDetailClear();
  return RunFault(rc::kDataError, ErrorModule::Streams, apps.file + ": no application listed", {apps.file});
}

ResultCode RunAppFind(const RunApps& apps, std::string_view id, const RunApp*& app) {
  app = nullptr;
  if (id.empty()) {
    if (apps.apps.size() == 1) app = &apps.apps.front();
    return rc::kOk;
  }
  // With an identifier listed twice, the first line wins.
  for (const RunApp& listed : apps.apps)
    if (NameEqualNoCase(listed.id, id)) {
      app = &listed;
      return rc::kOk;
    }
  ErrorDetailClear();
  return RunFault(rc::kDataError, ErrorModule::Streams, apps.file + ": no application " + std::string(id), {apps.file});
}

std::string RunAppPlace(const RunApps& apps, const RunApp& app) {
  return apps.file + " line " + std::to_string(app.line);
}

std::string RunAppChoices(const RunApps& apps) {
  std::string choices;
  for (const RunApp& app : apps.apps) {
    std::string choice = app.id + " " + app.name;
    // The comma separates choices, so "A1 Sales, North" is quoted to stay one choice.
    if (choice.find(',') != std::string::npos) choice = "\"" + choice + "\"";
    choices += (choices.empty() ? "" : ",") + choice;
  }
  return choices;
}

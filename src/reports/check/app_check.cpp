// app_check.cpp - the application check: the definition files of a folder (or those given) sorted
// by kind, each checked, and the runtime left as it was found.
#include "reports/check/app_check.h"

#include <algorithm>

#include "definitions/dict_file.h"
#include "definitions/dict_snapshot.h"
#include "definitions/keyed_file.h"
#include "definitions/screen_params.h"
#include "files/folders.h"
#include "kernel/ascii_case.h"
#include "kernel/error_detail.h"
#include "kernel/error_kept.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "os/folder_problems.h"
#include "reports/check/check_parts.h"

namespace {

constexpr const char* kRelationSuffix = "REL.DAT";
constexpr const char* kFileKind = "file-kind";  // a file given that is no definition file

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The readers note their failures as the runtime's first error; the check puts back what was
// noted before it, and the dictionary the designer holds.
struct RuntimeKept {
  ErrorStateKept error;
  DictKeep dictionary;
};

// The definition files of an application, by kind (runtime paths; screen sets without extension).
struct Application {
  std::vector<std::string> dictionaries, sets, documents, procedures, selections;
};

// Sorts a file into its kind by its extension; false for a file of no kind the check reads.
bool Classify(Application& app, const std::string& path) {
  PoolScope scope;
  const std::string upper = AsciiUpper(NameOf(path));
  switch (FileTypeOf(Ref(path))) {
    case filetype::kScreenParams:
    case filetype::kScreenLayout: app.sets.push_back(path.substr(0, path.size() - 4)); return true;
    case filetype::kStructure:
      if (EndsWith(upper, kRelationSuffix)) {
        // Read with its dictionary, the one of the same prefix beside it.
        const std::string dictionary = path.substr(0, path.size() - std::string(kRelationSuffix).size()) + kDictionarySuffix;
        if (FileStat(Ref(dictionary), nullptr) == rc::kOk) app.dictionaries.push_back(dictionary);
        return true;
      }
      if (!EndsWith(upper, kDictionarySuffix)) return false;
      app.dictionaries.push_back(path);
      return true;
    case filetype::kDocument: app.documents.push_back(path); return true;
    case filetype::kProcedure: app.procedures.push_back(path); return true;
    case filetype::kAppSelection: app.selections.push_back(path); return true;
    default: return false;
  }
}

void Unique(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return AsciiUpper(a) == AsciiUpper(b); }),
              names.end());
}

// The dictionary a screen set is bound to: the one whose prefix starts the set's name, else the
// first one. Empty when there is none.
std::string DictionaryFor(const std::vector<std::string>& dictionaries, const std::string& set) {
  const std::string setName = AsciiUpper(NameOf(set));
  for (const std::string& dictionary : dictionaries) {
    const std::string name = AsciiUpper(NameOf(dictionary));
    const std::string prefix = name.substr(0, DictPrefixLength(name));
    if (!prefix.empty() && setName.compare(0, prefix.size(), prefix) == 0) return dictionary;
  }
  return dictionaries.empty() ? std::string() : dictionaries.front();
}

// The dictionary beside a set (DictFileBesideSet), when it exists.
std::string DictionaryBeside(const std::string& set) {
  PoolScope scope;
  const TextRef candidate = DictFileBesideSet(Ref(set));
  return candidate.len && FileStat(candidate, nullptr) == rc::kOk ? std::string(candidate.view()) : std::string();
}

std::vector<CheckFinding> Check(Application app, CheckReport& report, bool lookBeside) {
  RuntimeKept kept;
  for (std::vector<std::string>* names : {&app.dictionaries, &app.sets, &app.documents, &app.procedures, &app.selections})
    Unique(*names);
  for (const std::string& dictionary : app.dictionaries) (void)DictionaryCheck(report, dictionary);
  for (const std::string& set : app.sets) {
    std::string dictionary = DictionaryFor(app.dictionaries, set);
    if (lookBeside && (dictionary.empty() || AsciiUpper(NameOf(dictionary)).compare(0, 2, AsciiUpper(NameOf(set)).substr(0, 2)) != 0)) {
      if (const std::string beside = DictionaryBeside(set); !beside.empty()) dictionary = beside;
    }
    // A dictionary found beside the set is checked as one given: one that does not load is a
    // finding, not a set checked without bindings (a repeated finding is reported once).
    ScreenSetCheck(report, set, !dictionary.empty() && DictionaryCheck(report, dictionary));
  }
  report.read.dictionaries += static_cast<uint32_t>(app.dictionaries.size());
  report.read.screenSets += static_cast<uint32_t>(app.sets.size());
  report.read.documents += static_cast<uint32_t>(app.documents.size());
  report.read.procedures += static_cast<uint32_t>(app.procedures.size());
  report.read.selections += static_cast<uint32_t>(app.selections.size());
  for (const std::string& document : app.documents) DocumentCheck(report, document);
  for (const std::string& procedure : app.procedures) ProcedureCheck(report, procedure);
  for (const std::string& selection : app.selections) AppSelectionCheck(report, selection);
  return report.Sorted();
}

}  // namespace

std::vector<CheckFinding> AppCheckFolder(TextRef folder) {
  CheckRead read;
  return AppCheckFolder(folder, read);
}

std::vector<CheckFinding> AppCheckFolder(TextRef folder, CheckRead& read) {
  CheckReport report;
  Application app;
  std::string base(folder.view());
  while (base.size() > 1 && base.back() == '\\') base.pop_back();
  std::vector<std::string> names;
  {
    PoolScope scope;
    if (ResultCode code = FolderList(Ref(base + "\\*")); code == rc::kOk) {
      const TextRef list = AcumTop();
      for (size_t start = 0; start <= list.len;) {
        const size_t end = list.view().find('\0', start);
        names.emplace_back(list.view().substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
      }
    } else {
      report.AddCode(base, 0, code, "the folder does not read");
    }
  }
  // What the listing above leaves out, or cannot open, is named rather than passed over.
  OsFolderProblems(base, [&report, &base](const std::string& shownName, OsFolderProblem problem) {
    const char* what = problem == OsFolderProblem::kNotUtf8        ? "the name is not UTF-8: no runtime name reaches the file"
                       : problem == OsFolderProblem::kNoWindows1252 ? "the name holds a character Windows-1252 cannot hold"
                                                                    : "a symbolic link that leads round in a loop";
    if (problem == OsFolderProblem::kLinkLoop)
      report.Add(base + "\\" + shownName, 0, "link-loop", what);
    else  // the escaped name goes in the text, where no separator is turned round
      report.Add(base, 0, "file-name", "'" + shownName + "': " + what);
  });
  for (const std::string& name : names) {
    if (name == "." || name == "..") continue;
    const std::string path = base + "\\" + name;
    PoolScope scope;
    FileFindRecord record;
    if (FileStat(Ref(path), &record) == rc::kOk && !(record.attributes & OsFileInfo::kFolder)) (void)Classify(app, path);
  }
  std::vector<CheckFinding> findings = Check(std::move(app), report, false);
  read = report.read;
  return findings;
}

std::vector<CheckFinding> AppCheckFiles(const std::vector<std::string>& files) {
  CheckReport report;
  Application app;
  for (const std::string& file : files) {
    PoolScope scope;
    if (FileStat(Ref(file), nullptr) != rc::kOk)
      report.AddCode(file, 0, rc::kFileNotFound, "the file does not exist");
    else if (!Classify(app, file))
      report.Add(file, 0, kFileKind, "the file is no definition file");
  }
  return Check(std::move(app), report, true);
}

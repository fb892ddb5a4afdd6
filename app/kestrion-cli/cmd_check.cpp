// cmd_check.cpp - "kestrion-cli check": every definition file of an application (a folder, or the
// files given) read and checked, one line per problem found.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "reports/check/app_check.h"
#include "cli_options.h"
#include "cli_session.h"
#include "commands.h"
#include "files/folders.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "os/folder_scan.h"
#include "definitions/keyed_file.h"
#include "definitions/screen_params.h"
#include "runner/run_params.h"

namespace {

// CLI11 writes into these fields through references while it parses, so the object must outlive
// the function that declares the options.
struct CheckOptions {
  std::vector<std::string> paths;  // as given
  std::string format = "text";
  bool notRun = false;  // also the screen parameters kestrion-run does not carry out
};

// Part of the printed format: the help text names this code, so the two have to change together.
constexpr const char* kNotRunCode = "not-run";
constexpr std::string_view kScreenParamsPattern = "*.PPN";

// The parameters of the screen sets (PPN files) that the runner leaves aside, as findings.
void NotRunFind(const std::vector<std::string>& sets, std::vector<CheckFinding>& findings) {
  // One finding is made for each parameter, under the name and line of its set, so these sort in
  // among the findings of the check itself.
  for (const std::string& set : sets) {
    std::vector<RunParamNotRun> notRun;
    if (RunParamsNotRunIn(set, notRun)) continue;  // the check proper tells why it cannot be read
    for (const RunParamNotRun& line : notRun)
      findings.push_back({set, line.line, kNotRunCode, "screen " + std::to_string(line.screen) + ": " + line.name});
  }
}

bool IsFolder(const std::string& runtimePath) {
  PoolScope scope;
  FileFindRecord record;
  // A path that cannot be looked up counts as no folder. It then goes on as a given file, and the
  // file check gets to deal with it.
  return FileStat(CliText(runtimePath), &record) == rc::kOk && (record.attributes & OsFileInfo::kFolder);
}

// Folders are checked one by one as they come, while single files are gathered and checked in one
// call afterwards. All findings end in one list, whose emptiness decides the exit status.
int Check(const CheckOptions& options, int argc, char** argv) {
  // A fixed text without the arguments, so nothing in a path can be taken for an option on the
  // runtime's command line.
  const std::string kept = "kestrion-cli check";
  CliRuntime runtime(argc, argv, &kept);
  if (runtime.failed()) return kExitFailed;
  std::vector<CheckFinding> findings, files;
  std::vector<std::string> given, sets;
  for (const std::string& path : options.paths) {
    const std::string runtimePath = CliRuntimeName(path);
    if (IsFolder(runtimePath)) {
      const std::vector<CheckFinding> found = AppCheckFolder(CliText(runtimePath));
      findings.insert(findings.end(), found.begin(), found.end());
      (void)FolderScan(runtimePath + "\\" + std::string(kScreenParamsPattern), [&](std::string_view name) {
        // The scan gives bare names, so the folder is put in front again to make a path that can
        // be opened.
        sets.push_back(runtimePath + "\\" + std::string(name));
        return true;
      });
    } else {
      given.push_back(runtimePath);
      PoolScope scope;
      // Screen sets are noted even without --not-run; the list is simply not used then.
      if (FileTypeOf(CliText(runtimePath)) == filetype::kScreenParams) sets.push_back(runtimePath);
    }
  }
  // These findings count like the others: with --not-run, a parameter the runner leaves aside is
  // enough for exit status 1.
  if (options.notRun) NotRunFind(sets, findings);
  if (!given.empty()) {
    // One call for all the files, made only when there are some, so a run on folders alone skips
    // it.
    const std::vector<CheckFinding> found = AppCheckFiles(given);
    findings.insert(findings.end(), found.begin(), found.end());
  }
  // The not-run findings were also added out of order, so the sort has to follow every insertion
  // and precede both kinds of output.
  CheckFindingsSort(findings);  // folders and files given together
  if (options.format == "json") {
    const std::string json = CheckFindingsJson(findings);
    std::fwrite(json.data(), 1, json.size(), stdout);
  } else {
    for (const CheckFinding& finding : findings) std::printf("%s\n", CheckFindingLine(finding).c_str());
  }
  // The output is flushed and tested first, then the runtime is stopped. Either step can turn a
  // status of 0 into 1, and neither turns a failure into success.
  return runtime.Finish(CliOutputFinish(findings.empty() ? kExitOk : kExitFailed));
}

}  // namespace

CliCommand CheckCommandAdd(CLI::App& program) {
  auto options = std::make_shared<CheckOptions>();
  CLI::App* check = program.add_subcommand("check", "check every definition file of an application");
  // The check runs on each path by itself. The paths stay as given and are converted in Check.
  check->add_option("PATH", options->paths, "an application folder, or definition files")
      ->type_name("FOLDER|FILE")
      ->required()
      ->check(CliNameCheck());
  check->add_option("--format", options->format, "text or json (default text)")
      ->type_name("FORMAT")
      ->check(CLI::IsMember({"text", "json"}));
  check->add_flag("--not-run", options->notRun, "also report the screen parameters kestrion-run does not carry out");
  check->footer(
      "Reads the dictionaries (prefix + DICC.DAT with their includes and REL.DAT), screen sets (PPN,\n"
      "PAN), documents (PDC), procedures (PRX) and application-selection files (ZRA) of each FOLDER,\n"
      "or the FILEs given, and prints one line per problem, sorted by file and line:\n"
      "  FILE(LINE): code: text\n"
      "The code is the reader's or the evaluator's result code when one refused the text, else the\n"
      "name of the check. Expressions are prepared and scanned, never run. json prints the same\n"
      "findings as an array of {file, line, code, text} objects in UTF-8. --not-run adds one finding\n"
      "per screen parameter that kestrion-run does not carry out yet (code not-run).\n"
      "Exit status: 0 nothing found, 1 problems found (or a failure), 2 usage error.");
  // The copy of the shared pointer held by this function keeps the options alive after the
  // declaration returns.
  return {check, [options](int argc, char** argv) { return Check(*options, argc, argv); }};
}

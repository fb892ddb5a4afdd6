// cmd_report.cpp - "kestrion-cli report": the structure report of a dictionary, the screen report of
// one screen of a screen set.
//
// Reports are Windows-1252 texts with CR LF line ends, written as they are.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cli_session.h"
#include "commands.h"
#include "definitions/dict_file.h"
#include "definitions/screen_params.h"
#include "expr/sys_vars.h"
#include "files/folders.h"
#include "files/paths.h"
#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "reports/screen_report.h"
#include "reports/struct_report.h"

namespace {

// Environment group on which ScreenParamsLoad pushes a screen's parameter text.
constexpr uint16_t kScreenParamsGroup = 31;

struct ReportOptions {
  bool structure = false;  // else the screen report
  std::string path;        // DICTFILE or SETNAME, as a runtime path
  std::string form = "text";
  bool types = false;
  long screen = 0;
  std::string out;  // runtime path, empty for standard output
};

bool UsageError(const char* message, const char* what = "") {
  std::fprintf(stderr, "kestrion-cli report: %s%s\n", message, what);
  return false;
}

// Reads the arguments after "report"; false on a usage error (already reported).
bool ParseOptions(int argc, char** argv, ReportOptions& options) {
  if (argc < 2) return UsageError("say 'structure' or 'screen'");
  if (std::strcmp(argv[1], "structure") == 0) {
    options.structure = true;
  } else if (std::strcmp(argv[1], "screen") != 0) {
    return UsageError("unknown report ", argv[1]);
  }
  bool screenGiven = false;
  for (int i = 2; i < argc; ++i) {
    const char* arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(arg, "--form") == 0 && hasValue) {
      options.form = argv[++i];
    } else if (std::strcmp(arg, "-o") == 0 && hasValue) {
      options.out = CliRuntimePath(argv[++i]);
    } else if (std::strcmp(arg, "--types") == 0 && options.structure) {
      options.types = true;
    } else if (std::strcmp(arg, "--screen") == 0 && hasValue && !options.structure) {
      char* end = nullptr;
      errno = 0;
      options.screen = std::strtol(argv[++i], &end, 10);
      if (errno || *end || end == argv[i] || options.screen < 1 || options.screen > kMaxScreens)
        return UsageError("--screen takes a screen number from 1 to 99");
      screenGiven = true;
    } else if (arg[0] == '-' && arg[1] != '\0') {
      return UsageError("unknown option or missing value: ", arg);
    } else if (options.path.empty()) {
      options.path = CliRuntimePath(arg);
    } else {
      return UsageError("more than one file given: ", arg);
    }
  }
  if (options.path.empty()) return UsageError(options.structure ? "no DICTFILE given" : "no SETNAME given");
  if (!options.structure && !screenGiven) return UsageError("no --screen given");
  const char* forms = options.structure ? "text,html,trans,listing" : "text,html";
  if (StrItemIndex(StrFromC(forms), CliText(options.form), ',') == 0)
    return UsageError(options.structure ? "--form is text, html, trans or listing" : "--form is text or html");
  if (options.path.size() > kMaxTextLength || options.out.size() > kMaxTextLength)
    return UsageError("a path is longer than 65535 bytes");
  return true;
}

// The dictionary loaded as the designer opens it: the prefix is the first two characters of the
// file's name, the dictionary files are looked for in the file's folder. Then the report in the
// form asked for, titled with the path without its extension.
TextRef StructureReport(const ReportOptions& options) {
  const uint16_t mark = AcumMark();
  const TextRef path = CliText(options.path);
  const TextRef prefix = StrMid(PathSplit(path, pathpart::kName), 0, 2);
  if (ResultCode failed = DictLoad(PathSplit(path, pathpart::kFolder), prefix, ""_t))
    return AcumKeep(mark, TextRef::Fail(failed));
  if (ResultCode failed = IntVarSet(sysvar::kUser01, options.types ? 1 : 0)) return AcumKeep(mark, TextRef::Fail(failed));
  const uint16_t form = StrItemIndex("text,html,trans,listing"_t, CliText(options.form), ',');
  return AcumKeep(mark, StructReport(kStructReportAllFiles, static_cast<StructReportForm>(form),
                                     PathSplit(path, pathpart::kNoExtension)));
}

// The screen's parameters loaded from the set's parameter file, reported; with the html form every
// line end outside quotes gets "<br>" in front, as the designer shows it in the browser.
TextRef ScreenReportOf(const ReportOptions& options) {
  const uint16_t mark = AcumMark();
  TextRef set = CliText(options.path);
  if (const uint16_t type = FileTypeOf(set); type == 1 || type == 2) set = PathSplit(set, pathpart::kNoExtension);
  const TextRef file = ScreenFile(set, 1);
  const uint16_t screen = static_cast<uint16_t>(options.screen);
  if (ScreenParamsLoad(file, screen) != 0) {
    const ResultCode code = FileStat(file, nullptr) == 0 ? rc::kDataOutBound : rc::kFileNotFound;
    ErrorDetail(0, StrFormat(1024, "%.*s #%u", static_cast<int>(file.len), file.ptr, static_cast<unsigned>(screen)), false);
    ErrorNote(note::kFirst, ErrorModule::Screens, code, 0);
    return AcumKeep(mark, TextRef::Fail(code));
  }
  TextRef report = ScreenReport(EnvTop(kScreenParamsGroup));
  if (options.form == "html") report = StrReplace(report, "\r\n"_t, "<br>\r\n"_t, false);
  report = AcumKeep(mark, report);
  (void)ScreenParamsDrop();
  return report;
}

}  // namespace

void ReportUsage(std::FILE* out) {
  std::fputs(
      "usage: kestrion-cli report structure DICTFILE [--form text|html|trans|listing] [--types] [-o OUT]\n"
      "       kestrion-cli report screen SETNAME --screen N [--form text|html] [-o OUT]\n"
      "\n"
      "structure: loads the dictionary DICTFILE (its prefix is the first two characters of the file's\n"
      "name; REL.DAT is read from the same folder) and reports every data file:\n"
      "  text     three columns of numbered fields and lengths   html   the same as an HTML table\n"
      "  trans    one assignment line per file                   listing  the listing saved for compare\n"
      "  --types  the listing shows each field's type\n"
      "screen: reports the parameters of screen N of the set SETNAME (SETNAME.PPN), known parameters\n"
      "first, then the unknown ones marked (*); html ends each line with <br>.\n"
      "\n"
      "The report goes to standard output, or replaces OUT. Exit status: 0 written, 1 failure (its\n"
      "error text on standard error; an empty report is FILEOUTBOUND), 2 usage error.\n",
      out);
}

int ReportCommand(int argc, char** argv) {
  ReportOptions options;
  if (!ParseOptions(argc, argv, options)) {
    ReportUsage(stderr);
    return kExitUsage;
  }
  CliRuntime runtime(argc, argv);
  if (runtime.failed()) return kExitFailed;
  int status = kExitOk;
  {
    PoolScope scope;
    TextRef report = options.structure ? StructureReport(options) : ScreenReportOf(options);
    if (report.ok() && report.empty()) report = TextRef::Fail(rc::kFileOutBound);
    const ResultCode code = CliWriteResult(report, options.out);
    if (code) status = CliFailure(code);
  }
  return runtime.Finish(status);
}

// cmd_report.cpp - "kestrion-cli report": the structure report of a dictionary, the screen report of
// one screen of a screen set.
//
// Reports are Windows-1252 texts with CR LF line ends, written as they are.
#include <memory>
#include <string>
#include <vector>

#include "cli_options.h"
#include "cli_paths.h"
#include "cli_session.h"
#include "commands.h"
#include "definitions/dict_file.h"
#include "definitions/keyed_file.h"
#include "definitions/screen_params.h"
#include "expr/sys_vars.h"
#include "files/folders.h"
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
  std::string path;        // DICTFILE or SETNAME, as given
  std::string form = "text";
  bool types = false;
  long screen = 0;
  std::string out;  // as given, empty for standard output
};

// The dictionary loaded as the designer opens it: the prefix is what stands before "DICC.DAT" in
// the file's name, the dictionary files are looked for in the file's folder. Then the report in the
// form asked for, titled with the path without its extension.
TextRef StructureReport(const ReportOptions& options) {
  const uint16_t mark = AcumMark();
  if (ResultCode failed = CliDictionaryLoad(options.path)) return AcumKeep(mark, TextRef::Fail(failed));
  if (ResultCode failed = IntVarSet(sysvar::kUser01, options.types ? 1 : 0)) return AcumKeep(mark, TextRef::Fail(failed));
  const uint16_t form = StrItemIndex("text,html,trans,listing"_t, CliText(options.form), ',');
  return AcumKeep(mark, StructReport(kStructReportAllFiles, static_cast<StructReportForm>(form),
                                     CliText(CliPathPartsOf(options.path).withoutExtension)));
}

// The screen's parameters loaded from the set's parameter file, reported; with the html form every
// line end outside quotes gets "<br>" in front, as the designer shows it in the browser.
TextRef ScreenReportOf(const ReportOptions& options) {
  const uint16_t mark = AcumMark();
  const std::string set = CliScreenSetName(options.path);
  const TextRef file = ScreenFile(CliText(set), filetype::kScreenParams);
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

// The files a report reads: the dictionary file and its REL.DAT, or the set's parameter file.
std::vector<std::string> ReportInputs(const ReportOptions& options) {
  PoolScope scope;
  if (!options.structure)
    return {std::string(ScreenFile(CliText(CliScreenSetName(options.path)), filetype::kScreenParams).view())};
  const CliPathParts parts = CliPathPartsOf(options.path);
  const std::string relations = parts.name.substr(0, DictPrefixLength(parts.name)) + "REL.DAT";
  return {CliRuntimeName(options.path), parts.folder + "\\" + relations};
}

int Report(const ReportOptions& options, int argc, char** argv) {
  CliRuntime runtime(argc, argv);
  if (runtime.failed()) return kExitFailed;
  int status = kExitOk;
  {
    PoolScope scope;
    const ResultCode overInput = CliOutputNotInput(options.out, ReportInputs(options));
    TextRef report = overInput          ? TextRef::Fail(overInput)
                     : options.structure ? StructureReport(options)
                                         : ScreenReportOf(options);
    if (report.ok() && report.empty()) report = TextRef::Fail(rc::kFileOutBound);
    const ResultCode code = CliWriteResult(report, options.out);
    if (code) status = CliFailure(code);
  }
  return runtime.Finish(status);
}

CLI::Option* OutputOption(CLI::App* command, ReportOptions& options) {
  CliForceFlagAdd(command, "OUT");
  return command->add_option("-o", options.out, "replace OUT with the report instead of writing it to standard output")
      ->type_name("OUT")
      ->check(CliNameCheck());
}

}  // namespace

CliCommand ReportCommandAdd(CLI::App& program) {
  auto options = std::make_shared<ReportOptions>();
  CLI::App* report = program.add_subcommand("report", "report a dictionary's structure or a screen's parameters");
  report->require_subcommand(1, 1);
  report->footer(
      "The report goes to standard output, or replaces OUT. Exit status: 0 written, 1 failure (its\n"
      "error text on standard error; an empty report is FILEOUTBOUND), 2 usage error.");

  CLI::App* structure = report->add_subcommand("structure", "report every data file of a dictionary");
  structure->add_option("DICTFILE", options->path, "the dictionary file")->required()->check(CliNameCheck());
  structure->add_option("--form", options->form, "text, html, trans or listing (default text)")
      ->type_name("FORM")
      ->check(CLI::IsMember({"text", "html", "trans", "listing"}));
  structure->add_flag("--types", options->types, "the listing shows each field's type");
  OutputOption(structure, *options);
  structure->footer(
      "Loads the dictionary DICTFILE (its prefix is what stands before DICC.DAT in the file's name;\n"
      "REL.DAT is read from the same folder) and reports every data file:\n"
      "  text     three columns of numbered fields and lengths   html   the same as an HTML table\n"
      "  trans    one assignment line per file                   listing  the listing saved for compare\n"
      "Exit status: 0 written, 1 failure (an empty report is FILEOUTBOUND), 2 usage error.");
  structure->callback([options] { options->structure = true; });

  CLI::App* screen = report->add_subcommand("screen", "report the parameters of one screen of a screen set");
  screen->add_option("SETNAME", options->path, "the screen set (SETNAME.PPN)")->required()->check(CliNameCheck());
  screen->add_option("--screen", options->screen, "the screen number")
      ->type_name("N")
      ->required()
      ->check(CLI::Range(1, static_cast<int>(kMaxScreens)));
  screen->add_option("--form", options->form, "text or html (default text)")
      ->type_name("FORM")
      ->check(CLI::IsMember({"text", "html"}));
  OutputOption(screen, *options);
  screen->footer(
      "Reports the parameters of screen N of the set SETNAME (SETNAME.PPN), known parameters first,\n"
      "then the unknown ones marked (*); html ends each line with <br>.\n"
      "Exit status: 0 written, 1 failure (an empty report is FILEOUTBOUND), 2 usage error.");

  return {report, [options](int argc, char** argv) { return Report(*options, argc, argv); }};
}

// cmd_scan.cpp - "kestrion-cli scan": an HTML page scanned into a text file under scan parameters.
//
// The parameters typed after the output are added to the command-line text, where the scanner
// reads them, as typed and separated by blanks; a definition file adds its lines to them.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli_options.h"
#include "cli_session.h"
#include "commands.h"
#include "html/html_scan.h"
#include "html/html_scanner.h"
#include "kernel/command_line.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

struct ScanOptions {
  std::string definition;  // as given; empty: no definition file
  std::string input;
  std::string output;
  std::vector<std::string> parameters;
};

// A parameter the scanner does not read is kept (the list stays open, as the scanner's is), but a
// misspelled name would silently select nothing: it is named on standard error.
void UnknownParametersWarn(const std::vector<std::string>& parameters) {
  for (const std::string& parameter : parameters) {
    const std::string name = parameter.substr(0, parameter.find_first_of("=:"));
    if (!HtmlParamNameKnown(name))
      std::fprintf(stderr, "kestrion-cli scan: warning: the scanner reads no parameter named %s\n", name.c_str());
  }
}

// Appends each parameter to the command-line text behind a blank.
ResultCode ParametersAdd(const std::vector<std::string>& parameters) {
  for (const std::string& parameter : parameters) {
    PoolScope scope;
    const TextRef joined = StrJoin(CommandLine(), " "_t, CliText(parameter));
    if (joined.failed()) return joined.code();
    if (ResultCode failed = EnvSet(env::kAppGroup, env::kCommandLine, joined)) return failed;
  }
  return rc::kOk;
}

// The failure's error text, after a line of its own for the failures whose text says little.
int ScanFailure(ResultCode code, const ScanOptions& options) {
  if (code == rc::kScanInputNotOpened)
    std::fprintf(stderr, "kestrion-cli scan: the page %s cannot be opened\n", options.input.c_str());
  else if (code == rc::kScanOutputNotOpened)
    std::fprintf(stderr, "kestrion-cli scan: the output %s cannot be created\n", options.output.c_str());
  else if (code == kNone)
    std::fprintf(stderr, "kestrion-cli scan: the output %s could not be written in full\n", options.output.c_str());
  return CliFailure(code);
}

int Scan(const ScanOptions& options, char** argv) {
  // The runtime's command line is the program and the subcommand; the parameters follow it.
  CliRuntime runtime(1, argv);
  if (runtime.failed()) return kExitFailed;
  int status = kExitOk;
  {
    PoolScope scope;
    UnknownParametersWarn(options.parameters);
    ResultCode code = ParametersAdd(options.parameters);
    const std::string definition = CliRuntimeName(options.definition), input = CliRuntimeName(options.input),
                      output = CliRuntimeName(options.output);
    if (!code) code = HtmlScan(CliText(definition), CliText(input), CliText(output));
    if (code) status = ScanFailure(code, options);
  }
  return runtime.Finish(status);
}

}  // namespace

CliCommand ScanCommandAdd(CLI::App& program) {
  auto options = std::make_shared<ScanOptions>();
  CLI::App* scan = program.add_subcommand("scan", "write the selected texts and tag parameters of an HTML page to a file");
  scan->add_option("--def", options->definition, "a definition file: one scan parameter per line")
      ->type_name("DEFFILE")
      ->check(CliNameCheck());
  scan->add_option("INPUT", options->input, "the HTML page")->required()->check(CliNameCheck());
  scan->add_option("OUTPUT", options->output, "the file written (replaced only when the scan succeeds)")
      ->required()
      ->check(CliNameCheck());
  scan->add_option("PARAM", options->parameters, "a scan parameter NAME=value or NAME:value")->check(CliTextCheck());
  scan->footer(
      "Scans the HTML page INPUT and writes the selected texts and tag parameters to OUTPUT, one\n"
      "item per separator, each behind its prefix. Each PARAM is a scan parameter NAME=value or\n"
      "NAME:value, such as \"SELECT_TAGS='td,a'\" or OUTTAGTEXT=yes; a value keeps its lower case\n"
      "and may hold blanks, ':', '&' or '/' only when quoted.\n"
      "Exit status: 0 scanned, 1 failure (its error text on standard error), 2 usage error.");
  return {scan, [options](int, char** argv) { return Scan(*options, argv); }};
}

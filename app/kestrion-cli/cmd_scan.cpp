// cmd_scan.cpp - "kestrion-cli scan": an HTML page scanned into a text file under scan parameters.
//
// The parameters typed after the output are added to the command-line text, where the scanner
// reads them, as typed and separated by blanks; a definition file adds its lines to them.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli_session.h"
#include "commands.h"
#include "html/html_scan.h"
#include "kernel/command_line.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

struct ScanOptions {
  std::string definition;  // runtime paths; empty: no definition file
  std::string input;
  std::string output;
  std::vector<std::string> parameters;
};

bool UsageError(const char* message, const char* what = "") {
  std::fprintf(stderr, "kestrion-cli scan: %s%s\n", message, what);
  return false;
}

// Reads the arguments after "scan"; false on a usage error (already reported).
bool ParseOptions(int argc, char** argv, ScanOptions& options) {
  int i = 1;
  if (i < argc && std::strcmp(argv[i], "--def") == 0) {
    if (i + 1 >= argc || argv[i + 1][0] == '\0') return UsageError("--def needs a definition file");
    options.definition = CliRuntimePath(argv[i + 1]);
    i += 2;
  }
  if (i < argc && argv[i][0] == '-' && argv[i][1] == '-') return UsageError("unknown option: ", argv[i]);
  if (argc - i < 2) return UsageError("give the INPUT page and the OUTPUT file");
  options.input = CliRuntimePath(argv[i++]);
  options.output = CliRuntimePath(argv[i++]);
  for (; i < argc; ++i) options.parameters.emplace_back(argv[i]);
  for (const std::string* path : {&options.definition, &options.input, &options.output})
    if (path->size() > kMaxTextLength) return UsageError("a path is longer than 65535 bytes");
  for (const std::string& parameter : options.parameters)
    if (parameter.size() > kMaxTextLength) return UsageError("a parameter is longer than 65535 bytes");
  return true;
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

}  // namespace

void ScanUsage(std::FILE* out) {
  std::fputs(
      "usage: kestrion-cli scan [--def DEFFILE] INPUT OUTPUT [PARAM...]\n"
      "\n"
      "Scans the HTML page INPUT and writes the selected texts and tag parameters to OUTPUT, one\n"
      "item per separator, each behind its prefix. Each PARAM is a scan parameter NAME=value or\n"
      "NAME:value, such as \"SELECT_TAGS='td,a'\" or OUTTAGTEXT=yes; a value keeps its lower case\n"
      "and may hold blanks, ':', '&' or '/' only when quoted. DEFFILE holds one parameter per line.\n"
      "\n"
      "Exit status: 0 scanned, 1 failure (its error text on standard error), 2 usage error.\n",
      out);
}

int ScanCommand(int argc, char** argv) {
  ScanOptions options;
  if (!ParseOptions(argc, argv, options)) {
    ScanUsage(stderr);
    return kExitUsage;
  }
  // The runtime's command line is the program and the subcommand; the parameters follow it.
  CliRuntime runtime(1, argv);
  if (runtime.failed()) return kExitFailed;
  int status = kExitOk;
  {
    PoolScope scope;
    ResultCode code = ParametersAdd(options.parameters);
    if (!code) code = HtmlScan(CliText(options.definition), CliText(options.input), CliText(options.output));
    if (code) status = ScanFailure(code, options);
  }
  return runtime.Finish(status);
}

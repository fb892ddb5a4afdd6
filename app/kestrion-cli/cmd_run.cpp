// cmd_run.cpp - "kestrion-cli run": a procedure file run as EXEC$ runs it, its last value printed.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "cli_options.h"
#include "cli_session.h"
#include "cli_value.h"
#include "commands.h"
#include "expr/procedure.h"
#include "kernel/error_detail.h"
#include "kernel/pool.h"

namespace {

// Resolves a procedure file's path, starts a runtime and prints the value the procedure yields.
// The path is settled before the runtime is built, so a name that cannot be used costs no
// start-up. Failures of the procedure itself are turned into the exit status by way of
// CliPrintResult.
struct RunOptions {
  bool typed = false;
  std::string file;  // as given
  std::string commandLine;
};

int Run(const RunOptions& options, bool commandLineGiven, int argc, char** argv) {
  // The file as the shell names it: relative to the working folder, not to the application folder.
  std::error_code failed;
  // Started in C:\work, the name demo.prx becomes C:\work\demo.prx. The error code form does not
  // throw on a system error; the name is then used as typed.
  const std::filesystem::path absolute = std::filesystem::absolute(options.file, failed);
  const std::string path = CliRuntimeName(failed ? options.file : absolute.string());
  // The limit applies to the converted absolute path, so a short name in a deep folder can still
  // be refused.
  if (path.empty() || path.size() > kMaxTextLength) {
    std::fprintf(stderr, "kestrion-cli run: the path of %s cannot be held as a runtime name\n", options.file.c_str());
    return kExitFailed;
  }
  // A null pointer means no --cmdline was typed, and the runtime falls back on argc and argv.
  CliRuntime runtime(argc, argv, commandLineGiven ? &options.commandLine : nullptr);
  if (runtime.failed()) return kExitFailed;
  int status = kExitOk;
  {
    PoolScope scope;
    ErrorDetailClear();
    if (!CliPrintResult(ProcedureRun(ProcedurePath(CliText(path))), options.typed)) status = kExitFailed;
  }
  // The pool scope is closed and the output finished before the runtime ends.
  return runtime.Finish(CliOutputFinish(status));
}

}  // namespace

CliCommand RunCommandAdd(CLI::App& program) {
  // The handler shares this record, which the parser fills after this function has returned.
  auto options = std::make_shared<RunOptions>();
  CLI::App* run = program.add_subcommand("run", "run a procedure file and print the value of its last statement");
  CliTypedFlagAdd(run, options->typed);
  CLI::Option* commandLine = run->add_option("--cmdline", options->commandLine, "the command line the runtime keeps, read by its options such as DATABASE (default: the program, run and its arguments)")
                                 ->type_name("TEXT")
                                 ->transform(CliCommandLineCheck());
  run->add_option("FILE", options->file, "the procedure file (FILE.PRX)")->required()->check(CliNameCheck());
  run->footer(
      "Runs the procedure file (its lines joined with ';' and evaluated as one expression, as\n"
      "EXEC$ runs it) and prints the value of its last statement as eval does.\n"
      "Exit status: 0 evaluated, 1 the procedure failed, 2 usage error.");
  return {run, [options, commandLine](int argc, char** argv) { return Run(*options, commandLine->count() > 0, argc, argv); }};
}

// cmd_run.cpp - "kestrion-cli run": a procedure file run as EXEC$ runs it, its last value printed.
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "cli_session.h"
#include "cli_value.h"
#include "commands.h"
#include "expr/procedure.h"
#include "kernel/error_detail.h"
#include "kernel/pool.h"

void RunUsage(std::FILE* out) {
  std::fputs(
      "usage: kestrion-cli run [--typed] FILE.PRX\n"
      "\n"
      "Runs the procedure file (its lines joined with ';' and evaluated as one expression, as\n"
      "EXEC$ runs it) and prints the value of its last statement as eval does.\n"
      "\n"
      "  --typed  print N:<number>, T:<text> or E:<code> instead\n"
      "\n"
      "Exit status: 0 evaluated, 1 the procedure failed, 2 usage error.\n",
      out);
}

int RunCommand(int argc, char** argv) {
  bool typed = false;
  int i = 1;
  if (i < argc && std::strcmp(argv[i], "--typed") == 0) {
    typed = true;
    ++i;
  }
  if (argc - i != 1 || std::strncmp(argv[i], "--", 2) == 0) {
    std::fputs(argc - i == 0 ? "kestrion-cli run: no procedure file given\n" : "kestrion-cli run: one procedure file expected\n",
               stderr);
    RunUsage(stderr);
    return kExitUsage;
  }
  // The file as the shell names it: relative to the working folder, not to the application folder.
  std::error_code failed;
  const std::filesystem::path absolute = std::filesystem::absolute(argv[i], failed);
  const std::string path = CliRuntimePath(failed ? argv[i] : absolute.c_str());
  if (path.size() > kMaxTextLength) {
    std::fputs("kestrion-cli run: the file name is longer than 65535 bytes\n", stderr);
    return kExitUsage;
  }
  CliRuntime runtime(argc, argv);
  if (runtime.failed()) return kExitFailed;
  int status = kExitOk;
  {
    PoolScope scope;
    ErrorDetailClear();
    const uint16_t result = ProcedureRun(ProcedurePath(CliText(path)));
    if (result <= 1) {
      CliPrintValue(result, typed);
    } else {
      CliPrintFailure(result, typed);
      status = kExitFailed;
    }
  }
  std::fflush(stdout);
  return runtime.Finish(status);
}

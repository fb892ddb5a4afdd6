// main.cpp - kestrion-cli: the runtime without windows, driven from the command line.
//
// Each subcommand lives in its own file (cmd_<name>.cpp), declares its options on the one parser
// (CLI11) and is listed below; its --help is generated from those declarations.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli_options.h"
#include "commands.h"
#include "data/postgres/pg_connection.h"
#include "data/sql_connection.h"

namespace {

// A usage error: what was wrong, then the help of the command it was found in.
std::string UsageFailure(const CLI::App* app, const CLI::Error& e) {
  return "kestrion-cli: " + std::string(e.what()) + "\n\n" + app->help();
}

}  // namespace

int main(int argc, char** argv) {
  // HOST selects a PostgreSQL server (the password from PASSW, or libpq's own sources).
  SqlServerBackendInstall(PgOpen);
  CLI::App program("Runs the Kestrion runtime without windows.", "kestrion-cli");
  program.require_subcommand(1, 1);
  program.failure_message(UsageFailure);
  program.footer(
      "Options go anywhere before '--'; after it everything is an argument. Texts are Windows-1252\n"
      "bytes in and out. Exit status: 0 ok, 1 a failure (its text on standard error), 2 a usage error.\n"
      "'kestrion-cli COMMAND --help' describes a command.");
  const std::vector<CliCommand> commands = {EvalCommandAdd(program), RunCommandAdd(program), ReportCommandAdd(program),
                                            CompareCommandAdd(program), ScanCommandAdd(program),
                                            ImportCommandAdd(program), CheckCommandAdd(program), DataCommandAdd(program),
                                            PrintCommandAdd(program)};
  const auto known = [&commands](const char* name) {
    return std::any_of(commands.begin(), commands.end(), [name](const CliCommand& c) { return c.app->get_name() == name; });
  };
  if (argc > 1 && argv[1][0] != '-' && !known(argv[1])) {
    std::fprintf(stderr, "kestrion-cli: unknown command '%s'\n\n%s", argv[1], program.help().c_str());
    return kExitUsage;
  }
  try {
    program.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return program.exit(e) == 0 ? kExitOk : kExitUsage;
  }
  for (const CliCommand& command : commands)
    if (command.app->parsed()) return command.run(argc - 1, argv + 1);
  return kExitUsage;
}

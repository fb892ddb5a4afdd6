// cli_options.h - how every subcommand declares its options and arguments (CLI11), and the checks
// they share: names the runtime can hold, texts that fit a runtime text.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <string>

// A subcommand: declared on the program's parser, run once the command line has parsed.
struct CliCommand {
  CLI::App* app = nullptr;
  // Runs the subcommand with the program's arguments after its name (kept as the runtime's
  // command line); answers the exit status.
  std::function<int(int argc, char** argv)> run;
};

// Names of files and folders: UTF-8 from the system (other bytes are refused, shown escaped), held
// by the runtime's code page without loss (a character Windows-1252 has no byte for is refused,
// never narrowed into another name) and no longer than a text.
const CLI::Validator& CliNameCheck();
// The --cmdline texts, whose option values (DATABASE, USER...) name files and logins: UTF-8 from the
// system, converted to Windows-1252 without loss or refused (bytes that are not UTF-8 are shown).
const CLI::Validator& CliCommandLineCheck();
// Texts handed to the runtime as they are (expressions, parameters): no longer than a text.
const CLI::Validator& CliTextCheck();

// The --typed flag of the subcommands that print values (eval, run).
void CliTypedFlagAdd(CLI::App* command, bool& typed);

// The --force flag of the subcommands that replace files: a read-only `what` that the user owns is
// replaced all the same, keeping its permissions (another user's stays refused).
void CliForceFlagAdd(CLI::App* command, const std::string& what);

// The runtime form of a name that passed CliNameCheck (empty stays empty).
std::string CliRuntimeName(const std::string& nativeName);

CliCommand EvalCommandAdd(CLI::App& program);
CliCommand RunCommandAdd(CLI::App& program);
CliCommand ReportCommandAdd(CLI::App& program);
CliCommand CompareCommandAdd(CLI::App& program);
CliCommand ScanCommandAdd(CLI::App& program);
CliCommand ImportCommandAdd(CLI::App& program);
CliCommand CheckCommandAdd(CLI::App& program);
CliCommand DataCommandAdd(CLI::App& program);
CliCommand PrintCommandAdd(CLI::App& program);

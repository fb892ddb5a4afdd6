// main.cpp - kestrion-cli: the runtime without windows, driven from the command line.
//
// Each subcommand lives in its own file (cmd_<name>.cpp) and is listed in the table below.
#include <cstdio>
#include <cstring>

#include "commands.h"

namespace {

struct Command {
  const char* name;
  int (*run)(int argc, char** argv);  // argv[0] is the subcommand's name
  void (*usage)(std::FILE* out);
  const char* summary;
};

constexpr Command kCommands[] = {
    {"eval", EvalCommand, EvalUsage, "evaluate expressions in one runtime and print their values"},
    {"run", RunCommand, RunUsage, "run a procedure file and print the value of its last statement"},
    {"report", ReportCommand, ReportUsage, "report a dictionary's structure or a screen's parameters"},
    {"compare", CompareCommand, CompareUsage, "list the differences between a saved report listing and a new one"},
    {"scan", ScanCommand, ScanUsage, "write the selected texts and tag parameters of an HTML page to a file"},
};

void Usage(std::FILE* out) {
  std::fputs("usage: kestrion-cli COMMAND [OPTIONS] ARGS...\n\ncommands:\n", out);
  for (const Command& c : kCommands) std::fprintf(out, "  %-8s %s\n", c.name, c.summary);
  std::fputs("\n'kestrion-cli COMMAND --help' describes a command.\n", out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    Usage(stderr);
    return kExitUsage;
  }
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    Usage(stdout);
    return kExitOk;
  }
  for (const Command& c : kCommands) {
    if (std::strcmp(argv[1], c.name) != 0) continue;
    if (argc > 2 && (std::strcmp(argv[2], "--help") == 0 || std::strcmp(argv[2], "-h") == 0)) {
      c.usage(stdout);
      return kExitOk;
    }
    return c.run(argc - 1, argv + 1);
  }
  std::fprintf(stderr, "kestrion-cli: unknown command '%s'\n\n", argv[1]);
  Usage(stderr);
  return kExitUsage;
}

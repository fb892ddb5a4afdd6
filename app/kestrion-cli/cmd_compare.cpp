// cmd_compare.cpp - "kestrion-cli compare": the differences between a saved report listing and a
// new one, as the designer's "Compare to Saved" lists them.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cli_session.h"
#include "commands.h"
#include "kernel/pool.h"
#include "kernel/whole_files.h"
#include "reports/report_compare.h"

namespace {

struct CompareOptions {
  std::string saved;  // runtime paths
  std::string fresh;
  uint16_t keyWidth = kCompareKeyBeforeEquals;
  std::string out;  // empty for standard output
};

bool UsageError(const char* message, const char* what = "") {
  std::fprintf(stderr, "kestrion-cli compare: %s%s\n", message, what);
  return false;
}

// Reads the arguments after "compare"; false on a usage error (already reported).
bool ParseOptions(int argc, char** argv, CompareOptions& options) {
  int files = 0;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(arg, "--key-width") == 0 && hasValue) {
      char* end = nullptr;
      errno = 0;
      const long width = std::strtol(argv[++i], &end, 10);
      if (errno || *end || end == argv[i] || width < 0 || width >= kCompareKeyBeforeEquals)
        return UsageError("--key-width takes a number of characters from 0 to 65534");
      options.keyWidth = static_cast<uint16_t>(width);
    } else if (std::strcmp(arg, "-o") == 0 && hasValue) {
      options.out = CliRuntimePath(argv[++i]);
    } else if (arg[0] == '-' && arg[1] != '\0') {
      return UsageError("unknown option or missing value: ", arg);
    } else if (files < 2) {
      (files++ == 0 ? options.saved : options.fresh) = CliRuntimePath(arg);
    } else {
      return UsageError("more than two files given: ", arg);
    }
  }
  if (files < 2) return UsageError("give the SAVED listing and the NEW one");
  for (const std::string* path : {&options.saved, &options.fresh, &options.out})
    if (path->size() > kMaxTextLength) return UsageError("a path is longer than 65535 bytes");
  return true;
}

}  // namespace

void CompareUsage(std::FILE* out) {
  std::fputs(
      "usage: kestrion-cli compare SAVED NEW [--key-width N] [-o OUT]\n"
      "\n"
      "Compares the report listing NEW with the listing SAVED line by line. A line of NEW pairs with\n"
      "the first waiting line of SAVED that has the same key: its first N characters, or without\n"
      "--key-width the text before its first '='. Each difference is three lines: a marker ('.' for\n"
      "each character the two lines share, then '#'), the saved line and the new line; an added line\n"
      "has an empty saved line, a removed one an empty new line.\n"
      "\n"
      "The differences go to standard output, or replace OUT. Exit status: 0 compared (with or\n"
      "without differences), 1 failure (its error text on standard error), 2 usage error.\n",
      out);
}

int CompareCommand(int argc, char** argv) {
  CompareOptions options;
  if (!ParseOptions(argc, argv, options)) {
    CompareUsage(stderr);
    return kExitUsage;
  }
  CliRuntime runtime(argc, argv);
  if (runtime.failed()) return kExitFailed;
  int status = kExitOk;
  {
    PoolScope scope;
    const TextRef differences = ReportCompare(CliText(options.saved), CliText(options.fresh), options.keyWidth);
    ResultCode code = differences.failed() ? differences.code() : CliCopyResult(differences, options.out);
    if (differences.ok()) (void)FileDelete(differences);  // a leftover file does not change the answer
    if (code) status = CliFailure(code);
  }
  return runtime.Finish(status);
}

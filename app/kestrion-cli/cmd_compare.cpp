// cmd_compare.cpp - "kestrion-cli compare": the differences between a saved report listing and a
// new one, as the designer's "Compare to Saved" lists them.
#include <memory>
#include <string>

#include "cli_options.h"
#include "cli_session.h"
#include "commands.h"
#include "kernel/pool.h"
#include "kernel/whole_files.h"
#include "reports/report_compare.h"

namespace {

struct CompareOptions {
  std::string saved;  // as given
  std::string fresh;
  uint16_t keyWidth = kCompareKeyBeforeEquals;
  std::string out;  // empty for standard output
};

int Compare(const CompareOptions& options, int argc, char** argv) {
  CliRuntime runtime(argc, argv);
  if (runtime.failed()) return kExitFailed;
  int status = kExitOk;
  {
    PoolScope scope;
    const std::string saved = CliRuntimeName(options.saved), fresh = CliRuntimeName(options.fresh);
    // A missing saved listing is a failure here, as a missing new one is: no listing is all added.
    ResultCode code = CliOutputNotInput(options.out, {saved, fresh});
    if (!code) code = CliInputPresent(saved);
    if (!code) {
      const TextRef differences = ReportCompare(CliText(saved), CliText(fresh), options.keyWidth);
      code = differences.failed() ? differences.code() : CliCopyResult(differences, options.out);
      if (differences.ok()) (void)FileDelete(differences);  // a leftover file does not change the answer
    }
    if (code) status = CliFailure(code);
  }
  return runtime.Finish(status);
}

}  // namespace

CliCommand CompareCommandAdd(CLI::App& program) {
  auto options = std::make_shared<CompareOptions>();
  CLI::App* compare = program.add_subcommand("compare", "list the differences between a saved report listing and a new one");
  compare->add_option("SAVED", options->saved, "the saved listing")->required()->check(CliNameCheck());
  compare->add_option("NEW", options->fresh, "the new listing")->required()->check(CliNameCheck());
  compare->add_option("--key-width", options->keyWidth, "the key is the first N characters of a line")
      ->type_name("N")
      ->check(CLI::Range(0, kCompareKeyBeforeEquals - 1));
  compare->add_option("-o", options->out, "replace OUT with the differences instead of writing them to standard output")
      ->type_name("OUT")
      ->check(CliNameCheck());
  CliForceFlagAdd(compare, "OUT");
  compare->footer(
      "Compares the report listing NEW with the listing SAVED line by line. A line of NEW pairs with\n"
      "the first waiting line of SAVED that has the same key: its first N characters, or without\n"
      "--key-width the text before its first '='. Each difference is three lines: a marker ('.' for\n"
      "each character the two lines share, then '#'), the saved line and the new line; an added line\n"
      "has an empty saved line, a removed one an empty new line.\n"
      "Exit status: 0 compared (with or without differences), 1 failure (its error text on standard\n"
      "error), 2 usage error.");
  return {compare, [options](int argc, char** argv) { return Compare(*options, argc, argv); }};
}

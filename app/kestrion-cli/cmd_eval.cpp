// cmd_eval.cpp - "kestrion-cli eval": expressions evaluated in order in one runtime.
//
// Texts pass through as bytes: arguments and output are Windows-1252, unchanged.
#include <memory>
#include <string>
#include <vector>

#include "cli_options.h"
#include "cli_session.h"
#include "cli_value.h"
#include "commands.h"
#include "expr/expr.h"
#include "expr/sys_vars.h"
#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/scaled.h"
#include "kernel/value_arrays.h"

namespace {

// Registers a subcommand whose handler builds a runtime, applies the options to it and prints the
// value of each expression. The option parser fills one shared record; Evaluate reads it later,
// together with flags telling which options were really typed. Language and precision are set
// before the loop, so the first expression already sees them. A setting that fails ends the run
// before anything is evaluated, while an expression that fails only marks the exit status.
struct EvalOptions {
  bool typed = false;
  std::string language = "ES";
  int16_t precision = 0;
  std::string commandLine;
  std::vector<std::string> expressions;
};

// The longest expression the evaluator takes: a text, with the room its preparation needs.
constexpr size_t kMaxExpressionLength = kMaxTextLength;

// The length is held in 16 bits, so 65537 bytes would wrap to 1. Callers must pass bounded
// strings; for expressions the check on EXPR sees to that during parsing.
TextRef AsText(const std::string& s) { return TextRef(s.data(), static_cast<uint16_t>(s.size())); }

// The command line the runtime keeps when none is given: the program, "eval" and the options. The
// expressions are evaluated, not kept: the environment table's one block could not hold them too.
std::string KeptCommandLine(const EvalOptions& options, bool languageGiven, bool precisionGiven) {
  // Only options really typed are added: --typed with --precis 2 gives "kestrion-cli eval --typed
  // --precis 2", without --lang although the language is ES.
  std::string line = "kestrion-cli eval";
  if (options.typed) line += " --typed";
  if (languageGiven) line += " --lang " + options.language;
  if (precisionGiven) line += " --precis " + std::to_string(options.precision);
  return line;
}

int Evaluate(const EvalOptions& options, bool languageGiven, bool precisionGiven, bool commandLineGiven, int argc,
             char** argv) {
  // The runtime gets this string's address. Declared first, the string is destroyed after the
  // runtime.
  const std::string kept = commandLineGiven ? options.commandLine : KeptCommandLine(options, languageGiven, precisionGiven);
  CliRuntime runtime(argc, argv, &kept);
  if (runtime.failed()) return kExitFailed;
  // The language is set on every run, as ES when none was typed; the precision below is left alone
  // unless it was given.
  if (ResultCode failed = EnvSet(env::kAppGroup, env::kLangModule, AsText(options.language)))
    return runtime.Finish(CliFailure(failed));
  if (precisionGiven) {
    if (ResultCode failed = IntVarSet(sysvar::kPrecis, options.precision)) return runtime.Finish(CliFailure(failed));
  }
  int status = kExitOk;
  for (const std::string& expression : options.expressions) {
    PoolScope scope;
    // Cleared for each expression, so that the detail of an earlier failure is not carried into
    // the next one.
    ErrorDetailClear();
    // The status never goes back to success: if the second of three expressions fails, the third
    // is still printed and the exit status is 1.
    if (!CliPrintResult(ExprEvaluate(AsText(expression)), options.typed)) status = kExitFailed;
  }
  return runtime.Finish(CliOutputFinish(status));
}

}  // namespace

CliCommand EvalCommandAdd(CLI::App& program) {
  // The parser keeps references to these fields and writes them after this function has returned.
  // The handler's copy of the pointer keeps the record alive until then.
  auto options = std::make_shared<EvalOptions>();
  CLI::App* eval = program.add_subcommand("eval", "evaluate expressions in one runtime and print their values");
  CliTypedFlagAdd(eval, options->typed);
  CLI::Option* language = eval->add_option("--lang", options->language, "language code of the runtime (default ES)")
      ->type_name("CODE")
      ->check(CliTextCheck());
  CLI::Option* precision = eval->add_option("--precis", options->precision, "decimals of every number (_PRECIS), set before the first EXPR")
                               ->type_name("N")
                               ->check(CLI::Range(0, kMaxPrecision));
  CLI::Option* commandLine = eval->add_option("--cmdline", options->commandLine, "the command line the runtime keeps, read by its options (default: the program, eval and the options)")
                                 ->type_name("TEXT")
                                 ->transform(CliCommandLineCheck());
  eval->add_option("EXPR", options->expressions, "an expression of at most " + std::to_string(kMaxExpressionLength) + " bytes")
      ->required()
      ->check(CLI::Validator(
          [](std::string& e) {
            // The parser applies this to each EXPR on its own; an empty string means the value is
            // accepted.
            return e.size() > kMaxExpressionLength
                       ? "an expression is longer than " + std::to_string(kMaxExpressionLength) + " bytes"
                       : std::string();
          },
          std::string(), "EXPRESSION"));
  eval->footer(
      "Evaluates each EXPR in order in one runtime (variables persist from one to the next) and\n"
      "prints one line per EXPR: a number in plain decimal form, or a text as its bytes.\n"
      "A failure prints its error text on standard error and the remaining EXPRs still run.\n"
      "Exit status: 0 all evaluated, 1 some EXPR failed, 2 usage error.");
  return {eval, [options, language, precision, commandLine](int argc, char** argv) {
            return Evaluate(*options, language->count() > 0, precision->count() > 0, commandLine->count() > 0, argc, argv);
          }};
}

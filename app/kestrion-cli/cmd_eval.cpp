// cmd_eval.cpp - "kestrion-cli eval": expressions evaluated in order in one runtime.
//
// Texts pass through as bytes: arguments and output are Windows-1252, unchanged.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

struct EvalOptions {
  bool typed = false;
  std::string language = "ES";
  bool precisionGiven = false;
  int16_t precision = 0;
  bool commandLineGiven = false;
  std::string commandLine;
  std::vector<std::string> expressions;
};

TextRef AsText(const std::string& s) { return TextRef(s.data(), static_cast<uint16_t>(s.size())); }

bool TooLong(const std::string& s) { return s.size() > kMaxTextLength; }

// Reads the options; false on a usage error (already reported).
bool ParseOptions(int argc, char** argv, EvalOptions& options) {
  int i = 1;
  auto value = [&](const char* option) -> const char* {
    if (i + 1 >= argc) {
      std::fprintf(stderr, "kestrion-cli eval: %s needs a value\n", option);
      return nullptr;
    }
    return argv[++i];
  };
  for (; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--") == 0) {
      ++i;
      break;
    }
    if (std::strncmp(arg, "--", 2) != 0) break;
    if (std::strcmp(arg, "--typed") == 0) {
      options.typed = true;
    } else if (std::strcmp(arg, "--lang") == 0) {
      const char* v = value(arg);
      if (!v) return false;
      options.language = v;
    } else if (std::strcmp(arg, "--precis") == 0) {
      const char* v = value(arg);
      if (!v) return false;
      char* end = nullptr;
      errno = 0;
      const long n = std::strtol(v, &end, 10);
      if (errno || end == v || *end || n < 0 || n > kMaxPrecision) {
        std::fprintf(stderr, "kestrion-cli eval: --precis takes a whole number from 0 to %d\n", kMaxPrecision);
        return false;
      }
      options.precisionGiven = true;
      options.precision = static_cast<int16_t>(n);
    } else if (std::strcmp(arg, "--cmdline") == 0) {
      const char* v = value(arg);
      if (!v) return false;
      options.commandLineGiven = true;
      options.commandLine = v;
    } else {
      std::fprintf(stderr, "kestrion-cli eval: unknown option '%s'\n", arg);
      return false;
    }
  }
  for (; i < argc; ++i) options.expressions.emplace_back(argv[i]);
  if (options.expressions.empty()) {
    std::fputs("kestrion-cli eval: no expression given\n", stderr);
    return false;
  }
  for (const std::string& e : options.expressions) {
    if (TooLong(e)) {
      std::fputs("kestrion-cli eval: an expression is longer than 65535 bytes\n", stderr);
      return false;
    }
  }
  if (TooLong(options.language) || TooLong(options.commandLine)) {
    std::fputs("kestrion-cli eval: an option value is longer than 65535 bytes\n", stderr);
    return false;
  }
  return true;
}

}  // namespace

void EvalUsage(std::FILE* out) {
  std::fputs(
      "usage: kestrion-cli eval [--typed] [--lang CODE] [--precis N] [--cmdline TEXT] EXPR...\n"
      "\n"
      "Evaluates each EXPR in order in one runtime (variables persist from one to the next) and\n"
      "prints one line per EXPR: a number in plain decimal form, or a text as its bytes.\n"
      "\n"
      "  --typed         print N:<number>, T:<text> or E:<code> instead\n"
      "  --lang CODE     language code of the runtime (default ES)\n"
      "  --precis N      decimals of every number (_PRECIS), set before the first EXPR\n"
      "  --cmdline TEXT  the command line the runtime keeps (read by its options)\n"
      "\n"
      "A failure prints its error text on standard error and the remaining EXPRs still run.\n"
      "Exit status: 0 all evaluated, 1 some EXPR failed, 2 usage error.\n",
      out);
}

int EvalCommand(int argc, char** argv) {
  EvalOptions options;
  if (!ParseOptions(argc, argv, options)) {
    EvalUsage(stderr);
    return kExitUsage;
  }
  CliRuntime runtime(argc, argv, options.commandLineGiven ? &options.commandLine : nullptr);
  if (runtime.failed()) return kExitFailed;
  if (ResultCode failed = EnvSet(env::kAppGroup, env::kLangModule, AsText(options.language)))
    return runtime.Finish(CliFailure(failed));
  if (options.precisionGiven) {
    if (ResultCode failed = IntVarSet(sysvar::kPrecis, options.precision)) return runtime.Finish(CliFailure(failed));
  }
  int status = kExitOk;
  for (const std::string& expression : options.expressions) {
    PoolScope scope;
    ErrorDetailClear();
    const uint16_t result = ExprEvaluate(AsText(expression));
    if (result <= 1) {
      CliPrintValue(result, options.typed);
      continue;
    }
    status = kExitFailed;
    CliPrintFailure(result, options.typed);
  }
  std::fflush(stdout);
  return runtime.Finish(status);
}

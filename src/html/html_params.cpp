// html_params.cpp - scan parameters read from the command-line text, the scan definition added to
// it, and the evaluations the scanner makes of parameter expressions.
#include "expr/expr.h"
#include "html/html_scan.h"
#include "html/html_scanner.h"
#include "kernel/command_line.h"
#include "kernel/env_table.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/scaled.h"
#include "kernel/text.h"

namespace {

// Looks parameters up in the command line and evaluates those that hold expressions, handing the
// values back as pool texts. HtmlDefinitionLoad extends that same command line from the line
// queue, so lookups made after it also see the definition.
constexpr int kNormalized = 3;
constexpr TextRef kLineEnd = "\r\n"_t;

// True when the two names are the same apart from the case of their letters.
bool SameName(TextRef name, TextRef known) {
  PoolScope scope;
  return StrCase(name, lettercase::kUpper).view() == known.view();
}

}  // namespace

// An empty value counts as absent and starts a second lookup in the other case, chosen by the
// first character: SEPARATOR is retried as separator, and separator as SEPARATOR.
TextRef HtmlParamPlain(TextRef name) {
  if (name.failed()) return TextRef::Fail(name.code());
  const uint16_t mark = AcumMark();
  TextRef value = StrParamText(CommandLine(), name, kNormalized);
  if (value.ok() && value.len == 0 && name.len > 0) {
    const TextRef otherCase = StrCase(name, static_cast<unsigned char>(name[0]) <= '`' ? lettercase::kLower : lettercase::kUpper);
    value = StrParamText(CommandLine(), otherCase, kNormalized);
  }
  return AcumKeep(mark, value);
}

TextRef HtmlExprValue(TextRef expression) {
  const uint16_t mark = AcumMark();
  const uint16_t result = ExprEvaluate(expression);
  if (result > 1) {
    AcumRelease(mark);
    return TextRef::Fail(result);
  }
  // Result 1 leaves a text on top of the pool, 0 a number that still has to be formatted.
  if (result == 1) return AcumKeep(mark, AcumTop());
  const TextRef number = NumText(NumFromValue(AcumTop()));
  return AcumKeep(mark, number.ok() && number.len == 0 ? "0"_t : number);
}

ResultCode HtmlExprRun(TextRef expression) {
  // Drops the value the expression leaves; only codes above 1 are failures.
  PoolScope scope;
  const uint16_t result = ExprEvaluate(expression);
  return result > 1 ? result : rc::kOk;
}

TextRef HtmlSeparatorValue(TextRef expression) {
  if (expression.failed()) return expression;
  return expression.len ? HtmlExprValue(expression) : AcumPush(kLineEnd);
}

TextRef HtmlParam(TextRef name) {
  const uint16_t mark = AcumMark();
  TextRef value = HtmlParamPlain(name);
  if (value.ok() && SameName(name, "SELECT_FORM"_t)) {
    // NONE gives an empty template and so no prefix, while a missing or empty value gets the
    // default form.
    if (value.view() == "NONE") value = ""_t;
    else if (value.len == 0) value = kHtmlDefaultForm;
  } else if (value.ok() && SameName(name, "SEPARATOR"_t)) {
    value = HtmlSeparatorValue(value);
  }
  return AcumKeep(mark, value);
}

ResultCode HtmlDefinitionLoad(int lines) {
  if (lines < 0) return static_cast<ResultCode>(ErrorNote(note::kFirst, ErrorModule::HtmlScan, rc::kFileIo, rc::kFileIo));
  ResultCode code = rc::kOk;
  // Lines come off the top of the queue, so A then B join command line X as X:B:A. A failed join
  // does not end the loop, so the remaining lines still leave the queue.
  for (int i = 0; i < lines; ++i) {
    PoolScope scope;
    // Both views point into the table: join them in the pool before it changes.
    const TextRef joined = StrJoin(CommandLine(), ":"_t, EnvTop(env::kLineQueue));
    code = CodeOrElse(code, CommandLineSet(joined));
    (void)EnvPop(env::kLineQueue);
  }
  if (code) return code;
  PoolScope scope;
  // Looked up only after the lines have joined, so the definition itself can supply SET$.
  const TextRef set = HtmlParamPlain("SET$"_t);
  if (set.failed()) return set.code();
  return set.len ? ExprStatus(set) : rc::kOk;
}

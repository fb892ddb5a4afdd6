// cmd_print.cpp - "kestrion-cli print": a document filled from the database once per main record
// that a key finds or a condition selects, written as PDF, text or HTML.
#include <cstdio>
#include <memory>
#include <string>

#include "cli_options.h"
#include "cli_paths.h"
#include "cli_session.h"
#include "commands.h"
#include "expr/expr.h"
#include "kernel/pool.h"
#include "print/print_run.h"

namespace {

// Builds a print request from the options and streams the finished document to a file or standard
// output. The handler first insists on a key or a condition, then Print starts the runtime, checks
// the output against the inputs and loads the dictionary. Only then is the output sink made, and
// PrintRun feeds it piece by piece through a callback. One result code runs through these steps
// and keeps the first failure.
struct PrintOptions {
  std::string document;  // DOC.PDC as given
  std::string dictionary;
  std::string commandLine;
  std::string key;
  std::string condition;
  std::string mainFile;
  std::string format = "pdf";
  int maxLine = 0;
  std::string out;
};

// The check on --format lets through only pdf, text and html, so the final return serves pdf
// alone. A new format needs both a line here and an entry in that check.
PrintFormat FormatOf(const std::string& name) {
  if (name == "text") return PrintFormat::kText;
  if (name == "html") return PrintFormat::kHtml;
  return PrintFormat::kPdf;
}

// Each value cut to its span, named on standard error.
void CutsShow(const PrintOptions& options, const PrintSummary& summary) {
  // Cuts are warnings: they leave the exit status as it is.
  for (const PrintCut& cut : summary.cuts)
    std::fprintf(stderr, "kestrion-cli: %s, row %zu, column %zu: the value of %s was cut to its span\n", options.document.c_str(), cut.row,
                 cut.column, cut.reference.c_str());
}

int Print(const PrintOptions& options, bool byKey, int argc, char** argv) {
  CliRuntime runtime(argc, argv, &options.commandLine);
  if (runtime.failed()) return kExitFailed;
  int status = kExitOk;
  {
    PoolScope scope;
    PrintRequest request;
    request.document = CliRuntimeName(options.document);
    request.mainFile = CliRuntimeName(options.mainFile);
    // One of the two texts below is empty; this field tells PrintRun which one counts.
    request.selection = byKey ? PrintSelection::kKey : PrintSelection::kCondition;
    request.key = options.key;
    request.condition = options.condition;
    request.format = FormatOf(options.format);
    // Stays 0 when --maxline is not given; a given value lies between 1 and 500 and fits 16 bits.
    request.maxLine = static_cast<uint16_t>(options.maxLine);
    // Must come before the sink is made, so that an OUT naming the document or the dictionary is
    // refused while both are still untouched.
    ResultCode failed = CliOutputNotInput(options.out, {request.document, CliRuntimeName(options.dictionary)});
    if (!failed) failed = CliDictionaryLoad(options.dictionary);
    if (!failed) {
      CliResultSink sink(options.out);
      PrintSummary summary;
      // Returning the sink's state after each write hands an output failure back to PrintRun as
      // the result of that piece.
      failed = PrintRun(request, [&sink](std::string_view bytes) -> ResultCode {
        sink.Write(bytes.data(), bytes.size());
        return sink.failed();
      }, summary);
      // The sink is told of a failed run before it is closed, so that Close can take it into
      // account.
      if (failed) sink.Fail(failed);
      const ResultCode closed = sink.Close();
      // A failure on closing counts only if the run itself succeeded; otherwise the earlier code,
      // nearer to the cause, is reported.
      if (!failed) failed = closed;
      CutsShow(options, summary);
    }
    if (failed) status = CliFailure(failed);
  }
  return runtime.Finish(CliOutputFinish(status));
}

}  // namespace

CliCommand PrintCommandAdd(CLI::App& program) {
  auto options = std::make_shared<PrintOptions>();
  CLI::App* print = program.add_subcommand("print", "print a document (PDC) filled from the database: PDF, text or HTML");
  print->add_option("DOC", options->document, "the document (DOC.PDC)")->required()->check(CliNameCheck());
  print->add_option("--dict", options->dictionary, "the dictionary file (XXDICC.DAT; REL.DAT beside it)")
      ->type_name("DICTFILE")
      ->required()
      ->check(CliNameCheck());
  print->add_option("--cmdline", options->commandLine, "the options naming the database, for example \"DATABASE=ventas.db\"")
      ->type_name("TEXT")
      ->required()
      ->transform(CliCommandLineCheck());
  CLI::Option* key = print->add_option("--key", options->key, "print the main record whose key 1 is TEXT")->type_name("TEXT")->check(CliTextCheck());
  CLI::Option* where = print->add_option("--where", options->condition, "print every main record, in key order, for which CONDITION holds")
                           ->type_name("CONDITION")
                           ->check(CliTextCheck());
  // With both options given, parsing ends in a usage error, so the handler has to deal only with
  // one or none.
  key->excludes(where);
  where->excludes(key);
  print->add_option("--file", options->mainFile, "the main file (default: the file of the document's first field)")->check(CliNameCheck());
  print->add_option("--format", options->format, "pdf, text or html (default pdf)")->type_name("FORMAT")->check(CLI::IsMember({"pdf", "text", "html"}));
  print->add_option("--maxline", options->maxLine, "rows on a page (default: what fits A4)")->type_name("N")->check(CLI::Range(1, 500));
  print->add_option("-o", options->out, "replace OUT with the documents instead of writing them to standard output")
      ->type_name("OUT")
      ->check(CliNameCheck());
  print->footer(
      "One document per main record: the one whose key is --key, or every one --where selects. Faults\n"
      "of the document (a field or file the dictionary lacks, a loop row no relation links to the main\n"
      "file, more than 99 rows) are named by row and column before anything is written; no record\n"
      "found writes nothing. Values cut to their spans are named on standard error.\n"
      "Exit status: 0 printed, 1 failure, 2 usage error.");
  // The choice goes by whether --key was typed, not by its text. The missing-option case returns
  // before a runtime is built.
  return {print, [options, key, where](int argc, char** argv) {
            if (key->count() == 0 && where->count() == 0) {
              std::fprintf(stderr, "kestrion-cli: print needs --key or --where\n");
              return kExitUsage;
            }
            return Print(*options, key->count() > 0, argc, argv);
          }};
}

// html_scan.cpp - HtmlScan: the scan definition added to the command-line text, the page and the
// output opened on file channels, the scan run, and the command-line text put back.
#include "html/html_scan.h"

#include "html/html_scanner.h"
#include "kernel/channels.h"
#include "kernel/command_line.h"
#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/file_lines.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

// Adds the definition file's lines to the command-line text.
ResultCode DefinitionAdd(TextRef definitionName) {
  if (definitionName.len == 0) return rc::kOk;
  const uint16_t lines = FileLinesQueue(definitionName);
  if (lines == 0) ErrorDetail(0, definitionName, true);
  return HtmlDefinitionLoad(lines ? lines : -1);
}

// Opens the page and the output, scans, and closes both.
ResultCode FilesScan(TextRef inputName, TextRef outputName) {
  const uint16_t input = ChanOpen(inputName, chanmode::kNoUpdate);
  if (input >= rc::kFirstError) return rc::kScanInputNotOpened;
  const uint16_t output = ChanOpen(outputName, chanmode::kCreate | chanmode::kNoUpdate);
  if (output >= rc::kFirstError) {
    (void)ChanClose(input);  // read only: closing loses nothing
    return rc::kScanOutputNotOpened;
  }
  const ResultCode code = HtmlScanRun(input, output);
  if (code >= rc::kFirstError && code != kNone) {
    ErrorDetail(0, inputName, true);
    ErrorNote(note::kFirst, ErrorModule::HtmlScan, code, 0);
  }
  (void)ChanClose(input);  // read only: closing loses nothing
  const ResultCode closed = ChanClose(output);
  return CodeOrElse(code, closed == kChanFailed ? rc::kOk : closed);
}

}  // namespace

ResultCode HtmlScan(TextRef definitionName, TextRef inputName, TextRef outputName) {
  for (TextRef name : {definitionName, inputName, outputName})
    if (name.failed()) return name.code();
  PoolScope scope;
  const TextRef kept = AcumPush(CommandLine());
  if (kept.failed()) return kept.code();
  ResultCode code = DefinitionAdd(definitionName);
  if (!code) code = FilesScan(inputName, outputName);
  // Put back byte for byte: the command-line text need not be in CommandLineSet's form.
  return CodeOrElse(code, EnvSet(env::kAppGroup, env::kCommandLine, kept));
}

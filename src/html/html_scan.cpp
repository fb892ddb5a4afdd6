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
#include "kernel/whole_files.h"
#include "os/file_identity.h"
#include "os/write_target.h"

namespace {

// Adds the definition file's lines to the command-line text.
ResultCode DefinitionAdd(TextRef definitionName) {
  if (definitionName.len == 0) return rc::kOk;
  const uint16_t lines = FileLinesQueue(definitionName);
  if (lines == 0) ErrorDetailPath(0, definitionName);
  return HtmlDefinitionLoad(lines ? lines : -1);
}

// Where the scan writes: a temporary file beside a regular output (or a new one), which takes the
// output's place only when the scan succeeded; a device or FIFO is written into as it is. Empty
// when the output cannot be written at all.
std::string ScanTarget(TextRef outputName, const OsWriteTarget& target) {
  std::string written;
  if (target.way == OsWriteTarget::Way::kInPlace) written.assign(outputName.view());
  if (target.way == OsWriteTarget::Way::kReplace && !OsTempBeside(target.runtimePath, written)) written.clear();
  return written;
}

// Opens the page and the output, scans, and closes both.
ResultCode FilesScan(TextRef inputName, TextRef outputName) {
  if (OsSameFile(inputName.view(), outputName.view())) {
    // Writing the output would destroy the page being read.
    ErrorDetailPath(0, outputName);
    return static_cast<ResultCode>(ErrorNote(note::kFirst, ErrorModule::HtmlScan, rc::kFileExists, rc::kFileExists));
  }
  const uint16_t input = ChanOpen(inputName, chanmode::kNoUpdate);
  if (input >= rc::kFirstError) return rc::kScanInputNotOpened;
  // "CON" is the console channel, no file.
  OsWriteTarget target{OsWriteTarget::Way::kInPlace, std::string(outputName.view()), 0};
  if (outputName.view() != "CON") target = OsWriteTargetOf(outputName.view());
  const std::string written = ScanTarget(outputName, target);
  const TextRef writtenName(written.data(), static_cast<uint16_t>(written.size()));
  const uint16_t output = written.empty() ? kChanFailed : ChanOpen(writtenName, chanmode::kCreate | chanmode::kNoUpdate);
  if (output >= rc::kFirstError) {
    if (target.way == OsWriteTarget::Way::kReplace && !written.empty()) (void)FileDelete(writtenName);
    (void)ChanClose(input);  // read only: closing loses nothing
    ErrorDetailPath(0, outputName);
    return rc::kScanOutputNotOpened;
  }
  ResultCode code = HtmlScanRun(input, output);
  if (code >= rc::kFirstError && code != kNone) {
    ErrorDetailPath(0, inputName);
    ErrorNote(note::kFirst, ErrorModule::HtmlScan, code, 0);
  }
  (void)ChanClose(input);  // read only: closing loses nothing
  const ResultCode closed = ChanClose(output);
  code = CodeOrElse(code, closed == kChanFailed ? rc::kOk : closed);
  if (target.way != OsWriteTarget::Way::kReplace) return code;
  if (code != rc::kOk) {
    // A failed scan leaves an existing output as it was.
    (void)FileDelete(writtenName);
  } else if (!OsTempPlace(written, target.runtimePath)) {
    code = rc::kDiskIo;
    ChanNoteFailure(outputName, code);
  }
  return code;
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

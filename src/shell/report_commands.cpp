// report_commands.cpp - "Fichero" "Informe" and "Pantalla" "Informe": the report chosen, written to
// a file and handed to a viewer or the compare tool.
#include <algorithm>
#include <string>
#include <vector>

#include "definitions/screen_params.h"
#include "designers/designer_state.h"
#include "desktop/error_box.h"
#include "desktop/file_compare.h"
#include "desktop/prompts.h"
#include "desktop/viewers.h"
#include "expr/sys_vars.h"
#include "files/app_paths.h"
#include "files/folders.h"
#include "files/path_expand.h"
#include "files/paths.h"
#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/error_text.h"
#include "kernel/last_error.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "kernel/whole_files.h"
#include "os/native_path.h"
#include "reports/check/app_check.h"
#include "reports/report_compare.h"
#include "reports/screen_report.h"
#include "reports/struct_report.h"
#include "shell/main_handlers.h"

namespace {

constexpr uint16_t kTextViewer = 1, kHtmlViewer = 2;

namespace structchoice {
constexpr uint16_t kHtml = 2, kSave = 4, kCompare = 5;
}
namespace screenchoice {
constexpr uint16_t kHtml = 2, kSave = 3, kCompare = 4;
}

// The fresh report files of this run, removed when the designer closes.
std::vector<std::string> gWrittenReports;

void Remember(TextRef file) {
  if (file.ok() && file.len > 0) gWrittenReports.emplace_back(file.view());
}

// A failure shown in the exclamation box with the code's text.
void ShowCode(ResultCode code) {
  PoolScope scope;
  MsgBox(CodeText(code), ""_t, 1);
}

// The report's code: its own, or 161 for an empty report.
ResultCode ReportCode(TextRef report) {
  if (report.failed()) return report.code();
  return report.len == 0 ? rc::kFileOutBound : rc::kOk;
}

// Writes the whole text at the position; 131 when not every byte was written.
ResultCode WriteReport(TextRef path, int64_t position, TextRef report) {
  if (path.failed()) return path.code();
  return FileWriteAll(path, position, report) == report.len ? rc::kOk : rc::kFileIo;
}

// The extension of a fresh report file: what its viewer expects to open.
TextRef ReportExtension(bool html) { return html ? "html"_t : "txt"_t; }

}  // namespace

void StructReportCommand() {
  PoolScope scope;
  const uint16_t choice = ChoiceBox(MsgText("1015 Report Type"_t),
                                    MsgText("1014 Text Format,Html Format,Trans Format,Save to Compare,Compare to Saved"_t), 0);
  if (choice == 0 || choice > structchoice::kCompare) return;
  // Asked before the listing is made, so that the answer shapes this listing: a saved listing and
  // the one compared with it then agree when both were asked alike.
  if (choice >= structchoice::kSave)
    (void)IntVarSet(sysvar::kUser01, AskYesNo(MsgText("1017 Include Field Types?"_t)) ? 1 : 0);
  const TextRef report = StructReport(kStructReportAllFiles, static_cast<StructReportForm>(choice),
                                      EnvGet(designer::kGroup, designer::kStructureSlot));
  if (ResultCode code = ReportCode(report)) {
    ShowCode(code);
    return;
  }
  const TextRef saved = PathExpand("%TEMP%\\filereport.txt"_t);
  const TextRef target = choice == structchoice::kSave ? saved : TempPath(ReportExtension(choice == structchoice::kHtml));
  if (choice != structchoice::kSave) Remember(target);
  if (ResultCode code = WriteReport(target, kFileReplace, report)) {
    ShowCode(code);
    return;
  }
  const ResultCode shown = choice == structchoice::kCompare
                               ? FileCompare(saved, target)
                               : ViewerOpen(choice == structchoice::kHtml ? kHtmlViewer : kTextViewer, target);
  if (shown) ErrorBox(shown);
}

void ScreenReportCommand() {
  PoolScope scope;
  const uint16_t choice =
      ChoiceBox(MsgText("1015 Report Type"_t),
                MsgText("1016 View Text Format,  View Html Format  ,Save to Compare,Compare to Saved"_t), 0);
  if (choice == 0 || choice > screenchoice::kCompare) return;
  const TextRef file = ScreenFile(EnvGet(designer::kGroup, designer::kScreenSlot), 1);
  if (const ResultCode loaded = ScreenParamsLoad(file, DesignerState().screenNumber)) {
    // No lines: a screen the file does not have, or no file; otherwise the load's own failure.
    const ResultCode code = loaded != kNone                        ? loaded
                            : FileStat(file, nullptr) == rc::kOk ? rc::kDataOutBound
                                                                  : rc::kFileNotFound;
    ErrorNote(note::kFirst, ErrorModule::Screens, code, code);
    ErrorDetailPath(code, file);  // the box names the file
    ErrorBox(code);
    return;
  }
  TextRef report = ScreenReport(ScreenParamsTop());
  ResultCode code = ReportCode(report);
  if (!code && choice == screenchoice::kHtml) report = StrReplace(report, "\r\n"_t, "<br>\r\n"_t, false);
  const TextRef saved = PathExpand("%TEMP%\\scrreport.txt"_t);
  TextRef target = choice == screenchoice::kSave ? saved : TempPath(ReportExtension(choice == screenchoice::kHtml));
  if (choice != screenchoice::kSave) Remember(target);
  if (!code && choice == screenchoice::kSave) (void)FileDelete(saved);
  if (!code) code = WriteReport(target, 0, report);
  if (!code && choice == screenchoice::kCompare) {
    // Parameter lines pair by their names, so an added or removed parameter is one difference.
    target = ReportCompare(saved, target, kCompareKeyBeforeEquals);
    code = target.failed() ? target.code() : rc::kOk;
    if (!code) Remember(target);
  }
  if (!code) code = ViewerOpen(choice == screenchoice::kHtml ? kHtmlViewer : kTextViewer, target);
  (void)ScreenParamsDrop();
  if (code) ErrorBox(code);
}

void AppCheckCommand() {
  PoolScope scope;
  TextRef folder = AppPath(apppath::kDefault);
  if (folder.ok() && folder.len == 0) folder = CurrentFolder();
  if (folder.failed() || folder.len == 0) {
    ErrorBox(folder.failed() ? folder.code() : rc::kFileNotFound);
    return;
  }
  const std::string application(folder.view());
  std::string report;
  for (const CheckFinding& finding : AppCheckFolder(folder)) report += CheckFindingLine(finding) + "\r\n";
  if (report.empty()) {
    const std::string shown = NativePathForm(application);
    const TextRef none = StrFillPlaces(kMaxTextLength, MsgText("1026 No problems found in %s"_t),
                                      {TextRef(shown.data(), static_cast<uint16_t>(shown.size()))});
    report = std::string(none.ok() ? none.view() : std::string_view()) + "\r\n";
  }
  const TextRef target = TempPath("txt"_t);
  Remember(target);
  // Written in pieces a text can hold: a large application may have more to say than one text.
  ResultCode code = rc::kOk;
  for (size_t at = 0; !code && (at == 0 || at < report.size()); at += kMaxTextLength) {
    const size_t piece = std::min<size_t>(report.size() - at, kMaxTextLength);
    code = WriteReport(target, at == 0 ? kFileReplace : kFileAppend, TextRef(report.data() + at, static_cast<uint16_t>(piece)));
  }
  if (!code) code = ViewerOpen(kTextViewer, target);
  if (code) ErrorBox(code);
}

void ReportFilesRemove() {
  PoolScope scope;
  for (const std::string& file : gWrittenReports) (void)FileDelete(TextRef(file.data(), static_cast<uint16_t>(file.size())));
  gWrittenReports.clear();
}

// document_print.cpp - the edited document printed into a PDF in the TEMP folder and shown.
#include "designers/document_print.h"

#include <cstdio>
#include <string>

#include "designers/designer_open.h"
#include "designers/designer_state.h"
#include "designers/designer_window.h"
#include "desktop/error_box.h"
#include "files/paths.h"
#include "desktop/viewers.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "os/file_replace.h"
#include "print/print_run.h"
#include "print/print_text.h"

namespace {

constexpr uint16_t kPdfViewer = 3;

// The document's name for messages: its file's name, or "Documento" before it is saved.
std::string DocumentName() {
  const std::string path(EnvGet(designer::kGroup, designer::kDocumentSlot).view());
  const size_t slash = path.find_last_of("\\/");
  return path.empty() ? std::string("Documento") : path.substr(slash == std::string::npos ? 0 : slash + 1) + ".PDC";
}

// Prints `doc` into the file `pdf` (runtime path), replaced only when whole.
ResultCode PrintInto(const PrintTemplate& doc, const std::string& pdf) {
  OsReplacement replacement = OsReplaceBegin(pdf);
  FILE* stream = replacement.stream();
  if (!stream) return rc::kFileOpening;
  PrintRequest request;
  request.selection = PrintSelection::kFirst;
  PrintSummary summary;
  const ResultCode failed = PrintTemplateRun(doc, request, [stream](std::string_view bytes) -> ResultCode {
    return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() ? 0 : rc::kDiskIo;
  }, summary);
  if (failed) return failed;
  return OsReplaceCommit(replacement) ? 0 : rc::kDiskIo;
}

}  // namespace

ResultCode DocumentPrintCommand(WindowHandle window) {
  PoolScope scope;
  if (ResultCode code = DesignerOpen(window, designer::kDocument, openflag::kShow, ""_t)) return code;
  PrintTemplate doc;
  ResultCode code = PrintTemplateParse(DocumentName(), WinTextGet(EditArea(window)), "", doc);
  const std::string pdf(TempPath("PDF"_t).view());
  if (!code) code = PrintInto(doc, pdf);
  if (!code) code = ViewerOpen(kPdfViewer, PrintTextRef(pdf));
  if (code) ErrorBox(code);
  return code;
}

// print_run.cpp - the documents of a request filled and written page by page.
#include "print/print_run.h"

#include "definitions/dictionary.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "print/print_records.h"
#include "print/print_template.h"
#include "print/print_text.h"

namespace {

// Prints the documents a request asks for in the chosen output format. The template is read first,
// its files are bound, and the page geometry is checked before any output is made. Each record
// found then fills one shared document, which is cut into pages that go straight to the output, so
// a failure at any step ends the walk. A request for the first record falls back to a specimen
// when there is no data, while one by key or condition that finds nothing ends with a note.
std::unique_ptr<PrintOutput> OutputFor(const PrintRequest& request, const PrintBytesOut& out, const PrintTemplate& doc,
                                       const PrintGeometry& geometry) {
  switch (request.format) {
    case PrintFormat::kText: return PrintTextOutput(out);
    case PrintFormat::kHtml: return PrintHtmlOutput(out, doc.name);
    case PrintFormat::kPdf: break;
  }
  return PrintPdfOutput(out, geometry);
}

}  // namespace

ResultCode PrintRun(const PrintRequest& request, const PrintBytesOut& out, PrintSummary& summary) {
  summary = PrintSummary{};
  PrintTemplate doc;
  if (ResultCode failed = PrintTemplateRead(PrintTextRef(request.document), request.mainFile, doc)) return failed;
  return PrintTemplateRun(doc, request, out, summary);
}

ResultCode PrintTemplateRun(const PrintTemplate& doc, const PrintRequest& request, const PrintBytesOut& out, PrintSummary& summary) {
  summary = PrintSummary{};
  PrintFiller filler(doc);
  const ResultCode unbound = filler.Bind();
  const bool specimen = unbound && request.selection == PrintSelection::kFirst;
  if (unbound && !specimen) return unbound;
  const PrintGeometry geometry = PrintGeometryFor(doc.columns, request.maxLine);
  // Rows count from 0, so the first loop row's index is also the number of rows above it: index 3
  // means rows 0 to 2 are the header.
  const size_t headerRows = doc.firstLoop == PrintTemplate::kNoLoop ? 0 : doc.firstLoop;
  // Equality is refused too: on a page of 60 rows a header of 59 leaves one row for the body, one
  // of 60 none.
  if (headerRows >= geometry.rows)
    return PrintNote(ErrorModule::StructFuncs, rc::kDataOutBound,
                     doc.name + ": the " + std::to_string(headerRows) + " rows above the first loop row leave no room on a page of " +
                         std::to_string(geometry.rows) + " rows");

  std::unique_ptr<PrintOutput> output = OutputFor(request, out, doc, geometry);
  FilledDocument filled;
  // Pages are counted one by one as they are written, the document only once all of its pages are
  // out.
  const auto pages = [&]() -> ResultCode {
    for (const std::vector<std::string>& page : PrintPages(filled, geometry.rows)) {
      if (ResultCode failed = output->Page(page)) return failed;
      ++summary.pages;
    }
    ++summary.documents;
    return 0;
  };
  const PrintRecordEach print = [&](const PrintRecord& main) -> ResultCode {
    if (ResultCode failed = filler.Fill(main, filled)) return failed;
    return pages();
  };
  ResultCode failed = 0;
  if (!specimen) {
    const PrintFile& main = filler.MainFile();
    failed = request.selection == PrintSelection::kKey ? PrintRecordsByKey(main, request.key, print)
             : request.selection == PrintSelection::kFirst ? PrintRecordsWhere(main, ""_t, 1, print)
                                                             : PrintRecordsWhere(main, PrintTextRef(request.condition), 0, print);
  }
  // Reached both when binding failed and when the bound main file gave no record; a failed walk
  // prints no specimen.
  if (!failed && !summary.documents && request.selection == PrintSelection::kFirst) {
    filler.Specimen(filled);
    failed = pages();
  }
  if (!failed) failed = output->Finish();
  // The cuts are handed over even after a failure, for the documents filled up to then.
  summary.cuts = filler.Cuts();
  // Past this point the request was by key or by condition, since a first-record request has
  // printed at least its specimen.
  if (failed || summary.documents) return failed;
  std::string name;
  {
    PoolScope scope;
    name.assign(DictFileNameOf(doc.mainFile).view());
  }
  return PrintNote(ErrorModule::DataFile, rc::kOwnMessage,
                   request.selection == PrintSelection::kKey ? "no record of " + name + " has the key \"" + request.key + "\""
                                                             : "no record of " + name + " meets the condition \"" + request.condition + "\"");
}

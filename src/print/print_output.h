// print_output.h - where the pages of printed documents go: text, HTML or PDF, written a page at a
// time through a byte writer, so that the memory used does not grow with the number of documents.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/text_ref.h"
#include "print/print_fill.h"

// Takes the next bytes of the output: 0, or the failure's code (which ends the printing).
using PrintBytesOut = std::function<ResultCode(std::string_view bytes)>;

class PrintOutput {
 public:
  virtual ~PrintOutput() = default;
  // One page: its rows (Windows-1252, without line ends).
  [[nodiscard]] virtual ResultCode Page(const std::vector<std::string>& rows) = 0;
  // After the last page.
  [[nodiscard]] virtual ResultCode Finish() = 0;
};

// The rows with CR LF ends and blanks at their ends removed; a page's blank rows at its end left
// out; every page after the first begins with a form feed (0x0C).
std::unique_ptr<PrintOutput> PrintTextOutput(PrintBytesOut out);
// One HTML page (Windows-1252) holding each page as a <pre> block that breaks the printed page.
std::unique_ptr<PrintOutput> PrintHtmlOutput(PrintBytesOut out, std::string title);
// A PDF of A4 pages, the rows in DejaVu Sans Mono (fixed pitch, so columns hold) laid out by
// `geometry`; texts converted from Windows-1252 so accents show. Nothing is written before the
// first page.
std::unique_ptr<PrintOutput> PrintPdfOutput(PrintBytesOut out, const PrintGeometry& geometry);

// print_run.h - documents printed: a document file filled once per main record that a key finds
// or a condition selects, its pages written as text, HTML or PDF.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/text_ref.h"
#include "print/print_fill.h"
#include "print/print_output.h"
#include "print/print_template.h"

enum class PrintFormat : uint8_t { kPdf, kText, kHtml };

// Which main records are printed.
enum class PrintSelection : uint8_t {
  kKey,        // the one whose key 1 is `key`
  kCondition,  // every one, in key order, for which `condition` holds
  kFirst,      // the first in key order; with none, or no database, each field's reference in its span
};

struct PrintRequest {
  std::string document;  // the PDC, runtime path
  std::string mainFile;  // a data file's name or number; empty: the file of the first field
  PrintSelection selection = PrintSelection::kKey;
  std::string key;
  std::string condition;
  PrintFormat format = PrintFormat::kPdf;
  uint16_t maxLine = 0;  // rows per page; 0: what fits A4
};

struct PrintSummary {
  size_t documents = 0;
  size_t pages = 0;
  std::vector<PrintCut> cuts;
};

// Prints the request's documents into `out`, one after another. Every fault of the document, the
// dictionary or the database is found before the first byte is written. 0, or the failure noted:
// the template's (PrintTemplateRead), a file the database lacks (164), a header that leaves no
// room on a page (168), 121 (the message its own detail) when no main record was found, or the engine's or the writer's code.
[[nodiscard]] ResultCode PrintRun(const PrintRequest& request, const PrintBytesOut& out, PrintSummary& summary);
// As PrintRun on a template already read (`request.document` unused).
[[nodiscard]] ResultCode PrintTemplateRun(const PrintTemplate& doc, const PrintRequest& request, const PrintBytesOut& out, PrintSummary& summary);

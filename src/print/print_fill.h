// print_fill.h - one document filled from its main record: loops run, spans formatted, and the
// rows cut into pages.
//
// A span shows its field formatted by type and width as a screen shows it (numbers right-aligned
// with their decimals, dates in the application's date form, texts left-aligned). A value wider
// than its span is cut to it and flagged: a text keeps its first characters and ends in "~", a
// number (never shown cut) fills the span with "*"; each cut is recorded. Normal prints the held
// value from the span's first column on, without the cut. A loop runs its rows once per linked
// record, in key order. Retro on a number of a loop's file is that loop's total (outside the loop
// rows) or the total so far (in them); on anything else it is the value once the loops have run.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kernel/text_ref.h"
#include "print/print_records.h"
#include "print/print_template.h"

// A value cut to its span: the document's row and column (1-based) and the field.
struct PrintCut {
  size_t row = 0;
  size_t column = 0;
  std::string reference;
};

struct FilledDocument {
  std::vector<std::string> header;  // the rows above the first loop row: every page starts with them
  std::vector<std::string> body;    // from the first loop row to the last, the loops run
  std::vector<std::string> footer;  // the rows below the last loop row: the document ends with them
};

class PrintFiller {
 public:
  explicit PrintFiller(const PrintTemplate& doc) : doc_(doc) {}
  // Binds every file the document reads (PrintFileBind's failures).
  [[nodiscard]] ResultCode Bind();
  // The main file, once bound.
  const PrintFile& MainFile() const { return files_.at(doc_.mainFile); }
  // The document of the main record `main`. 0 or a failure of the data-file engine.
  [[nodiscard]] ResultCode Fill(const PrintRecord& main, FilledDocument& out);
  // The document with no record: each span shows its field's reference, loop rows print once.
  void Specimen(FilledDocument& out) const;
  const std::vector<PrintCut>& Cuts() const { return cuts_; }

 private:
  struct LoopState {
    std::map<uint16_t, int64_t> totals;  // scaled by the field's decimals  // by field, for the numbers of the loop's file
    PrintRecord last;
  };
  using Records = std::map<uint16_t, PrintRecord>;  // by file; absent: no linked record

  [[nodiscard]] ResultCode Related(SpanSource source, uint16_t from, const PrintRecord& record, const std::vector<size_t>& rows, Records& out);
  [[nodiscard]] ResultCode RunLoop(size_t first, size_t last, const Records& mainRecords, std::vector<std::string>& out);
  std::string Render(size_t r, const Records& records, const LoopState* loop);
  std::string SpanText(size_t r, const PrintSpan& span, const Records& records, const LoopState* loop, bool& whole);

  const PrintTemplate& doc_;
  std::map<uint16_t, PrintFile> files_;
  std::map<uint16_t, LoopState> loops_;  // by loop file
  std::vector<PrintCut> cuts_;
};

// Rows of one page of A4 and the type that fits them: the font size and line pitch, in points,
// that fit `columns` across and `rows` down (the rows that fit at 10 points when `maxLine` is 0).
struct PrintGeometry {
  uint16_t rows = 0;
  double fontSize = 0;
  double pitch = 0;
};
PrintGeometry PrintGeometryFor(uint16_t columns, uint16_t maxLine);
inline constexpr double kA4Width = 595.276;   // points
inline constexpr double kA4Height = 841.89;
inline constexpr double kPageMargin = 36;

// The pages of a filled document: every page starts with the header; the footer is kept on one
// page when it fits one. Empty when the header leaves no room on a page of `pageRows`.
std::vector<std::vector<std::string>> PrintPages(const FilledDocument& filled, uint16_t pageRows);

// report_text.h - the one fixed buffer in which a report is built.
//
// A report is written piece by piece into a text buffer of the largest text size. A piece that
// carries a code, or one that would make the report outgrow a text (153), stops the report: later
// pieces are ignored and Finish answers that code.
#pragma once

#include "kernel/text.h"

class ReportText {
 public:
  // Takes the buffer; a refused block is remembered as the report's code (145).
  ReportText();
  ~ReportText();
  ReportText(const ReportText&) = delete;
  ReportText& operator=(const ReportText&) = delete;

  // Appends a piece (ignored once the report has a code).
  void Append(TextRef piece);
  // Appends `piece`, with CR LF in front unless it is the first line appended this way.
  void AppendLine(TextRef piece);
  // Appends `format` with every "%s" replaced by `value` and every "%%" written as one "%".
  void AppendFilled(const char* format, TextRef value);
  // True while nothing has been appended.
  bool Empty() const { return buffer_.used == 0; }
  // The report as a new accumulator above `mark` (the pool is released to it first), or the code
  // that stopped it.
  TextRef Finish(uint16_t mark);

 private:
  TextBuffer buffer_;
  bool lineWritten_ = false;
};

// report_text.cpp - a report built in one fixed buffer of the largest text size.
#include "reports/report_text.h"

#include "kernel/memory.h"

// A failed start is kept as the buffer's sticky code, which the finished report carries.
ReportText::ReportText() { (void)TextBufferInit(buffer_, owner::kTextBuffer, static_cast<uint16_t>(kMaxTextLength)); }

ReportText::~ReportText() { TextBufferFree(buffer_, owner::kTextBuffer); }

void ReportText::Append(TextRef piece) { TextBufferWrite(buffer_, piece, kNone); }

void ReportText::AppendFilled(const char* format, TextRef value) {
  const char* literal = format;
  for (const char* at = format; *at; ++at) {
    if (at[0] != '%' || (at[1] != 's' && at[1] != '%')) continue;
    Append(TextRef(literal, static_cast<uint16_t>(at - literal + (at[1] == '%' ? 1 : 0))));
    if (at[1] == 's') Append(value);
    literal = at + 2;
    ++at;
  }
  Append(StrFromC(literal));
}

void ReportText::AppendLine(TextRef piece) {
  if (lineWritten_) Append("\r\n"_t);
  lineWritten_ = true;
  Append(piece);
}

TextRef ReportText::Finish(uint16_t mark) {
  AcumRelease(mark);
  if (buffer_.code) return TextRef::Fail(buffer_.code);
  return AcumPush(TextBufferText(buffer_));
}

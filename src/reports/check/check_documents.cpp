// check_documents.cpp - a document read as its editor reads it, and its rows against the 99 the
// file can number.
#include <algorithm>
#include <cctype>

#include "reports/check/check_parts.h"
#include "definitions/definition_lines.h"
#include "definitions/document_file.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"

namespace {

constexpr uint16_t kRowDigitsWritten = 3;  // a row above 99 written in the two characters of a row

bool IsDigit(unsigned char c) { return std::isdigit(c) != 0; }

// A row above 99 written where two characters belong pushes its last digit into the column, which
// is right-aligned: three digits and then a blank never start a line that fits.
bool RowBeyond99(TextRef line, uint16_t& row) {
  if (line.len <= kRowDigitsWritten || line[kRowDigitsWritten] != ' ') return false;
  row = 0;
  for (uint16_t i = 0; i < kRowDigitsWritten; ++i) {
    if (!IsDigit(line[i])) return false;
    row = static_cast<uint16_t>(row * 10 + (line[i] - '0'));
  }
  return row > kDocumentMaxRows;
}

}  // namespace

void DocumentCheck(CheckReport& report, const std::string& file) {
  std::vector<uint32_t> beyond;
  (void)DefinitionLinesRead(Ref(file), false, [&](TextRef line, uint32_t number) -> ResultCode {
    if (uint16_t row = 0; RowBeyond99(line, row)) {
      report.Add(file, number, checkcode::kDocumentRows, "row " + std::to_string(row) + " is beyond the 99 rows of a document");
      beyond.push_back(number);
    }
    return rc::kOk;
  });
  PoolScope scope;
  DefinitionLastLineErrorClear();
  const TextRef document = DocumentLoad(Ref(file));
  if (document.ok()) return;
  const DefinitionLinePlace place = DefinitionLastLineError();
  const uint32_t line = place.code == document.code() ? place.number : 0;
  if (line == 0 || std::find(beyond.begin(), beyond.end(), line) == beyond.end())
    report.AddCode(file, line, document.code(), line ? "the line does not read" : "the document does not read");
}

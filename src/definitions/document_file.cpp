// document_file.cpp - document files read into a template text and written back row by row.
#include "definitions/document_file.h"

#include <string>

#include "definitions/definition_lines.h"
#include "definitions/text_place.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

// Where a file line keeps its row, its column and its text.
constexpr uint16_t kRowWidth = 2, kColumnStart = 2, kColumnWidth = 3, kTextStart = 5;

TextRef AsText(const std::string& text) { return TextRef(text.data(), static_cast<uint16_t>(text.size())); }

// One row of a document as the file stores it.
struct DocumentRow {
  uint16_t number;  // 1-based
  uint16_t column;  // 1-based column of the first non-blank character; 0 for a blank row
  TextRef text;     // view: from that character on, without trailing blanks
};

// Blanks are spaces only: a tab is part of the row's text.
// Calls `each` with every row of the document, in order, until it answers a code.
template <typename Visitor>
ResultCode ForEachRow(TextRef document, Visitor each) {
  uint32_t number = 0;
  for (uint16_t start = 0; start <= document.len;) {
    const uint16_t end = StrFindFrom(document, start, "\r\n"_t, true);
    const uint16_t length = end == kNone ? static_cast<uint16_t>(document.len - start) : static_cast<uint16_t>(end - start);
    const TextRef row = StrMid(document, start, length);
    const TextRef text = StrTrimSet(row, trim::kBoth, " "_t);
    const uint16_t column = text.len ? static_cast<uint16_t>(row.len - StrTrimSet(row, trim::kLeft, " "_t).len + 1) : 0;
    ++number;
    if (ResultCode code = each(DocumentRow{static_cast<uint16_t>(std::min<uint32_t>(number, kNone)), column, text}))
      return code;
    if (end == kNone) break;
    start = static_cast<uint16_t>(end + 2);
  }
  return rc::kOk;
}

}  // namespace

TextRef MarkerTranslate(TextRef text, int direction) {
  return direction == markers::kToStored ? StrTranslate(text, kMarkersShown, kMarkersStored)
                                         : StrTranslate(text, kMarkersStored, kMarkersShown);
}

TextRef DocumentLoad(TextRef file) {
  const uint16_t mark = AcumMark();
  const TextRef name = AcumPush(file);
  std::string document;
  const ResultCode code = DefinitionLinesRead(name, true, [&](TextRef line, uint32_t number) -> ResultCode {
    const int row = StrToInt(StrMid(line, 0, kRowWidth));
    const int column = StrToInt(StrMid(line, kColumnStart, kColumnWidth));
    if (row < 1 || column < 1) return DefinitionLineError(rc::kDataOutBound, ErrorModule::StructFuncs, name, number, line);
    const TextRef placed = TextPlace(AsText(document), static_cast<uint16_t>(row), static_cast<uint16_t>(column),
                                     StrMid(line, kTextStart, kNone));
    if (placed.failed()) return DefinitionLineError(placed.code(), ErrorModule::StructFuncs, name, number, line);
    document.assign(placed.ptr, placed.len);
    return rc::kOk;
  });
  if (code == rc::kFileNotFound) {
    ErrorNote(note::kFirst, ErrorModule::StructFuncs, code, code);
    ErrorDetailPath(code, name);
  }
  if (code) return AcumKeep(mark, TextRef::Fail(code));
  return AcumKeep(mark, MarkerTranslate(AsText(document), markers::kToShown));
}

ResultCode DocumentSave(TextRef file, TextRef document) {
  PoolScope scope;
  const TextRef stored = MarkerTranslate(document, markers::kToStored);
  if (stored.failed()) return stored.code();
  // Refused before anything is written: a row the file cannot carry would not read back.
  const ResultCode fits = ForEachRow(stored, [&](const DocumentRow& row) -> ResultCode {
    if (row.column == 0 || (row.number <= kDocumentMaxRows && row.column <= kDocumentMaxColumn)) return rc::kOk;
    return DefinitionLineError(rc::kDataOutBound, ErrorModule::StructFuncs, file, row.number, row.text);
  });
  if (fits) return fits;
  DefinitionWriter writer;
  if (ResultCode code = DefinitionWriteBegin(writer, file)) return code;
  ForEachRow(stored, [&](const DocumentRow& row) -> ResultCode {
    if (row.column == 0) return rc::kOk;
    PoolScope line;
    DefinitionWriteLine(writer, StrConcat(StrFormat(16, "%2u%3u", unsigned{row.number}, unsigned{row.column}), row.text));
    return writer.code;
  });
  return DefinitionWriteEnd(writer, file);
}

// print_template.cpp - a document's rows parsed into literal text and field spans, each field
// resolved against the dictionary and given the record it is read from.
#include "print/print_template.h"

#include <algorithm>
#include <cstdlib>

#include "definitions/dictionary.h"
#include "definitions/document_file.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "print/print_relations.h"
#include "print/print_text.h"

namespace {

// The markers are char constants so they compare directly with the row's bytes, whether char is
// signed or not.
constexpr char kNormalShown = '\xA6';
constexpr char kRetroShown = '\xAB';
constexpr char kLoopShown = '\xBB';

// Copied into a string of its own, so the name outlives the pool scope opened here.
std::string FileName(uint16_t file) {
  PoolScope scope;
  return std::string(DictFileNameOf(file).view());
}

// Notes `code` with the document, the 1-based row and column and what is wrong.
ResultCode Fault(const PrintTemplate& doc, size_t row, size_t column, ResultCode code, const std::string& what) {
  // Callers pass 0-based positions: row 0, column 4 reads "row 1, column 5".
  const std::string detail = doc.name + ", row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) + ": " + what;
  return PrintNote(ErrorModule::StructFuncs, code, detail);
}

// Works in three passes whose order matters: the rows with their fields, then the main file, which
// may come from the first field, then each span's source, which needs the main file and every
// row's loop file. The first fault ends the run and leaves the template partly filled.
class Parser {
 public:
  Parser(PrintTemplate& doc, std::string_view mainFile) : doc_(doc), mainName_(mainFile) {}

  ResultCode Run(std::string_view shown) {
    std::vector<std::string_view> lines;
    // Rows end in CR LF (a file's, an edit area's) or LF alone.
    for (size_t start = 0; start < shown.size();) {
      // A line end closing the text adds no empty row, since the loop stops once start reaches the
      // size.
      size_t end = shown.find('\n', start);
      if (end == std::string_view::npos) end = shown.size();
      std::string_view line = shown.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines.push_back(line);
      start = end + 1;
    }
    while (!lines.empty() && PrintTrim(lines.back()).empty()) lines.pop_back();
    // Tested after the blank rows at the end are dropped, so these don't count against the limit.
    if (lines.size() > kDocumentMaxRows)
      return Fault(doc_, kDocumentMaxRows, 0, rc::kDataOutBound, "a document holds at most " + std::to_string(kDocumentMaxRows) + " rows");
    for (size_t r = 0; r < lines.size(); ++r)
      if (ResultCode failed = Row(r, lines[r])) return failed;
    if (ResultCode failed = MainFile()) return failed;
    for (size_t r = 0; r < doc_.rows.size(); ++r)
      if (ResultCode failed = Sources(r)) return failed;
    return 0;
  }

 private:
  // Literal text and spans of one row; its fields looked up.
  ResultCode Row(size_t r, std::string_view line) {
    PrintRow row;
    // Markers and spans are blanked in this copy one for one, never removed, so a column means the
    // same in the text, the spans and the messages.
    row.text.assign(line);
    const size_t first = line.find_first_not_of(' ');
    for (size_t c = 0; c < line.size(); ++c) {
      const char ch = line[c];
      if (ch == kLoopShown) {
        // Blanks may stand before the marker, but a second Loop, or one after other text, is
        // refused.
        if (c != first) return Fault(doc_, r, c, rc::kDataOutBound, "Loop stands only at the start of a row");
        row.text[c] = ' ';
        // The file isn't known until the row's first field is read, so a placeholder stands in
        // until the end of the row.
        row.loopFile = kLoopPending;
        continue;
      }
      SpanMarker marker = SpanMarker::kPlain;
      if (ch == kNormalShown || ch == kRetroShown) {
        if (c + 1 >= line.size() || line[c + 1] != kMaskDelimiter)
          return Fault(doc_, r, c, rc::kDataOutBound, "Normal and Retro stand just before a field's first \"|\"");
        marker = ch == kNormalShown ? SpanMarker::kNormal : SpanMarker::kRetro;
        row.text[c] = ' ';
        // Steps onto the delimiter, so the marker's column stays outside the span: with a marker
        // in column 0 before "|NAME{1}|", the span has column 1 and width 9.
        ++c;
      } else if (ch != kMaskDelimiter) {
        continue;
      }
      const size_t close = line.find(kMaskDelimiter, c + 1);
      if (close == std::string_view::npos) return Fault(doc_, r, c, rc::kSyntaxError, "the field has no closing \"|\"");
      PrintSpan span;
      span.column = static_cast<uint16_t>(c);
      span.width = static_cast<uint16_t>(close - c + 1);
      span.marker = marker;
      span.reference.assign(PrintTrim(line.substr(c + 1, close - c - 1)));
      // Looked up before the span is stored, so a stored span always has its file and field
      // numbers.
      if (ResultCode failed = Field(r, span)) return failed;
      std::fill(row.text.begin() + static_cast<std::ptrdiff_t>(c), row.text.begin() + static_cast<std::ptrdiff_t>(close + 1), ' ');
      row.spans.push_back(std::move(span));
      // Resumes after the closing delimiter, which would otherwise be taken as the opening of
      // another field.
      c = close;
    }
    if (row.loopFile == kLoopPending) {
      if (row.spans.empty()) return Fault(doc_, r, first, rc::kSyntaxError, "a loop row needs a field, whose file it repeats for");
      // Only the first field decides the loop's file; later fields of the row may belong to other
      // files and get their source in Sources.
      row.loopFile = row.spans.front().file;
      if (doc_.firstLoop == PrintTemplate::kNoLoop) doc_.firstLoop = r;
      doc_.lastLoop = r;
    }
    // Measured on the whole line, blanks at its end included, and held at the largest 16-bit
    // value.
    doc_.columns = std::max<uint16_t>(doc_.columns, static_cast<uint16_t>(std::min<size_t>(line.size(), UINT16_MAX)));
    doc_.rows.push_back(std::move(row));
    return 0;
  }

  // Fills the span's dictionary numbers, length and type from its reference, or notes why it
  // can't.
  ResultCode Field(size_t r, PrintSpan& span) {
    const std::string_view ref = span.reference;
    const size_t open = ref.find('{');
    if (open == std::string_view::npos || ref.back() != '}' || open == 0)
      return Fault(doc_, r, span.column, rc::kSyntaxError, "\"" + span.reference + "\" is no field reference NAME{FILE}");
    // The tests above put a "}" after the "{", so the length can't go below zero: "CODE{ART}" has
    // open 4 and size 9, giving 3 characters from position 5.
    const std::string filePart(ref.substr(open + 1, ref.size() - open - 2));
    uint16_t file = 0, field = 0;
    if (!PrintFieldOf(ref, file, field)) {
      PoolScope scope;
      // PrintFieldOf only answers false, so the file is looked up again to tell an unknown file
      // from an unknown field; the two have different codes.
      if (filePart.empty() || DictFileFind(PrintTextRef(filePart)) == 0 || DictFileFind(PrintTextRef(filePart)) > DictFileCount())
        return Fault(doc_, r, span.column, rc::kFileOutBound, "the dictionary has no data file \"" + filePart + "\"");
      file = DictFileFind(PrintTextRef(filePart));
      return Fault(doc_, r, span.column, rc::kSyntaxError,
                   "data file " + FileName(file) + " has no field \"" + std::string(ref.substr(0, open)) + "\"");
    }
    DictFieldRec record;
    (void)DictFieldRecord(file, field, record);
    span.file = file;
    span.field = field;
    span.length = record.length;
    span.type = record.type;
    return 0;
  }

  ResultCode MainFile() {
    if (!mainName_.empty()) {
      PoolScope scope;
      doc_.mainFile = DictFileFind(PrintTextRef(mainName_));
      if (doc_.mainFile == 0 || doc_.mainFile > DictFileCount())
        return Fault(doc_, 0, 0, rc::kFileOutBound, "the dictionary has no data file \"" + std::string(mainName_) + "\"");
      return 0;
    }
    // The first field in row order wins; once the number is set, the remaining spans change
    // nothing.
    for (const PrintRow& row : doc_.rows)
      for (const PrintSpan& span : row.spans)
        if (!doc_.mainFile) doc_.mainFile = span.file;
    if (!doc_.mainFile) return Fault(doc_, 0, 0, rc::kSyntaxError, "the document has no field, so no main file");
    return 0;
  }

  // Where each field of row `r` is read from; a loop row's file must be linked to the main file.
  ResultCode Sources(size_t r) {
    PrintRow& row = doc_.rows[r];
    const uint16_t main = doc_.mainFile;
    if (row.loopFile) {
      // The main file can't be looped over, as a loop needs another file that a relation links to
      // it.
      if (row.loopFile == main || RelationLink(row.loopFile, main).empty())
        return Fault(doc_, r, row.spans.front().column, rc::kDataError,
                     "no relation links the loop's data file " + FileName(row.loopFile) + " to the main file " + FileName(main));
    }
    for (PrintSpan& span : row.spans) {
      // The order of these tests decides the source. In a loop row a link to the loop's file goes
      // before one to the main file. Outside loop rows, a Retro field on a loop's file must be
      // caught before the main file's relation, which that file also has; without Retro it is read
      // as a related record.
      if (row.loopFile && span.file == row.loopFile) span.source = SpanSource::kLoop;
      else if (span.file == main) span.source = SpanSource::kMain;
      else if (!row.loopFile && span.marker == SpanMarker::kRetro && IsLoopFile(span.file)) span.source = SpanSource::kLoopTotal;
      else if (row.loopFile && !RelationLink(span.file, row.loopFile).empty()) span.source = SpanSource::kRelatedToLoop;
      else if (!RelationLink(span.file, main).empty()) span.source = SpanSource::kRelatedToMain;
      else
        return Fault(doc_, r, span.column, rc::kDataError,
                     "no relation links data file " + FileName(span.file) + " to the main file " + FileName(main) +
                         (row.loopFile ? " or to the loop's file " + FileName(row.loopFile) : std::string()));
    }
    return 0;
  }

  // Needs all rows parsed, since a total may stand above its loop. Rows without a loop hold 0,
  // which no resolved field has as its file.
  bool IsLoopFile(uint16_t file) const {
    return std::any_of(doc_.rows.begin(), doc_.rows.end(), [file](const PrintRow& row) { return row.loopFile == file; });
  }

  static constexpr uint16_t kLoopPending = UINT16_MAX;
  PrintTemplate& doc_;
  // A view, so the caller's text must outlive the parser.
  std::string_view mainName_;
};

}  // namespace

// The file and field are to be used only on true: a failed lookup may already have changed them.
bool PrintFieldOf(std::string_view reference, uint16_t& file, uint16_t& field) {
  const size_t open = reference.find('{');
  if (open == std::string_view::npos || open == 0 || reference.size() < open + 2 || reference.back() != '}') return false;
  const std::string_view filePart = reference.substr(open + 1, reference.size() - open - 2), name = reference.substr(0, open);
  if (filePart.empty()) return false;
  PoolScope scope;
  file = DictFileFind(PrintTextRef(filePart));
  if (file == 0 || file > DictFileCount()) return false;
  // The name is tried before the number, so a field actually named "12" wins over field number 12.
  field = DictFieldFind(file, PrintTextRef(name));
  if (field == kNone) {
    const std::string digits(name);
    char* end = nullptr;
    const unsigned long number = std::strtoul(digits.c_str(), &end, 10);
    // The whole name must be digits that give a number from 1 to the file's field count: "3X"
    // stops at the X and fails, and a number too large for strtoul comes back as its maximum and
    // fails too.
    if (*end != '\0' || number == 0 || number > DictFieldCount(file)) return false;
    field = static_cast<uint16_t>(number);
  }
  return true;
}

ResultCode PrintTemplateParse(std::string_view name, std::string_view shown, std::string_view mainFile, PrintTemplate& out) {
  // Emptied first so nothing of an earlier document remains; the name is set before parsing
  // because the fault messages use it.
  out = PrintTemplate{};
  out.name.assign(name);
  return Parser(out, mainFile).Run(shown);
}

ResultCode PrintTemplateRead(TextRef file, std::string_view mainFile, PrintTemplate& out) {
  PoolScope scope;
  const TextRef shown = DocumentLoad(file);
  if (shown.failed()) return shown.code();
  std::string_view name = file.view();
  // Messages show the name without its folders, whichever slash divides them: "DATA\LIST.PDC"
  // becomes "LIST.PDC".
  const size_t slash = name.find_last_of("\\/");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  return PrintTemplateParse(name, shown.view(), mainFile, out);
}

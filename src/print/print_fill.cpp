// print_fill.cpp - a document filled from its main record and the records linked to it, and cut
// into pages.
#include "print/print_fill.h"
#include "print/print_text.h"

#include <algorithm>
#include <cmath>

#include "definitions/dictionary.h"
#include "format/field_value.h"
#include "kernel/pool.h"

namespace {

// Replaces the last character of a text that was cut to fit its span.
constexpr char kCutText = '~';
// Fills the whole span of a number that does not fit, since some of its digits alone would read as
// a different number.
constexpr char kCutNumber = '*';

// The digits 1 to 9 are number types too, and the digit is the count of decimals: a type '2' has
// two, an 'N' none.
bool IsNumber(char type) { return type == 'N' || (type >= '1' && type <= '9'); }
int DecimalsOf(char type) { return type >= '1' && type <= '9' ? type - '0' : 0; }

// A held number scaled by `decimals` (further decimals dropped); 0 for a text that is none.
int64_t Scaled(std::string_view held, int decimals) {
  // Sums are kept as integers to avoid rounding. With two decimals "1234.567" becomes 123456,
  // "12.5" becomes 1250 and "-3" becomes -300.
  const std::string_view text = PrintTrim(held);
  size_t at = 0;
  const bool negative = at < text.size() && text[at] == '-';
  if (negative) ++at;
  int64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) value = value * 10 + (text[at] - '0');
  int taken = 0;
  if (at < text.size() && text[at] == '.')
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9' && taken < decimals; ++at, ++taken) value = value * 10 + (text[at] - '0');
  // Fills up the decimals the text did not have, so that all values of a field share one scale and
  // can be added.
  for (; taken < decimals; ++taken) value *= 10;
  return negative ? -value : value;
}

// The held form of a scaled number: "-", digits, "." and the decimals.
std::string HeldNumber(int64_t scaled, int decimals) {
  const bool negative = scaled < 0;
  std::string digits = std::to_string(negative ? -scaled : scaled);
  if (decimals > 0) {
    // Zeros in front guarantee a digit before the point: 5 with two decimals becomes "005" and
    // then "0.05".
    if (digits.size() <= static_cast<size_t>(decimals)) digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<size_t>(decimals), 1, '.');
  }
  return negative ? "-" + digits : digits;
}

// The value as the screen shows a field of the type and length; a number that its field cannot
// hold (a total) is shown in as many positions as it needs.
std::string Shown(char type, std::string_view held, uint16_t length) {
  // The shown text is copied into a string of its own before this scope ends.
  PoolScope scope;
  uint16_t width = length;
  // Totals can outgrow the field they sum. With a length of 6, "12345678.90" has 11 characters and
  // is shown in a width of 13; a shorter number keeps the field's own length.
  if (IsNumber(type)) width = static_cast<uint16_t>(std::max<size_t>(length, PrintTrim(held).size() + 2));
  const TextRef shown = FieldDisplay(type, PrintTextRef(held), width);
  return shown.failed() ? std::string() : std::string(shown.view());
}

// The part of the filled document that row `r` of the template belongs to.
std::vector<std::string>& PartOf(const PrintTemplate& doc, FilledDocument& out, size_t r) {
  // Rows before the first loop are the header and rows after the last one the footer; rows between
  // two loops belong to the body. A template without loops is all body.
  if (doc.firstLoop == PrintTemplate::kNoLoop || (r >= doc.firstLoop && r <= doc.lastLoop)) return out.body;
  return r < doc.firstLoop ? out.header : out.footer;
}

}  // namespace

// Binds each file that a span names once, and the main file even when no span names it. It has to
// run before Fill, since Related and RunLoop fetch files with at(), which throws for one that is
// not there.
ResultCode PrintFiller::Bind() {
  for (const PrintRow& row : doc_.rows)
    for (const PrintSpan& span : row.spans)
      if (!files_.count(span.file))
        if (ResultCode failed = PrintFileBind(span.file, files_[span.file])) return failed;
  if (!files_.count(doc_.mainFile)) return PrintFileBind(doc_.mainFile, files_[doc_.mainFile]);
  return 0;
}

// The records of the files that rows `rows` read through `source`, linked to `record` of `from`.
ResultCode PrintFiller::Related(SpanSource source, uint16_t from, const PrintRecord& record, const std::vector<size_t>& rows, Records& out) {
  for (const size_t r : rows) {
    for (const PrintSpan& span : doc_.rows[r].spans) {
      // A file that already has a record is skipped, so several spans of one file cost one lookup
      // and the main or loop record is not replaced. A file without a linked record gets no entry,
      // and SpanText prints its spans blank.
      if (span.source != source || out.count(span.file)) continue;
      const ResultCode failed = PrintRecordsLinked(files_.at(span.file), RelationLink(span.file, from), record, true,
                                                   [&](const PrintRecord& found) -> ResultCode {
                                                     out[span.file] = found;
                                                     return 0;
                                                   });
      if (failed) return failed;
    }
  }
  return 0;
}

// Renders rows `first` to `last` once for each record linked to the main one, so three records and
// two rows give six lines. The totals and the last record stay in loops_ for the rows outside the
// loop.
ResultCode PrintFiller::RunLoop(size_t first, size_t last, const Records& mainRecords, std::vector<std::string>& out) {
  const uint16_t file = doc_.rows[first].loopFile;
  LoopState& loop = loops_[file];
  std::vector<size_t> rows;
  for (size_t r = first; r <= last; ++r) rows.push_back(r);
  return PrintRecordsLinked(files_.at(file), RelationLink(file, doc_.mainFile), mainRecords.at(doc_.mainFile), false,
                            [&](const PrintRecord& record) -> ResultCode {
                              // Added before the rows are rendered, so a running total printed on
                              // a record's row includes that record. Field numbers start at 1,
                              // positions in the record at 0.
                              for (uint16_t f = 1; f <= record.size(); ++f) {
                                const char type = DictFieldType(file, f);
                                if (IsNumber(type)) loop.totals[f] += Scaled(record[f - 1], DecimalsOf(type));
                              }
                              loop.last = record;
                              // A fresh copy for each record: otherwise the related records found
                              // for one would still be there for the next and block their lookup.
                              Records records = mainRecords;
                              records[file] = record;
                              if (ResultCode failed = Related(SpanSource::kRelatedToLoop, file, record, rows, records)) return failed;
                              for (const size_t r : rows) out.push_back(Render(r, records, &loop));
                              return 0;
                            });
}

// Starts by emptying `out` and the loop totals, so one filler can serve several main records in
// turn. Those bound files stay as they are. A failure ends the filling at once and is returned.
ResultCode PrintFiller::Fill(const PrintRecord& main, FilledDocument& out) {
  out = FilledDocument{};
  loops_.clear();
  Records records;
  records[doc_.mainFile] = main;
  std::vector<size_t> all(doc_.rows.size());
  for (size_t r = 0; r < all.size(); ++r) all[r] = r;
  // Must come before the loops, since every loop row starts from a copy of these records.
  if (ResultCode failed = Related(SpanSource::kRelatedToMain, doc_.mainFile, main, all, records)) return failed;

  // The loops run first, so that the rows around them see their totals.
  std::map<size_t, std::vector<std::string>> loopRows;  // by the loop's first row
  for (size_t r = 0; r < doc_.rows.size(); ++r) {
    if (!doc_.rows[r].loopFile) continue;
    // Neighbouring rows with the same loop file form one loop: if rows 3, 4 and 5 share it, the
    // loop runs from 3 to 5 and the search goes on at 6.
    size_t last = r;
    while (last + 1 < doc_.rows.size() && doc_.rows[last + 1].loopFile == doc_.rows[r].loopFile) ++last;
    loops_[doc_.rows[r].loopFile];
    if (ResultCode failed = RunLoop(r, last, records, loopRows[r])) return failed;
    r = last;
  }
  // The second pass puts everything in template order. A loop's lines are inserted at its first
  // row, and the other rows of that loop are skipped.
  for (size_t r = 0; r < doc_.rows.size(); ++r) {
    std::vector<std::string>& part = PartOf(doc_, out, r);
    if (!doc_.rows[r].loopFile) {
      part.push_back(Render(r, records, nullptr));
      continue;
    }
    const std::vector<std::string>& ran = loopRows[r];
    part.insert(part.end(), ran.begin(), ran.end());
    while (r + 1 < doc_.rows.size() && doc_.rows[r + 1].loopFile == doc_.rows[r].loopFile) ++r;
  }
  return 0;
}

// Shows the layout without reading any record: each span holds its own reference, cut or padded to
// the span's width, and loop rows appear once.
void PrintFiller::Specimen(FilledDocument& out) const {
  out = FilledDocument{};
  for (size_t r = 0; r < doc_.rows.size(); ++r) {
    std::string text = doc_.rows[r].text;
    for (const PrintSpan& span : doc_.rows[r].spans) {
      std::string name = span.reference.substr(0, span.width);
      name.resize(span.width, ' ');
      // replace() throws when it starts past the end of the text, so a short row is lengthened
      // first.
      if (text.size() < span.column + name.size()) text.resize(span.column + name.size(), ' ');
      text.replace(span.column, name.size(), name);
    }
    std::vector<std::string>& part = PartOf(doc_, out, r);
    part.emplace_back(PrintTrimEnd(text));
  }
}

std::string PrintFiller::Render(size_t r, const Records& records, const LoopState* loop) {
  const PrintRow& row = doc_.rows[r];
  std::string text = row.text;
  for (const PrintSpan& span : row.spans) {
    bool whole = false;
    const std::string value = SpanText(r, span, records, loop, whole);
    // A whole value may run past its span and overwrite the template text there: 14 characters at
    // column 10 take columns 10 to 23 whatever the width. A shorter one leaves the rest of the
    // span as the template has it.
    const size_t end = span.column + (whole ? value.size() : span.width);
    if (text.size() < end) text.resize(end, ' ');
    text.replace(span.column, value.size(), value);
  }
  return std::string(PrintTrimEnd(text));
}

// The span's text: exactly its width, or with `whole` set (Normal) the held value as it is.
std::string PrintFiller::SpanText(size_t r, const PrintSpan& span, const Records& records, const LoopState* loop, bool& whole) {
  const std::string blank(span.width, ' ');
  std::string held;
  // A loop total reads the finished state of its loop, which is complete because Fill runs the
  // loops first. A kRetro span inside a loop reads the same state while it is still growing.
  const LoopState* totals = span.source == SpanSource::kLoopTotal ? &loops_[span.file]
                            : span.source == SpanSource::kLoop && span.marker == SpanMarker::kRetro ? loop
                                                                                                   : nullptr;
  if (totals && IsNumber(span.type)) {
    // A loop that met no records gives 0 for a number. Other types have no sum and show the field
    // of the last record instead, or blanks when there was none.
    const auto sum = totals->totals.find(span.field);
    held = HeldNumber(sum == totals->totals.end() ? 0 : sum->second, DecimalsOf(span.type));
  } else if (totals) {
    if (totals->last.empty()) return blank;
    held = totals->last[span.field - 1];
  } else {
    const auto record = records.find(span.file);
    if (record == records.end()) return blank;
    held = record->second[span.field - 1];
  }
  if (span.marker == SpanMarker::kNormal) {
    whole = true;
    return std::string(PrintTrimEnd(held));
  }
  const std::string shown = Shown(span.type, held, span.length);
  if (IsNumber(span.type)) {
    // Numbers are set against the right edge of the span. The display's own padding is trimmed
    // first, so only the digits and signs have to fit.
    const std::string_view number = PrintTrim(shown);
    if (number.size() <= span.width) return std::string(span.width - number.size(), ' ') + std::string(number);
    // Each cut is noted with its row and column counted from 1, along with the reference of the
    // span.
    cuts_.push_back({r + 1, span.column + 1u, span.reference});
    return std::string(span.width, kCutNumber);
  }
  std::string text(PrintTrimEnd(shown));
  if (text.size() <= span.width) return text + std::string(span.width - text.size(), ' ');
  cuts_.push_back({r + 1, span.column + 1u, span.reference});
  // For a width of 5, "Amsterdam" is shortened to "Amste" and its last letter replaced, giving
  // "Amst~".
  text.resize(span.width);
  text.back() = kCutText;
  return text;
}

// Picks the largest font, up to 10, at which the widest row fits between the margins. Documents
// narrower than 80 columns are treated as 80. If 500 units were free across, 80 columns would
// allow 10.2 and get 10, while 100 columns would get about 8.2.
PrintGeometry PrintGeometryFor(uint16_t columns, uint16_t maxLine) {
  constexpr double kLargestFont = 10, kAdvance = 0.61, kLeading = 1.2;  // DejaVu Sans Mono's advance is 0.602 em
  constexpr uint16_t kLeastColumns = 80;
  const double across = kA4Width - 2 * kPageMargin, down = kA4Height - 2 * kPageMargin;
  PrintGeometry geometry;
  geometry.fontSize = std::min(kLargestFont, across / (std::max(columns, kLeastColumns) * kAdvance));
  geometry.pitch = geometry.fontSize * kLeading;
  // A row count given by the caller is kept as it is; 0 means as many rows as fit at this pitch.
  geometry.rows = maxLine ? maxLine : static_cast<uint16_t>(std::floor(down / geometry.pitch));
  // Too many requested rows are squeezed onto the page: 75 rows in a height of 750 get a pitch of
  // 10, and the font drops to at most 8.33 to keep the leading.
  if (geometry.rows * geometry.pitch > down) {
    geometry.pitch = down / geometry.rows;
    geometry.fontSize = std::min(geometry.fontSize, geometry.pitch / kLeading);
  }
  return geometry;
}

// Every page begins with the header, and the body and footer share the rest. With 60 rows and a
// header of 5, a body of 120 rows takes three pages of 55, 55 and 10.
std::vector<std::vector<std::string>> PrintPages(const FilledDocument& filled, uint16_t pageRows) {
  std::vector<std::vector<std::string>> pages;
  // A header that fills the page leaves no row for anything else, and each new page would be full
  // at once; the empty result tells the caller so.
  if (filled.header.size() >= pageRows) return pages;
  const size_t room = pageRows - filled.header.size();
  const auto newPage = [&] { pages.push_back(filled.header); };
  newPage();
  for (const std::string& row : filled.body) {
    // Tested before a row is added, not after, so a body that ends exactly at the bottom does not
    // leave an extra page with only a header.
    if (pages.back().size() == pageRows) newPage();
    pages.back().push_back(row);
  }
  // The footer stays on one page when one can hold it.
  if (filled.footer.size() <= room && pages.back().size() + filled.footer.size() > pageRows) newPage();
  // A footer longer than the room below the header begins right after the body and runs on over
  // further pages.
  for (const std::string& row : filled.footer) {
    if (pages.back().size() == pageRows) newPage();
    pages.back().push_back(row);
  }
  return pages;
}

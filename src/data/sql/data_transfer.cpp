// data_transfer.cpp - CSV import in one transaction, and export in key order.
#include "data/sql/data_transfer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "data/sql/data_statements.h"
#include "data/sql/data_values.h"
#include "data/sql/sql_note.h"
#include "data/sql/sql_run.h"
#include "format/field_value.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "os/codepage.h"

namespace {

// How often (in bytes read) progress is told.
constexpr size_t kProgressStep = 1 << 16;

// One empty field stands for a blank line, which CsvImport skips between records; a row of two
// empty values is not blank and is checked like any other.
bool IsBlankRow(const std::vector<std::string>& fields) { return fields.size() == 1 && fields[0].empty(); }

// A date field holds eight digits or nothing.
bool DateFits(std::string_view value) {
  if (value.find_first_not_of(' ') == std::string_view::npos) return true;
  return value.size() == 8 && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Turns CSV rows into inserts for CsvImport. Header must succeed once before any Row, since it
// fills columns_ and prepares insert_, which each Row uses again. The transaction is the caller's:
// a failure here only notes the error and answers its code, and rolls nothing back. The layout,
// connection and source text are held by reference and must outlive the object.
class Importer {
 public:
  Importer(SqlConnection& connection, const SqlFileLayout& layout, CsvEncoding encoding, std::string_view source)
      : connection_(connection), layout_(layout), encoding_(encoding), source_(source) {}

  [[nodiscard]] ResultCode Header(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      std::string held;
      if (!Held(name, held)) return Bad(1, "a column name the encoding cannot give");
      const auto field = std::find_if(layout_.fields.begin(), layout_.fields.end(), [&held](const SqlField& f) { return f.name == held; });
      if (field == layout_.fields.end()) return Bad(1, "no field " + name + " in " + Utf8FromText(layout_.name));
      const size_t column = static_cast<size_t>(field - layout_.fields.begin());
      // A column given twice would have its first values dropped without a word.
      if (std::find(columns_.begin(), columns_.end(), column) != columns_.end()) return Bad(1, "the column " + name + " is given twice");
      // With layout fields A, B, C, a header of C,A gives columns_ {2, 0}: the first value of
      // every row goes to C, the second to A.
      columns_.push_back(column);
    }
    // Prepared once for all rows; the statement takes every field and key column, whichever
    // columns the CSV names.
    if (ResultCode failed = connection_.Prepare(DataStatementSql(connection_, layout_, DataStatement::kInsertRow, 0), insert_))
      return Failure(1, failed);
    return 0;
  }

  [[nodiscard]] ResultCode Row(const std::vector<std::string>& values, size_t line) {
    if (values.size() != columns_.size())
      return Bad(line, std::to_string(values.size()) + " values for " + std::to_string(columns_.size()) + " columns");
    // Starting from blanks gives fields without a CSV column a blank value and keeps the row
    // before from showing through.
    record_.assign(layout_.recordLength, ' ');
    for (size_t c = 0; c < values.size(); ++c) {
      const SqlField& field = layout_.fields[columns_[c]];
      std::string held;
      if (!Held(values[c], held)) return Bad(line, "field " + Utf8FromText(field.name) + ": a character the encoding cannot give");
      // why brings its own separator, a colon or " holds", so none is added here.
      if (std::string why; !FieldValueFits(field, held, why)) return Bad(line, "field " + Utf8FromText(field.name) + Utf8FromText(why));
      if (FieldIsNumber(field.type)) {
        PoolScope scope;
        SqlValue number;
        const TextRef fitted = FieldFit(field.type, TextRef(held.data(), static_cast<uint16_t>(std::min(held.size(), kMaxTextLength))), field.length);
        // number serves only as a check; the value that is bound is read back from the finished
        // record below.
        if (held.size() > field.length || fitted.failed() || ColumnFromHeld(field, held, number) != 0)
          return Bad(line, "field " + Utf8FromText(field.name) + ": " + values[c] + " is no number of " + std::to_string(field.length) + " characters");
        // A copy is taken while the scope is open, as fitted is only a reference to text held
        // elsewhere.
        held = std::string(fitted.view());
      } else if (held.size() > field.length) {
        return Bad(line, "field " + Utf8FromText(field.name) + " holds " + std::to_string(held.size()) + " characters, at most " + std::to_string(field.length));
      } else if ((field.type == 'D' || field.type == 'F') && !DateFits(held)) {
        return Bad(line, "field " + Utf8FromText(field.name) + ": " + values[c] + " is no date (YYYYMMDD)");
      }
      RecordFieldSet(field, held, record_);
    }
    std::vector<SqlValue> columns;
    // Columns are taken from the whole record, so fields the CSV leaves out are bound too: blank
    // numbers as NULL, blank texts as empty. RecordColumns has noted its own failure.
    if (ResultCode failed = RecordColumns(layout_, record_, columns)) return failed;
    SqlRun insert(connection_, 0, insert_.get());
    // Binding goes by position: fields in layout order, then the keys, as kInsertRow expects.
    for (size_t f = 0; f < columns.size(); ++f) insert.Value(layout_.fields[f], columns[f]);
    // Keys are numbered from 1 and computed from the record, so every field must be set in it
    // first.
    for (size_t key = 1; key <= layout_.keys.size(); ++key) insert.Text(Utf8FromText(KeyBytes(layout_, key, record_)));
    // A failed bind also comes out here, since SqlRun keeps its code and then does not step.
    // StepOnce resets the statement for the next row.
    if (insert.StepOnce() == SqlStep::Failed) return Failure(line, insert.code());
    return 0;
  }

  [[nodiscard]] ResultCode Bad(size_t line, const std::string& what) {
    return SqlNoteDetail(rc::kDataError, ErrorModule::DataFile, Where(line) + what);
  }

 private:
  std::string Where(size_t line) const { return std::string(source_) + " line " + std::to_string(line) + ": "; }
  // The failure `code` of the database at a line.
  [[nodiscard]] ResultCode Failure(size_t line, ResultCode code) {
    const std::string& detail = connection_.LastError().detail;
    // A duplicate key is a row that does not fit, as any other: an error of the import, not a status.
    if (code == sqlcode::kDuplicateKey) return SqlNoteDetail(rc::kDataError, ErrorModule::DataFile, Where(line) + "a key already there (" + detail + ")");
    return SqlNoteDetail(code, ErrorModule::DataFile, Where(line) + detail);
  }
  // The value in Windows-1252, as the record holds it.
  bool Held(const std::string& value, std::string& held) const {
    if (encoding_ == CsvEncoding::kWindows1252) {
      held = value;
      return true;
    }
    // The round trip refuses malformed UTF-8, whose bytes cannot come back the same from UTF-16.
    return NarrowExact(Utf8ToUtf16(value), held) && Utf16ToUtf8(Utf8ToUtf16(value)) == value;
  }

  SqlConnection& connection_;
  const SqlFileLayout& layout_;
  CsvEncoding encoding_;
  std::string_view source_;
  std::vector<size_t> columns_;
  std::unique_ptr<SqlStatement> insert_;
  std::string record_;
};

void CsvAppend(std::string& csv, std::string_view value) {
  // Outer blanks are quoted as well, so that a reader that trims bare values keeps them.
  const bool quote = value.find_first_of(",\"\r\n") != std::string_view::npos || (!value.empty() && (value.front() == ' ' || value.back() == ' '));
  if (!quote) {
    csv += value;
    return;
  }
  csv += '"';
  for (char c : value) {
    // A quote inside is doubled: a"b is written as "a""b".
    if (c == '"') csv += '"';
    csv += c;
  }
  csv += '"';
}

}  // namespace

ResultCode CsvImport(SqlConnection& connection, const SqlFileLayout& layout, CsvReader& reader, size_t total, CsvEncoding encoding,
                     std::string_view source, const ImportProgress& progress, size_t& rows) {
  rows = 0;
  Importer importer(connection, layout, encoding, source);
  // A spreadsheet's UTF-8 export starts with a byte-order mark: part of no column name.
  if (reader.SkipByteOrderMark() && encoding != CsvEncoding::kUtf8)
    return importer.Bad(1, "a UTF-8 byte-order mark: import it with --encoding utf-8");
  std::vector<std::string> fields;
  size_t line = 1;
  // line is captured by reference, so the message gives the line of the latest read.
  const auto rowFailure = [&importer, &line](CsvRow row) {
    if (row == CsvRow::kTooLong) return importer.Bad(line, "a row longer than " + std::to_string(kCsvMaxRowBytes) + " bytes");
    return importer.Bad(line, row == CsvRow::kReadFailed ? "the file could not be read" : "a quote left open");
  };
  CsvRow row = reader.Next(fields, line);
  if (row == CsvRow::kEnd || (row == CsvRow::kRow && IsBlankRow(fields))) return importer.Bad(1, "no header row of field names");
  if (row != CsvRow::kRow) return rowFailure(row);
  // The returns above need no rollback, as nothing is open yet; every return below comes after a
  // Commit or a Rollback.
  if (ResultCode failed = connection.Begin()) return SqlNote(connection, failed, ErrorModule::DataFile, source);
  ResultCode failed = importer.Header(fields);
  size_t told = 0;
  while (!failed && (row = reader.Next(fields, line)) != CsvRow::kEnd) {
    // A failed read is never taken for the end: the rows read so far are not committed.
    if (row != CsvRow::kRow) {
      failed = rowFailure(row);
    } else if (!IsBlankRow(fields)) {
      failed = importer.Row(fields, line);
      rows += failed ? 0 : 1;
    }
    // Checked after each row: with told at 0, a row ending at byte 70000 is reported, and the next
    // report waits for byte 135536.
    if (progress && reader.position() - told >= kProgressStep) {
      told = reader.position();
      // The total is raised if more was read than the caller announced, so done never exceeds it.
      progress(told, std::max(total, told));
    }
  }
  if (!failed) {
    if (ResultCode committed = connection.Commit()) failed = SqlNote(connection, committed, ErrorModule::DataFile, source);
  }
  if (failed) {
    (void)connection.Rollback();  // the failure noted is the one reported
    rows = 0;
    return failed;
  }
  // The last call says the whole is done, even for a CSV shorter than one step; a failed import
  // does not get it.
  if (progress) progress(reader.position(), reader.position());
  return 0;
}

ResultCode CsvImport(SqlConnection& connection, const SqlFileLayout& layout, std::string_view csv, CsvEncoding encoding,
                     std::string_view source, const ImportProgress& progress, size_t& rows) {
  CsvReader reader = CsvReader::OfBytes(csv);
  return CsvImport(connection, layout, reader, csv.size(), encoding, source, progress, rows);
}
// On failure csv keeps what was written up to then, so it is of use only when 0 comes back.
ResultCode CsvExport(SqlConnection& connection, const SqlFileLayout& layout, CsvEncoding encoding, std::string& csv) {
  csv.clear();
  std::string select = "SELECT ";
  for (size_t f = 0; f < layout.fields.size(); ++f) select += (f ? "," : "") + connection.QuoteIdentifier(SqlName(layout.fields[f].name));
  select += " FROM " + connection.QuoteIdentifier(SqlName(layout.name)) + " ORDER BY " + connection.QuoteIdentifier(KeyColumnName(1)) + "," +
            connection.QuoteIdentifier(kRowColumn);
  std::unique_ptr<SqlStatement> statement;
  const ResultCode prepared = connection.Prepare(select, statement);
  SqlRun rows(connection, prepared, statement.get());
  if (rows.code()) return SqlNote(connection, rows.code(), ErrorModule::DataFile, Utf8FromText(layout.name));
  const auto encoded = [encoding](std::string_view held) { return encoding == CsvEncoding::kUtf8 ? Utf8FromText(held) : std::string(held); };
  for (size_t f = 0; f < layout.fields.size(); ++f) {
    if (f) csv += ',';
    CsvAppend(csv, encoded(layout.fields[f].name));
  }
  csv += "\r\n";
  SqlStep step;
  size_t record = 0;
  while ((step = rows.Step()) == SqlStep::Row) {
    ++record;
    for (size_t f = 0; f < layout.fields.size(); ++f) {
      const SqlValue value = ColumnRead(rows.statement(), static_cast<int>(f), layout.fields[f]);
      std::string held;
      // NULL fits as blanks, so value holds a text whenever this branch uses it.
      if (!HeldFromColumnFits(layout.fields[f], value, held)) {
        // A CSV that could not be imported again is no export.
        return SqlNoteDetail(rc::kDataOutBound, ErrorModule::DataFile,
                             "record " + std::to_string(record) + " (in key order) of " + Utf8FromText(layout.name) + ": field " +
                                 Utf8FromText(layout.fields[f].name) + " holds " + *value + ", wider than its " +
                                 std::to_string(layout.fields[f].length) + " characters");
      }
      const size_t last = held.find_last_not_of(' ');
      std::string_view shown = last == std::string::npos ? std::string_view() : std::string_view(held).substr(0, last + 1);
      // Numbers are right-aligned in the held text: "   12.50" is written as 12.50. With shown
      // empty, the search finds nothing and min makes the cut zero.
      if (FieldIsNumber(layout.fields[f].type)) shown.remove_prefix(std::min(shown.find_first_not_of(' '), shown.size()));
      if (f) csv += ',';
      CsvAppend(csv, encoded(shown));
    }
    csv += "\r\n";
  }
  // The loop ends both at the last row and at a failure; without this test a cut-off export would
  // pass as complete.
  if (step == SqlStep::Failed) return SqlNote(connection, rows.code(), ErrorModule::DataFile, Utf8FromText(layout.name));
  return 0;
}

// data_engine.cpp - the data-file operations as SQL statements over one connection.
#include "files/sql/data_engine.h"

#include <algorithm>
#include <cstring>

#include "expr/sys_vars.h"
#include "files/sql/data_schema.h"
#include "files/sql/data_transfer.h"
#include "files/sql/sql_note.h"
#include "format/field_value.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "platform/os/name_match.h"

namespace {

// The statements a file prepares, each once (per key where the key matters).
enum Purpose : int { kFindAt, kTopRows, kBottomRows, kNextRows, kPreviousRows, kReloadRow, kInsertRow, kUpdateRow, kDeleteRow, kCountRows, kRowExists };

// The sizes are compared first because std::equal takes its length from the first range alone and
// would read past a shorter second one.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return FoldCase1252(static_cast<unsigned char>(x)) == FoldCase1252(static_cast<unsigned char>(y));
         });
}

// Removes blanks only, no other white space. A text of nothing but blanks becomes empty, and as a
// search prefix in Find or DataFileMoveExt the empty text matches every key.
std::string_view TrimEnd(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

TextRef Held(const std::string& text) { return AcumPush(TextRef(text.data(), static_cast<uint16_t>(std::min(text.size(), kMaxTextLength)))); }

}  // namespace

// The caller's engine pointer is assigned in the last step, so a schema that fails to load leaves
// it as it was.
ResultCode SqlDataEngine::Open(std::unique_ptr<SqlConnection> connection, std::unique_ptr<SqlDataEngine>& engine) {
  std::vector<SqlFileLayout> layouts;
  if (ResultCode failed = SchemaLoad(*connection, layouts)) return failed;
  std::unique_ptr<SqlDataEngine> made(new SqlDataEngine(std::move(connection)));
  // Each file at its dictionary number, whatever the order or gaps of the meta tables.
  for (SqlFileLayout& layout : layouts) {
    if (layout.number == 0) continue;
    // Numbers start at 1 and index files_ less one. If the layouts carry numbers 1 and 3, the
    // vector grows to 3 and slot 2 keeps a layout without fields, which State refuses.
    if (made->files_.size() < layout.number) made->files_.resize(layout.number);
    FileState& state = made->files_[layout.number - 1];
    // From here on the loop variable is moved from, so the table name and the record length below
    // are taken from state.layout.
    state.layout = std::move(layout);
    state.table = made->connection_->QuoteIdentifier(SqlName(state.layout.name));
    state.buffer.assign(state.layout.recordLength, ' ');
  }
  engine = std::move(made);
  return 0;
}

SqlDataEngine::FileState* SqlDataEngine::State(uint16_t file) {
  // A number the meta tables skip names no file.
  return file >= 1 && file <= files_.size() && !files_[file - 1].layout.fields.empty() ? &files_[file - 1] : nullptr;
}

// There is no FileState to go with such a number, so the code is returned directly and not through
// Answer.
ResultCode SqlDataEngine::NoFile(uint16_t file) {
  return SqlNoteDetail(rc::kFileOutBound, ErrorModule::DataFile, "no data file " + std::to_string(file) + " is open");
}

// Tests the range only, unlike State: a number skipped by the meta tables answers its empty
// buffer, not null.
const std::string* SqlDataEngine::RecordBuffer(uint16_t file) const {
  return file >= 1 && file <= files_.size() ? &files_[file - 1].buffer : nullptr;
}

// Fetch reads these columns by position, so the order here and there must agree. With three
// fields, column 0 is the row number, 1 to 3 are the fields and 4 is the key.
std::string SqlDataEngine::SelectList(const FileState& state, uint16_t key) const {
  std::string list = connection_->QuoteIdentifier(kRowColumn);
  for (const SqlField& field : state.layout.fields) list += "," + connection_->QuoteIdentifier(SqlName(field.name));
  return list + "," + connection_->QuoteIdentifier(KeyColumnName(key));
}

// Prepares a statement on first use and keeps it under purpose and key; later calls get the same
// one back after a Reset. Statements whose text does not depend on a key are asked for with key 0,
// so they share one slot. A null answer means the statement could not be prepared, and the callers
// turn it into Failure.
SqlStatement* SqlDataEngine::Statement(FileState& state, int purpose, uint16_t key) {
  std::unique_ptr<SqlStatement>& slot = state.statements[{purpose, key}];
  if (slot) {
    slot->Reset();
    return slot.get();
  }
  SqlConnection& c = *connection_;
  const auto p = [&c](int n) { return c.Placeholder(n); };
  const std::string k = c.QuoteIdentifier(KeyColumnName(key)), r = c.QuoteIdentifier(kRowColumn);
  const std::string select = "SELECT " + SelectList(state, key) + " FROM " + state.table;
  // Key 1 is unique, so its order needs no row number; other keys may repeat.
  const bool unique = key == 1;
  const std::string forward = unique ? " ORDER BY " + k : " ORDER BY " + k + "," + r;
  const std::string backward = unique ? " ORDER BY " + k + " DESC" : " ORDER BY " + k + " DESC," + r + " DESC";
  const size_t keyCount = state.layout.keys.size();
  std::string sql;
  switch (purpose) {
    // The first record at or after the wanted key, which need not match it; Find decides that from
    // the key it gets.
    case kFindAt: sql = select + " WHERE " + k + ">=" + p(1) + forward + " LIMIT 1"; break;
    case kTopRows: sql = select + forward + " LIMIT " + p(1); break;
    // Reads in descending order, so the first row returned is the last record of the file.
    case kBottomRows: sql = select + backward + " LIMIT " + p(1); break;
    case kNextRows:
      // For a key that may repeat, key and row number are compared as a pair. After "SMITH" in row
      // 7 comes "SMITH" in row 9, then "SMYTHE" in row 2; comparing the key alone would skip the
      // second "SMITH".
      sql = unique ? select + " WHERE " + k + ">" + p(1) + forward + " LIMIT " + p(2)
                   : select + " WHERE (" + k + "," + r + ")>(" + p(1) + "," + p(2) + ")" + forward + " LIMIT " + p(3);
      break;
    case kPreviousRows:
      sql = unique ? select + " WHERE " + k + "<" + p(1) + backward + " LIMIT " + p(2)
                   : select + " WHERE (" + k + "," + r + ")<(" + p(1) + "," + p(2) + ")" + backward + " LIMIT " + p(3);
      break;
    case kReloadRow: sql = select + " WHERE " + r + "=" + p(1); break;
    case kInsertRow: sql = InsertSql(c, state.layout); break;
    case kUpdateRow:
    case kDeleteRow: {
      // Placeholders are numbered in the order BindRecord and BindPrevious fill them. An update
      // with three fields and two keys uses 1 to 3 for the fields, 4 and 5 for the keys, 6 for the
      // row number and 7 to 9 for the previous values. A delete starts with the row number at 1.
      int n = 1;
      if (purpose == kUpdateRow) {
        sql = "UPDATE " + state.table + " SET ";
        for (const SqlField& field : state.layout.fields) {
          sql += (n > 1 ? "," : "") + c.QuoteIdentifier(SqlName(field.name)) + "=" + p(n);
          ++n;
        }
        for (size_t key = 1; key <= keyCount; ++key) sql += "," + c.QuoteIdentifier(KeyColumnName(key)) + "=" + p(n++);
      } else {
        sql = "DELETE FROM " + state.table;
      }
      // The previous image: the row changes only when every field still holds what was read.
      sql += " WHERE " + r + "=" + p(n++);
      // The comparison has to be null-safe: with a plain "=", a NULL field would not equal its own
      // previous NULL, and the record could not be saved or deleted.
      for (const SqlField& field : state.layout.fields)
        sql += " AND " + c.QuoteIdentifier(SqlName(field.name)) + " " + std::string(c.NullSafeEqual()) + " " + p(n++);
      // The returned row number tells the outcome: the step answers Row when the record was
      // changed and Done when the WHERE matched nothing. Save and Delete rely on this.
      sql += " RETURNING " + r;
      break;
    }
    case kCountRows: sql = "SELECT count(*) FROM " + state.table; break;
    case kRowExists: sql = "SELECT 1 FROM " + state.table + " WHERE " + r + "=" + p(1); break;
    default: return nullptr;
  }
  if (c.Prepare(sql, slot)) return nullptr;
  return slot.get();
}

ResultCode SqlDataEngine::Failure(FileState& state, ErrorModule module) {
  return Answer(state, SqlNote(*connection_, SqlFailureCode(connection_->LastError().failure), module, Utf8FromText(state.layout.name)));
}

// Makes a fetched or written row the current record: its fields go into the buffer, its values
// become the previous image for the next save or delete, and its key and row number become the
// position that next and previous start from.
void SqlDataEngine::Take(FileState& state, Row&& row) {
  // Blanking first keeps bytes of the former record from surviving where no field covers them.
  state.buffer.assign(state.layout.recordLength, ' ');
  for (size_t f = 0; f < state.layout.fields.size(); ++f)
    RecordFieldSet(state.layout.fields[f], HeldFromColumn(state.layout.fields[f], row.values[f]), state.buffer);
  // The values are moved away only after the loop above has read them.
  state.previous = std::move(row.values);
  // The row number is kept twice because the two part ways: Delete and a new record clear
  // currentRow but leave the position for the next movement.
  state.currentRow = row.row;
  state.positioned = true;
  state.positionKey = std::move(row.key);
  state.positionRow = row.row;
}

// Reads the whole result and resets the statement, so the cached statement is free again when the
// rows are used. After a failure the rows may be incomplete, and callers return without touching
// them.
ResultCode SqlDataEngine::Fetch(FileState& state, SqlStatement& statement, std::vector<Row>& rows) {
  rows.clear();
  const int fields = static_cast<int>(state.layout.fields.size());
  SqlStep step;
  while ((step = statement.Step()) == SqlStep::Row) {
    Row row;
    row.row = statement.ColumnInteger(0);
    row.values.resize(static_cast<size_t>(fields));
    // Field columns start at 1, behind the row number.
    for (int f = 0; f < fields; ++f) row.values[static_cast<size_t>(f)] = ColumnRead(statement, f + 1, state.layout.fields[static_cast<size_t>(f)]);
    row.key = std::string(statement.ColumnText(fields + 1));
    rows.push_back(std::move(row));
  }
  statement.Reset();
  return step == SqlStep::Failed ? Failure(state, ErrorModule::DataFile) : 0;
}

// Takes the next row from the read-ahead if it can, otherwise runs a statement from the current
// position and refills the read-ahead. The first row fetched becomes the current record and the
// others wait in state.ahead.
ResultCode SqlDataEngine::Move(FileState& state, uint16_t movement) {
  const bool forward = movement == movement::kTop || movement == movement::kNext;
  const uint16_t walk = forward ? movement::kNext : movement::kPrevious;
  // Waiting rows serve only a repeated step in the direction they were read. A turn from next to
  // previous falls through, drops them and queries from the current position.
  if ((movement == movement::kNext || movement == movement::kPrevious) && state.aheadMovement == movement && !state.ahead.empty()) {
    Row row = std::move(state.ahead.back());
    state.ahead.pop_back();
    Take(state, std::move(row));
    return Answer(state, 0);
  }
  state.ahead.clear();
  const uint16_t key = state.currentKey;
  // Next on a file without a position starts at the top, and previous at the bottom.
  int purpose = forward ? kTopRows : kBottomRows;
  if ((movement == movement::kNext || movement == movement::kPrevious) && state.positioned)
    purpose = forward ? kNextRows : kPreviousRows;
  SqlStatement* statement = Statement(state, purpose, key);
  if (!statement) return Failure(state, ErrorModule::SqlExec);
  // The number of bindings varies: key and limit for key 1, key, row number and limit for other
  // keys, and the limit alone for top and bottom.
  int n = 1;
  if (purpose == kNextRows || purpose == kPreviousRows) {
    statement->BindText(n++, state.positionKey);
    if (key != 1) statement->BindInteger(n++, state.positionRow);
  }
  statement->BindInteger(n, kReadAheadRows);
  std::vector<Row> rows;
  if (ResultCode failed = Fetch(state, *statement, rows)) return failed;
  // Running off either end leaves the buffer, the current record and the position as they were.
  if (rows.empty()) return Answer(state, sqlcode::kNotFound);
  Take(state, std::move(rows.front()));
  // Stored in reverse so that pop_back gives the nearest row. Of rows 1 to 4, row 1 is taken and
  // 4, 3, 2 are stored, leaving 2 at the back.
  for (size_t i = rows.size(); i-- > 1;) state.ahead.push_back(std::move(rows[i]));
  // Top is recorded as next and bottom as previous, so the first step after either is served from
  // the rows just read.
  state.aheadMovement = walk;
  return Answer(state, 0);
}

// Positions the file at the first key not below the text and answers 0 only if that key begins
// with it. "SMI" landing on "SMITH" succeeds. "SMA" landing on "SMITH" answers kNotFound, yet
// "SMITH" is then the current record.
ResultCode SqlDataEngine::Find(FileState& state, uint16_t key, const std::string& keyText) {
  state.ahead.clear();
  if (key == 0 || key > state.layout.keys.size())
    return Answer(state, SqlNoteDetail(rc::kDataOutBound, ErrorModule::DataFile, "key " + std::to_string(key) + " (" + Utf8FromText(state.layout.name) + ")"));
  // The key stays selected even when nothing is found, and later movements follow it. The text is
  // kept as given for BufferKeySet, which lays it over a new record.
  state.currentKey = key;
  state.searchKey = keyText;
  SqlStatement* statement = Statement(state, kFindAt, key);
  if (!statement) return Failure(state, ErrorModule::SqlExec);
  const std::string wanted = Utf8FromText(keyText);
  statement->BindText(1, wanted);
  std::vector<Row> rows;
  if (ResultCode failed = Fetch(state, *statement, rows)) return failed;
  if (rows.empty()) {
    // Past the last record: nothing current, and previous gives the last record.
    state.buffer.assign(state.layout.recordLength, ' ');
    state.currentRow.reset();
    state.positioned = true;
    state.positionKey = wanted;
    state.positionRow = 0;
    return Answer(state, sqlcode::kNotFound);
  }
  Take(state, std::move(rows.front()));
  // Trailing blanks are padding and not part of what must match; without the trim, "SMI" padded to
  // the key length would not match "SMITH".
  const std::string_view prefix = TrimEnd(keyText);
  const std::string found = KeyBytes(state.layout, key, state.buffer);
  return Answer(state, found.compare(0, prefix.size(), prefix) == 0 ? 0 : sqlcode::kNotFound);
}

// Binds the fields and then the text of each key, starting at placeholder first; next receives the
// first number left free. Three fields and two keys from 1 give 6, which Save passes to
// BindPrevious. The whole record is converted before anything is bound, so a field that does not
// convert stops the write early.
ResultCode SqlDataEngine::BindRecord(FileState& state, SqlStatement& statement, int first, int& next) {
  std::vector<SqlValue> values;
  if (ResultCode failed = RecordColumns(state.layout, state.buffer, values)) return Answer(state, failed);
  int n = first;
  for (size_t f = 0; f < values.size(); ++f) ColumnBind(statement, n++, state.layout.fields[f], values[f], connection_->NumberForm());
  for (size_t key = 1; key <= state.layout.keys.size(); ++key) statement.BindText(n++, Utf8FromText(KeyBytes(state.layout, key, state.buffer)));
  next = n;
  return 0;
}

// Needs a current record: currentRow is dereferenced untested, and Save and Delete check it
// beforehand.
void SqlDataEngine::BindPrevious(const FileState& state, SqlStatement& statement, int first) {
  int n = first;
  statement.BindInteger(n++, *state.currentRow);
  // In the form the record was written in, so that an unchanged record compares equal exactly.
  for (size_t f = 0; f < state.previous.size(); ++f) ColumnBind(statement, n++, state.layout.fields[f], state.previous[f], connection_->NumberForm());
}

// Called when a statement tied to the current row found nothing. A second query by row number
// alone tells whether the record still exists; the code is the same in both cases and only the
// detail text differs.
ResultCode SqlDataEngine::Changed(FileState& state, std::string_view operation) {
  SqlStatement* exists = Statement(state, kRowExists, 0);
  if (!exists) return Failure(state, ErrorModule::SqlExec);
  exists->BindInteger(1, *state.currentRow);
  const SqlStep step = exists->Step();
  exists->Reset();
  if (step == SqlStep::Failed) return Failure(state, ErrorModule::DataFile);
  const std::string what = step == SqlStep::Row ? "changed by another user since it was read" : "deleted by another user since it was read";
  return Answer(state, SqlNoteDetail(sqlcode::kChangedByAnother, ErrorModule::DataFile,
                                     std::string(operation) + ": the record was " + what + " (" + Utf8FromText(state.layout.name) + ")"));
}

// Takes over the record just written without reading it back. The previous image is rebuilt from
// the buffer, so a second save compares with what this one stored, and the position moves to the
// record's place under the current key.
ResultCode SqlDataEngine::Written(FileState& state, int64_t rowNumber) {
  Row row;
  row.row = rowNumber;
  (void)RecordColumns(state.layout, state.buffer, row.values);  // bound by the write, so it holds
  row.key = Utf8FromText(KeyBytes(state.layout, state.currentKey, state.buffer));
  Take(state, std::move(row));
  return Answer(state, 0);
}

ResultCode SqlDataEngine::Insert(FileState& state) {
  state.ahead.clear();
  SqlStatement* statement = Statement(state, kInsertRow, 0);
  if (!statement) return Failure(state, ErrorModule::SqlExec);
  int next = 1;
  if (ResultCode failed = BindRecord(state, *statement, 1, next)) return failed;
  const SqlStep step = statement->Step();
  // The insert gives back the number of its new row, so any step other than Row is a failure.
  if (step != SqlStep::Row) {
    statement->Reset();
    return Failure(state, ErrorModule::DataFile);
  }
  // The column is read before the Reset ends the result it belongs to.
  const int64_t row = statement->ColumnInteger(0);
  statement->Reset();
  return Written(state, row);
}

// Updates the row only if it still holds the values last read. The rows read ahead are dropped
// first, because the write may change a key and with it the order they were read in.
ResultCode SqlDataEngine::Save(FileState& state) {
  state.ahead.clear();
  if (!state.currentRow)
    return Answer(state, SqlNoteDetail(sqlcode::kNotFound, ErrorModule::DataFile, "no current record to save (" + Utf8FromText(state.layout.name) + ")"));
  SqlStatement* statement = Statement(state, kUpdateRow, 0);
  if (!statement) return Failure(state, ErrorModule::SqlExec);
  int next = 1;
  if (ResultCode failed = BindRecord(state, *statement, 1, next)) return failed;
  BindPrevious(state, *statement, next);
  const SqlStep step = statement->Step();
  statement->Reset();
  if (step == SqlStep::Failed) return Failure(state, ErrorModule::DataFile);
  // Done without a row means that the comparison with the previous values failed or the row is
  // gone; Changed finds out which.
  if (step == SqlStep::Done) return Changed(state, "SVE");
  return Written(state, *state.currentRow);
}

ResultCode SqlDataEngine::Delete(FileState& state) {
  state.ahead.clear();
  if (!state.currentRow)
    return Answer(state, SqlNoteDetail(sqlcode::kNotFound, ErrorModule::DataFile, "no current record to delete (" + Utf8FromText(state.layout.name) + ")"));
  SqlStatement* statement = Statement(state, kDeleteRow, 0);
  if (!statement) return Failure(state, ErrorModule::SqlExec);
  BindPrevious(state, *statement, 1);
  const SqlStep step = statement->Step();
  statement->Reset();
  if (step == SqlStep::Failed) return Failure(state, ErrorModule::DataFile);
  if (step == SqlStep::Done) return Changed(state, "DEL");
  // The position stays where the record was: next gives the one after it.
  state.currentRow.reset();
  // The previous image belongs to the deleted row and goes with it.
  state.previous.clear();
  state.buffer.assign(state.layout.recordLength, ' ');
  return Answer(state, 0);
}

// Changes the record buffer only; the database sees the value at the next save or insert. The
// checks come before RecordFieldSet, so a refused value leaves the buffer unchanged.
ResultCode SqlDataEngine::BufferFldPut(uint16_t file, uint16_t field, TextRef text) {
  FileState* state = State(file);
  if (!state) return NoFile(file);
  if (text.failed()) return text.code();
  if (field == 0 || field > state->layout.fields.size())
    return SqlNoteDetail(rc::kDataOutBound, ErrorModule::BufferFld, "(File:" + std::to_string(file) + ", Field:" + std::to_string(field) + ")");
  const SqlField& target = state->layout.fields[field - 1];
  // What an import would refuse is refused here too, whether a screen or an expression puts it:
  // never cut or rounded to fit.
  std::string why;
  if (!FieldValueFits(target, text.view(), why))
    return SqlNoteDetail(rc::kDataError, ErrorModule::BufferFld, "field " + Utf8FromText(target.name) + " of " + Utf8FromText(state->layout.name) + Utf8FromText(why));
  // Releases the accumulators that fitting the text uses; the fitted text must therefore be copied
  // into the buffer before the scope ends.
  PoolScope scope;
  const TextRef fitted = FieldFit(target.type, text, target.length);
  if (fitted.failed()) return fitted.code();
  RecordFieldSet(target, fitted.view(), state->buffer);
  return 0;
}

// Resolves a reference of the form field{file}, each part a name or a number. It notes no error
// itself, so BufferFldType can probe with it; FieldOf adds the note for the methods that report.
ResultCode SqlDataEngine::FieldLookup(TextRef reference, uint16_t& file, uint16_t& field) {
  const std::string_view text = reference.view();
  const size_t open = text.find('{');
  if (open == std::string_view::npos || text.back() != '}') return rc::kSyntaxError;
  // The 2 stands for the two braces: in "Name{12}" the brace is at 4 and the size is 8, which
  // leaves 2 characters, "12".
  const std::string_view filePart = text.substr(open + 1, text.size() - open - 2), fieldPart = text.substr(0, open);
  if (filePart.empty()) {
    file = static_cast<uint16_t>(IntVarGet(sysvar::kCurFil));
  } else if (static_cast<unsigned char>(filePart[0]) > 0x40) {
    // A first character above "@" makes this a file name; digits lie below it and take the branch
    // for numbers.
    file = DataFileByName(TextRef(filePart.data(), static_cast<uint16_t>(filePart.size())));
  } else {
    file = static_cast<uint16_t>(std::strtoul(std::string(filePart).c_str(), nullptr, 10));
  }
  const FileState* state = State(file);
  if (!state) return rc::kFileOutBound;
  for (size_t f = 0; f < state->layout.fields.size(); ++f) {
    if (state->layout.fields[f].name == fieldPart) {
      field = static_cast<uint16_t>(f + 1);
      return 0;
    }
  }
  // Tried only after no name matched, so a field actually named "2" wins over the second field.
  // Text that is not a number converts to 0 and is refused.
  const unsigned long number = std::strtoul(std::string(fieldPart).c_str(), nullptr, 10);
  if (number == 0 || number > state->layout.fields.size()) return rc::kSyntaxError;
  field = static_cast<uint16_t>(number);
  return 0;
}

ResultCode SqlDataEngine::FieldOf(TextRef reference, uint16_t& file, uint16_t& field) {
  if (reference.failed()) return reference.code();
  const ResultCode found = FieldLookup(reference, file, field);
  if (found == 0) return 0;
  return SqlNoteDetail(found, ErrorModule::BufferFld, "Field:" + Utf8FromText(reference.view()));
}

ResultCode SqlDataEngine::BufferFldPutExp(TextRef reference, TextRef value) {
  uint16_t file = 0, field = 0;
  if (ResultCode failed = FieldOf(reference, file, field)) return failed;
  return BufferFldPut(file, field, value);
}

TextRef SqlDataEngine::BufferFldGet(TextRef reference) {
  uint16_t file = 0, field = 0;
  if (ResultCode failed = FieldOf(reference, file, field)) return TextRef::Fail(failed);
  // FieldOf has succeeded, so both numbers are in range and can be used as indexes without a
  // further test.
  const FileState& state = files_[file - 1];
  const SqlField& target = state.layout.fields[field - 1];
  return Held(state.buffer.substr(target.offset, target.length));
}

char SqlDataEngine::BufferFldType(TextRef reference) {
  uint16_t file = 0, field = 0;
  // Only a classification: a reference that names nothing is reported when it is read.
  if (reference.failed() || FieldLookup(reference, file, field) != 0) return 0;
  return files_[file - 1].layout.fields[field - 1].type;
}

ResultCode SqlDataEngine::BufferKeySet(uint16_t file, uint16_t key) {
  FileState* state = State(file);
  if (!state) return NoFile(file);
  if (key == 0 || key > state->layout.keys.size())
    return SqlNoteDetail(rc::kDataOutBound, ErrorModule::BufferFld, "key " + std::to_string(key) + " (" + Utf8FromText(state->layout.name) + ")");
  // A new record: blank but for the key laid over its segments.
  state->buffer.assign(state->layout.recordLength, ' ');
  // Without a current row, Save and Delete refuse the record; it can only be inserted.
  state->currentRow.reset();
  size_t from = 0;
  for (const SqlKeySegment& segment : state->layout.keys[key - 1]) {
    // Cuts the search text into consecutive pieces, one per segment. With segments of 10 and 4,
    // "SMITH" padded to 10 goes to the first and the following "0042" to the second. The start is
    // limited to the text's size because substr throws beyond it; a short text leaves the later
    // segments blank.
    const std::string_view part = std::string_view(state->searchKey).substr(std::min(from, state->searchKey.size()), segment.length);
    const size_t end = std::min<size_t>(size_t{segment.start} + segment.length, state->buffer.size());
    if (segment.start < end) state->buffer.replace(segment.start, std::min(part.size(), end - segment.start), part.substr(0, end - segment.start));
    from += segment.length;
  }
  return 0;
}

ResultCode SqlDataEngine::DataFileCounter(uint16_t file, uint32_t& records) {
  records = 0;
  FileState* state = State(file);
  if (!state) return NoFile(file);
  SqlStatement* statement = Statement(*state, kCountRows, 0);
  if (!statement) return Failure(*state, ErrorModule::SqlExec);
  const SqlStep step = statement->Step();
  if (step == SqlStep::Row) records = static_cast<uint32_t>(statement->ColumnInteger(0));
  statement->Reset();
  return step == SqlStep::Row ? 0 : Failure(*state, ErrorModule::DataFile);
}

ResultCode SqlDataEngine::DataFileDelete(uint16_t file) {
  FileState* state = State(file);
  return state ? Delete(*state) : NoFile(file);
}

ResultCode SqlDataEngine::DataFileFind(uint16_t file, uint16_t key, TextRef keyText) {
  FileState* state = State(file);
  if (!state) return NoFile(file);
  if (keyText.failed()) return keyText.code();
  // Key 0 stands for the key already in use.
  return Find(*state, key ? key : state->currentKey, std::string(keyText.view()));
}

ResultCode SqlDataEngine::DataFileInsert(uint16_t file) {
  FileState* state = State(file);
  return state ? Insert(*state) : NoFile(file);
}

ResultCode SqlDataEngine::DataFileSave(uint16_t file) {
  FileState* state = State(file);
  return state ? Save(*state) : NoFile(file);
}

ResultCode SqlDataEngine::DataFileMove(uint16_t file, uint16_t movement) {
  FileState* state = State(file);
  if (!state) return NoFile(file);
  switch (movement) {
    case movement::kTop:
    case movement::kNext:
    case movement::kPrevious:
    case movement::kBottom: return Move(*state, movement);
    case operation::kNew:
      // The position is left alone, so a later next or previous goes on from where the file stood
      // before the new record.
      state->ahead.clear();
      state->buffer.assign(state->layout.recordLength, ' ');
      state->currentRow.reset();
      return Answer(*state, 0);
    case operation::kReload: {
      if (!state->currentRow) return Answer(*state, sqlcode::kNotFound);
      SqlStatement* statement = Statement(*state, kReloadRow, state->currentKey);
      if (!statement) return Failure(*state, ErrorModule::SqlExec);
      statement->BindInteger(1, *state->currentRow);
      std::vector<Row> rows;
      if (ResultCode failed = Fetch(*state, *statement, rows)) return failed;
      if (rows.empty()) return Changed(*state, "RLD");
      Take(*state, std::move(rows.front()));
      return Answer(*state, 0);
    }
    // Searches with the key that the fields now in the buffer make up, so the caller fills those
    // fields first.
    case operation::kFind: return Find(*state, state->currentKey, KeyBytes(state->layout, state->currentKey, state->buffer));
    case operation::kSave: return Save(*state);
    case operation::kInsert: return Insert(*state);
    default: break;
  }
  return Answer(*state, SqlNoteDetail(rc::kDataOutBound, ErrorModule::DataFile, "movement " + std::to_string(movement)));
}

ResultCode SqlDataEngine::DataFileMoveExt(uint16_t file, uint16_t movement, TextRef keyText) {
  FileState* state = State(file);
  if (!state) return NoFile(file);
  if (keyText.failed()) return keyText.code();
  if (movement != movement::kNext && movement != movement::kPrevious) return DataFileMove(file, movement);
  // From the current record on (the one it stands on first), the first whose key begins with the text.
  const std::string_view prefix = TrimEnd(keyText.view());
  // With keys "ADAM", "BAKER" and "BELL" and the text "BE", a start on "ADAM" passes "BAKER" and
  // stops on "BELL". Keys beyond the prefix do not end the walk; it goes on until a match or until
  // Move answers a code, such as kNotFound at the end.
  for (;;) {
    if (state->currentRow && KeyBytes(state->layout, state->currentKey, state->buffer).compare(0, prefix.size(), prefix) == 0)
      return Answer(*state, 0);
    if (ResultCode answer = Move(*state, movement)) return answer;
  }
}

ResultCode SqlDataEngine::DataFileSelect(TextRef name) {
  const uint16_t file = DataFileByName(name);
  if (file == kNoDataFile) return SqlNoteDetail(rc::kFileNotFound, ErrorModule::DataFile, Utf8FromText(name.view()));
  files_[file - 1].ahead.clear();
  // This is also the file that FieldLookup uses for a reference with empty braces.
  return IntVarSet(sysvar::kCurFil, static_cast<int16_t>(file));
}

ResultCode SqlDataEngine::DataFileRelUpdate(uint16_t, int16_t, int16_t, uint16_t, TextRef) {
  // Relations between files are not kept in the database.
  return SqlNoteDetail(rc::kFeatureRemoved, ErrorModule::DataFile, "DataFileRelUpdate");
}

// Gives the key text from the given segment to the end, not that segment alone. With segments of
// 10, 4 and 6, field 3 skips 14 characters; fields 0 and 1 give the whole key.
TextRef SqlDataEngine::DataFileKeyText(uint16_t file, uint16_t key, uint16_t field) {
  FileState* state = State(file);
  if (!state) return AcumPush(""_t);
  const uint16_t k = key ? key : state->currentKey;
  std::string text = KeyBytes(state->layout, k, state->buffer);
  if (field > 1 && k <= state->layout.keys.size()) {
    size_t skip = 0;
    const auto& segments = state->layout.keys[k - 1];
    for (size_t s = 0; s + 1 < field && s < segments.size(); ++s) skip += segments[s].length;
    text.erase(0, std::min(skip, text.size()));
  }
  return Held(text);
}

uint16_t SqlDataEngine::DataFileCurrentKey(uint16_t file) {
  const FileState* state = State(file);
  return state ? state->currentKey : 0;
}

uint16_t SqlDataEngine::DataFileByName(TextRef name) {
  if (name.failed()) return kNoDataFile;
  const std::string_view wanted = TrimEnd(name.view());
  for (size_t n = 0; n < files_.size(); ++n)
    if (SameName(files_[n].layout.name, wanted)) return static_cast<uint16_t>(n + 1);
  return kNoDataFile;
}

// Only translates a command into the number DataFileMove expects and runs nothing. Commands
// without a case here are left to DataCommandMovement.
uint16_t SqlDataEngine::DataFileCommand(TextRef command) {
  switch (DataCommandNumber(command)) {
    case 1: return operation::kNew;
    case 4: return operation::kReload;
    case 7: return operation::kFind;
    case 8: return operation::kSave;
    case 9: return operation::kInsert;
    default: return DataCommandMovement(command);
  }
}

uint16_t SqlDataEngine::DataFileStatus(uint16_t file) {
  const FileState* state = State(file);
  return state ? state->status : kNone;
}

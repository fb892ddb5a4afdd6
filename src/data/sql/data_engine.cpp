// data_engine.cpp - the data-file operations as SQL statements over one connection.
#include "data/sql/data_engine.h"

#include <algorithm>
#include <cstring>

#include "data/sql/data_schema.h"
#include "data/sql/data_transfer.h"
#include "data/sql/sql_note.h"
#include "format/field_value.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "os/name_match.h"

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return FoldCase1252(static_cast<unsigned char>(x)) == FoldCase1252(static_cast<unsigned char>(y));
         });
}

// Text of blanks alone gives an empty view, which the prefix comparisons in Find and
// DataFileMoveExt take as matching any key.
std::string_view TrimEnd(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// The length is capped at kMaxTextLength before it is narrowed to 16 bits.
TextRef Held(const std::string& text) { return AcumPush(TextRef(text.data(), static_cast<uint16_t>(std::min(text.size(), kMaxTextLength)))); }

}  // namespace

// `engine` is set only at the end, so a schema that fails to load leaves the caller's engine as it
// was. The connection was handed over by then and is released with the parameter.
ResultCode SqlDataEngine::Open(std::unique_ptr<SqlConnection> connection, std::unique_ptr<SqlDataEngine>& engine) {
  std::vector<SqlFileLayout> layouts;
  if (ResultCode failed = SchemaLoad(*connection, layouts)) return failed;
  std::unique_ptr<SqlDataEngine> made(new SqlDataEngine(std::move(connection)));
  // Each file at its dictionary number, whatever the order or gaps of the meta tables.
  for (SqlFileLayout& layout : layouts) {
    if (layout.number == 0) continue;
    // Only ever grows. Files numbered 1 and 3 give three slots; the second has no fields, and
    // State refuses it.
    if (made->files_.size() < layout.number) made->files_.resize(layout.number);
    FileState& state = made->files_[layout.number - 1];
    // The layout is moved from here on, so the lines below read state.layout.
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

// There is no FileState to answer through here, so only the code and its detail reach the caller.
ResultCode SqlDataEngine::NoFile(uint16_t file) {
  return SqlNoteDetail(rc::kFileOutBound, ErrorModule::DataFile, "no data file " + std::to_string(file) + " is open");
}

// Checks the range only, unlike State: a number the meta tables skip gives its slot's buffer and
// not null.
const std::string* SqlDataEngine::RecordBuffer(uint16_t file) const {
  return file >= 1 && file <= files_.size() ? &files_[file - 1].buffer : nullptr;
}

// Each statement is prepared at its first use and kept per file under the pair of statement and
// key; statements that do not depend on a key use 0. A failed prepare is not returned but handed
// to the SqlRun, where Failure finds it, so callers bind and step without a check of their own.
SqlRun SqlDataEngine::Run(FileState& state, DataStatement statement, uint16_t key) {
  std::unique_ptr<SqlStatement>& slot = state.statements[{statement, key}];
  ResultCode prepared = 0;
  if (!slot) prepared = connection_->Prepare(DataStatementSql(*connection_, state.layout, statement, key), slot);
  return SqlRun(*connection_, prepared, slot.get());
}

ResultCode SqlDataEngine::Failure(FileState& state, const SqlRun& run) {
  // A statement that could not be prepared is reported under another module than one that failed
  // while running.
  const ErrorModule module = run.prepareFailed() ? ErrorModule::SqlExec : ErrorModule::DataFile;
  return Answer(state, SqlNote(*connection_, run.failure(), module, Utf8FromText(state.layout.name)));
}

// Makes a fetched or just written row the current record: the buffer gets the fields in their held
// form, `previous` the column values for the comparison of the next save or delete. The buffer is
// filled first because the values are moved away afterwards.
void SqlDataEngine::Take(FileState& state, Row&& row) {
  state.buffer.assign(state.layout.recordLength, ' ');
  for (size_t f = 0; f < state.layout.fields.size(); ++f)
    RecordFieldSet(state.layout.fields[f], HeldFromColumn(state.layout.fields[f], row.values[f]), state.buffer);
  state.previous = std::move(row.values);
  // The row number is kept twice. currentRow says which record may be saved or deleted and can be
  // reset alone; positionKey and positionRow say where next and previous go on, and outlive a
  // deleted record.
  state.currentRow = row.row;
  state.positioned = true;
  state.positionKey = std::move(row.key);
  state.positionRow = row.row;
}

// Reads the run to its end. The statements used with it must answer the row number in column 0,
// the fields in layout order from column 1, and the key text after them: with three fields the key
// is column 4. After a failure `rows` may hold a part of the answer, so callers return without
// using it.
ResultCode SqlDataEngine::Fetch(FileState& state, SqlRun& run, std::vector<Row>& rows) {
  rows.clear();
  const int fields = static_cast<int>(state.layout.fields.size());
  SqlStep step;
  while ((step = run.Step()) == SqlStep::Row) {
    SqlStatement& statement = run.statement();
    Row row;
    row.row = statement.ColumnInteger(0);
    row.values.resize(static_cast<size_t>(fields));
    for (int f = 0; f < fields; ++f) row.values[static_cast<size_t>(f)] = ColumnRead(statement, f + 1, state.layout.fields[static_cast<size_t>(f)]);
    row.key = std::string(statement.ColumnText(fields + 1));
    rows.push_back(std::move(row));
  }
  return step == SqlStep::Failed ? Failure(state, run) : 0;
}

// Serves next and previous from the rows read ahead where it can, else asks the database for a
// page of up to kReadAheadRows, takes its first row and keeps the rest. Whatever writes or
// repositions must clear `ahead`, or stale rows would be served.
ResultCode SqlDataEngine::Move(FileState& state, uint16_t movement) {
  const bool forward = movement == movement::kTop || movement == movement::kNext;
  const uint16_t walk = forward ? movement::kNext : movement::kPrevious;
  // Rows kept while walking one way are of no use the other way, so a change of direction goes
  // back to the database.
  if ((movement == movement::kNext || movement == movement::kPrevious) && state.aheadMovement == movement && !state.ahead.empty()) {
    Row row = std::move(state.ahead.back());
    state.ahead.pop_back();
    Take(state, std::move(row));
    return Answer(state, 0);
  }
  state.ahead.clear();
  const uint16_t key = state.currentKey;
  // Without a position, next starts at the top and previous at the bottom.
  const bool fromPosition = (movement == movement::kNext || movement == movement::kPrevious) && state.positioned;
  const DataStatement page = fromPosition ? (forward ? DataStatement::kNextRows : DataStatement::kPreviousRows)
                                          : (forward ? DataStatement::kTopRows : DataStatement::kBottomRows);
  // The parameters are bound in the order the statement expects: position key, row number, row
  // limit.
  SqlRun run = Run(state, page, key);
  if (fromPosition) {
    run.Text(state.positionKey);
    // Under the other keys the row number is bound as well, so that records with the same key text
    // are told apart and none is repeated or passed over.
    if (key != 1) run.Integer(state.positionRow);
  }
  run.Integer(kReadAheadRows);
  std::vector<Row> rows;
  if (ResultCode failed = Fetch(state, run, rows)) return failed;
  // At either end the buffer, the current record and the position stay as they were.
  if (rows.empty()) return Answer(state, sqlcode::kNotFound);
  Take(state, std::move(rows.front()));
  // Stored back to front so that pop_back gives the nearest row: of rows 0, 1, 2 the first is
  // taken, then 2 and 1 are pushed, and 1 comes out next.
  for (size_t i = rows.size(); i-- > 1;) state.ahead.push_back(std::move(rows[i]));
  // The walking direction and not the movement asked for, so that a next after a top is already
  // served from these rows.
  state.aheadMovement = walk;
  return Answer(state, 0);
}

// Goes to the first record at or after the key text and makes `key` the current key. A bad key
// number is refused before the key, search text or position changes. The search text is kept for
// BufferKeySet.
ResultCode SqlDataEngine::Find(FileState& state, uint16_t key, const std::string& keyText) {
  state.ahead.clear();
  if (key == 0 || key > state.layout.keys.size())
    return Answer(state, SqlNoteDetail(rc::kDataOutBound, ErrorModule::DataFile, "key " + std::to_string(key) + " (" + Utf8FromText(state.layout.name) + ")"));
  state.currentKey = key;
  state.searchKey = keyText;
  const std::string wanted = Utf8FromText(keyText);
  SqlRun run = Run(state, DataStatement::kFindAt, key);
  run.Text(wanted);
  std::vector<Row> rows;
  if (ResultCode failed = Fetch(state, run, rows)) return failed;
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
  const std::string_view prefix = TrimEnd(keyText);
  const std::string found = KeyBytes(state.layout, key, state.buffer);
  // The record found is current even when the answer is kNotFound. Looking for "AB" answers 0 on
  // "ABC", but kNotFound on "AC", with "AC" in the buffer and ready for next or previous.
  return Answer(state, found.compare(0, prefix.size(), prefix) == 0 ? 0 : sqlcode::kNotFound);
}

// Binds the fields in layout order and then the text of each key, computed from the same buffer so
// that the key columns agree with the fields. When a field cannot be converted, nothing is bound
// and the caller must not step the run.
ResultCode SqlDataEngine::BindRecord(FileState& state, SqlRun& run) {
  std::vector<SqlValue> values;
  if (ResultCode failed = RecordColumns(state.layout, state.buffer, values)) return Answer(state, failed);
  for (size_t f = 0; f < values.size(); ++f) run.Value(state.layout.fields[f], values[f]);
  for (size_t key = 1; key <= state.layout.keys.size(); ++key) run.Text(Utf8FromText(KeyBytes(state.layout, key, state.buffer)));
  return 0;
}

// Binds the row number and then the values last read. Callers must have checked currentRow, which
// is read here without a test. In a save these follow the parameters of BindRecord.
void SqlDataEngine::BindPrevious(const FileState& state, SqlRun& run) {
  run.Integer(*state.currentRow);
  // In the form the record was written in, so that an unchanged record compares equal exactly.
  for (size_t f = 0; f < state.previous.size(); ++f) run.Value(state.layout.fields[f], state.previous[f]);
}

// Called when a statement aimed at the current row matched nothing. A second query by row number
// alone tells whether the row still exists, which decides the wording only: both cases answer
// kChangedByAnother.
ResultCode SqlDataEngine::Changed(FileState& state, std::string_view operation) {
  SqlRun exists = Run(state, DataStatement::kRowExists, 0);
  exists.Integer(*state.currentRow);
  const SqlStep step = exists.StepOnce();
  if (step == SqlStep::Failed) return Failure(state, exists);
  const std::string what = step == SqlStep::Row ? "changed by another user since it was read" : "deleted by another user since it was read";
  return Answer(state, SqlNoteDetail(sqlcode::kChangedByAnother, ErrorModule::DataFile,
                                     std::string(operation) + ": the record was " + what + " (" + Utf8FromText(state.layout.name) + ")"));
}

// Makes the written record current from the buffer, without reading it back. `previous` then holds
// the new values, so a second save compares against what this one wrote and not against the older
// reading.
ResultCode SqlDataEngine::Written(FileState& state, int64_t rowNumber) {
  Row row;
  row.row = rowNumber;
  (void)RecordColumns(state.layout, state.buffer, row.values);  // bound by the write, so it holds
  // Taken under the current key, so that next and previous go on from where the record now sorts,
  // even if the write changed its key.
  row.key = Utf8FromText(KeyBytes(state.layout, state.currentKey, state.buffer));
  Take(state, std::move(row));
  return Answer(state, 0);
}

// Needs no current record: the buffer is written as a new row, which then becomes the current one.
ResultCode SqlDataEngine::Insert(FileState& state) {
  state.ahead.clear();
  SqlRun run = Run(state, DataStatement::kInsertRow, 0);
  if (ResultCode failed = BindRecord(state, run)) return failed;
  // The row number comes back as the one row; a run that gives none failed.
  if (run.Step() != SqlStep::Row) return Failure(state, run);
  return Written(state, run.statement().ColumnInteger(0));
}

// Updates the row only if it still holds the values last read, so no lock is held while a user
// edits. The new values are bound before the previous ones, as the statement expects.
ResultCode SqlDataEngine::Save(FileState& state) {
  state.ahead.clear();
  if (!state.currentRow)
    return Answer(state, SqlNoteDetail(sqlcode::kNotFound, ErrorModule::DataFile, "no current record to save (" + Utf8FromText(state.layout.name) + ")"));
  SqlRun run = Run(state, DataStatement::kUpdateRow, 0);
  if (ResultCode failed = BindRecord(state, run)) return failed;
  BindPrevious(state, run);
  const SqlStep step = run.StepOnce();
  if (step == SqlStep::Failed) return Failure(state, run);
  // Done without a row means that the row number and previous values matched nothing: another user
  // got there first.
  if (step == SqlStep::Done) return Changed(state, "SVE");
  return Written(state, *state.currentRow);
}

// Like Save, takes effect only while the row still holds the values last read.
ResultCode SqlDataEngine::Delete(FileState& state) {
  state.ahead.clear();
  if (!state.currentRow)
    return Answer(state, SqlNoteDetail(sqlcode::kNotFound, ErrorModule::DataFile, "no current record to delete (" + Utf8FromText(state.layout.name) + ")"));
  SqlRun run = Run(state, DataStatement::kDeleteRow, 0);
  BindPrevious(state, run);
  const SqlStep step = run.StepOnce();
  if (step == SqlStep::Failed) return Failure(state, run);
  if (step == SqlStep::Done) return Changed(state, "DEL");
  // The position stays where the record was: next gives the one after it.
  state.currentRow.reset();
  // The old values go with the row; positionKey and positionRow are left alone.
  state.previous.clear();
  state.buffer.assign(state.layout.recordLength, ' ');
  return Answer(state, 0);
}

// The buffer is touched only after the file, the text, the field number and the fit have been
// checked, so a refused value leaves the field as it was. The database sees the change at the next
// insert or save.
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
  PoolScope scope;
  const TextRef fitted = FieldFit(target.type, text, target.length);
  if (fitted.failed()) return fitted.code();
  RecordFieldSet(target, fitted.view(), state->buffer);
  return 0;
}

// Resolves a reference of the form field{file}: "NAME{2}" splits into field "NAME" and file "2".
// It records no error detail, which lets BufferFldType probe a reference silently; FieldOf adds
// the detail for the others.
ResultCode SqlDataEngine::FieldLookup(TextRef reference, uint16_t& file, uint16_t& field) {
  const std::string_view text = reference.view();
  const size_t open = text.find('{');
  // back() is read only once a brace was found, so the text is not empty there.
  if (open == std::string_view::npos || text.back() != '}') return rc::kSyntaxError;
  const std::string_view filePart = text.substr(open + 1, text.size() - open - 2), fieldPart = text.substr(0, open);
  // Empty braces mean the file that DataFileSelect made current.
  if (filePart.empty()) {
    file = static_cast<uint16_t>(IntVarGet(sysvar::kCurFil));
  } else if (static_cast<unsigned char>(filePart[0]) > 0x40) {
    // Digits lie below 0x40 and letters above it, so the first byte separates a name from a
    // number. It is compared unsigned so that accented letters count as letters too.
    file = DataFileByName(TextRef(filePart.data(), static_cast<uint16_t>(filePart.size())));
  } else {
    file = static_cast<uint16_t>(std::strtoul(std::string(filePart).c_str(), nullptr, 10));
  }
  const FileState* state = State(file);
  if (!state) return rc::kFileOutBound;
  // Names come before numbers, so a field named "3" wins over the third field. Unlike file names,
  // they must match in case.
  for (size_t f = 0; f < state->layout.fields.size(); ++f) {
    if (state->layout.fields[f].name == fieldPart) {
      field = static_cast<uint16_t>(f + 1);
      return 0;
    }
  }
  const unsigned long number = std::strtoul(std::string(fieldPart).c_str(), nullptr, 10);
  // strtoul gives 0 for text that starts with no number, so an unknown name ends here as well.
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

// Gives the field at its full width, padding blanks included. The indexes need no check of their
// own, since FieldOf succeeds only for a file that State accepts and a field within its layout.
TextRef SqlDataEngine::BufferFldGet(TextRef reference) {
  uint16_t file = 0, field = 0;
  if (ResultCode failed = FieldOf(reference, file, field)) return TextRef::Fail(failed);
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

// Starts a new record from the text of the last search, typically after a find that met nothing.
// The position is kept, so next and previous still go on from there.
ResultCode SqlDataEngine::BufferKeySet(uint16_t file, uint16_t key) {
  FileState* state = State(file);
  if (!state) return NoFile(file);
  if (key == 0 || key > state->layout.keys.size())
    return SqlNoteDetail(rc::kDataOutBound, ErrorModule::BufferFld, "key " + std::to_string(key) + " (" + Utf8FromText(state->layout.name) + ")");
  // A new record: blank but for the key laid over its segments.
  state->buffer.assign(state->layout.recordLength, ' ');
  state->currentRow.reset();
  size_t from = 0;
  // The search text is cut up by segment lengths. With "AB12" and two segments of length 2
  // starting at 0 and 10, "AB" goes to 0 and "12" to 10.
  for (const SqlKeySegment& segment : state->layout.keys[key - 1]) {
    // The start is held to the text's size because substr throws beyond it; a short text leaves
    // the remaining segments blank.
    const std::string_view part = std::string_view(state->searchKey).substr(std::min(from, state->searchKey.size()), segment.length);
    const size_t end = std::min<size_t>(size_t{segment.start} + segment.length, state->buffer.size());
    // As many bytes are put in as taken out, and none past the record's end, so the buffer keeps
    // its length.
    if (segment.start < end) state->buffer.replace(segment.start, std::min(part.size(), end - segment.start), part.substr(0, end - segment.start));
    from += segment.length;
  }
  return 0;
}

// `records` is 0 whenever the answer is a failure.
ResultCode SqlDataEngine::DataFileCounter(uint16_t file, uint32_t& records) {
  records = 0;
  FileState* state = State(file);
  if (!state) return NoFile(file);
  SqlRun run = Run(*state, DataStatement::kCountRows, 0);
  if (run.Step() != SqlStep::Row) return Failure(*state, run);
  records = static_cast<uint32_t>(run.statement().ColumnInteger(0));
  return 0;
}

ResultCode SqlDataEngine::DataFileDelete(uint16_t file) {
  FileState* state = State(file);
  return state ? Delete(*state) : NoFile(file);
}

ResultCode SqlDataEngine::DataFileFind(uint16_t file, uint16_t key, TextRef keyText) {
  FileState* state = State(file);
  if (!state) return NoFile(file);
  if (keyText.failed()) return keyText.code();
  // Key 0 stands for the current key; Find itself refuses 0.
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

// Movements and record operations arrive as one set of codes, the ones DataFileCommand gives.
ResultCode SqlDataEngine::DataFileMove(uint16_t file, uint16_t movement) {
  FileState* state = State(file);
  if (!state) return NoFile(file);
  switch (movement) {
    case movement::kTop:
    case movement::kNext:
    case movement::kPrevious:
    case movement::kBottom: return Move(*state, movement);
    case operation::kNew:
      state->ahead.clear();
      state->buffer.assign(state->layout.recordLength, ' ');
      // Without a current row a save is refused, so the blank record can only be inserted. The
      // position stays for a later next or previous.
      state->currentRow.reset();
      return Answer(*state, 0);
    case operation::kReload: {
      if (!state->currentRow) return Answer(*state, sqlcode::kNotFound);
      // Read by row number, whatever its key has become; the current key only chooses the key text
      // that comes with the row. Changes in the buffer that were not saved are replaced.
      SqlRun run = Run(*state, DataStatement::kReloadRow, state->currentKey);
      run.Integer(*state->currentRow);
      std::vector<Row> rows;
      if (ResultCode failed = Fetch(*state, run, rows)) return failed;
      if (rows.empty()) return Changed(*state, "RLD");
      Take(*state, std::move(rows.front()));
      return Answer(*state, 0);
    }
    // Searches for the key text that the buffer holds now, so a program fills the key fields first
    // and then finds.
    case operation::kFind: return Find(*state, state->currentKey, KeyBytes(state->layout, state->currentKey, state->buffer));
    case operation::kSave: return Save(*state);
    case operation::kInsert: return Insert(*state);
    default: break;
  }
  return Answer(*state, SqlNoteDetail(rc::kDataOutBound, ErrorModule::DataFile, "movement " + std::to_string(movement)));
}

// Only next and previous use the key text; other movements go to DataFileMove without it.
ResultCode SqlDataEngine::DataFileMoveExt(uint16_t file, uint16_t movement, TextRef keyText) {
  FileState* state = State(file);
  if (!state) return NoFile(file);
  if (keyText.failed()) return keyText.code();
  if (movement != movement::kNext && movement != movement::kPrevious) return DataFileMove(file, movement);
  // From the current record on (the one it stands on first), the first whose key begins with the text.
  const std::string_view prefix = TrimEnd(keyText.view());
  for (;;) {
    // The current record is tested before any move, so repeating the call on a match stays there.
    // To reach the following match, the caller moves on first.
    if (state->currentRow && KeyBytes(state->layout, state->currentKey, state->buffer).compare(0, prefix.size(), prefix) == 0)
      return Answer(*state, 0);
    // The loop ends at the latest when Move runs out of records, and its kNotFound is then the
    // answer; the last record reached stays current.
    if (ResultCode answer = Move(*state, movement)) return answer;
  }
}

ResultCode SqlDataEngine::DataFileSelect(TextRef name) {
  const uint16_t file = DataFileByName(name);
  if (file == kNoDataFile) return SqlNoteDetail(rc::kFileNotFound, ErrorModule::DataFile, Utf8FromText(name.view()));
  // Selecting a file again drops its rows read ahead, so its next movement asks the database.
  files_[file - 1].ahead.clear();
  return IntVarSet(sysvar::kCurFil, static_cast<int16_t>(file));
}

ResultCode SqlDataEngine::DataFileRelUpdate(uint16_t, int16_t, int16_t, uint16_t, TextRef) {
  // Relations between files are not kept in the database.
  return SqlNoteDetail(rc::kFeatureRemoved, ErrorModule::DataFile, "DataFileRelUpdate");
}

// Gives the key text of the record in the buffer from segment `field` to the end, not that segment
// alone; 0 and 1 give the whole key. A file that is not open gives an empty text.
TextRef SqlDataEngine::DataFileKeyText(uint16_t file, uint16_t key, uint16_t field) {
  FileState* state = State(file);
  if (!state) return AcumPush(""_t);
  const uint16_t k = key ? key : state->currentKey;
  std::string text = KeyBytes(state->layout, k, state->buffer);
  if (field > 1 && k <= state->layout.keys.size()) {
    size_t skip = 0;
    const auto& segments = state->layout.keys[k - 1];
    // Adds up the segments before the wanted one: with lengths 3, 2 and 4, field 3 skips 5 bytes.
    for (size_t s = 0; s + 1 < field && s < segments.size(); ++s) skip += segments[s].length;
    text.erase(0, std::min(skip, text.size()));
  }
  return Held(text);
}

uint16_t SqlDataEngine::DataFileCurrentKey(uint16_t file) {
  const FileState* state = State(file);
  return state ? state->currentKey : 0;
}

// Trailing blanks of the wanted name and differences in case do not count. The lowest matching
// file number is answered, or kNoDataFile for a failed text or an unknown name.
uint16_t SqlDataEngine::DataFileByName(TextRef name) {
  if (name.failed()) return kNoDataFile;
  const std::string_view wanted = TrimEnd(name.view());
  for (size_t n = 0; n < files_.size(); ++n)
    if (SameName(files_[n].layout.name, wanted)) return static_cast<uint16_t>(n + 1);
  return kNoDataFile;
}

// Turns a command text into a code for DataFileMove: the operations on a record are picked out
// here, and the rest is left to DataCommandMovement.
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

// A file that is not open answers kNone, so this call alone does not reveal a wrong file number.
uint16_t SqlDataEngine::DataFileStatus(uint16_t file) {
  const FileState* state = State(file);
  return state ? state->status : kNone;
}

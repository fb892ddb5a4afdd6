// data_schema.cpp - data-file tables from the dictionary, and the meta tables that describe them.
#include "data/sql/data_schema.h"

#include <algorithm>
#include <memory>
#include <string>

#include "data/sql/data_values.h"
#include "data/sql/sql_note.h"
#include "data/sql/sql_run.h"
#include "definitions/dictionary.h"
#include "kernel/pool.h"
#include "os/name_match.h"

namespace {

// Turns the dictionary held in memory into database tables and keeps those tables in step when the
// dictionary changes. LayoutsFromDictionary builds the file layouts. SchemaCreate compares them
// with the layouts SchemaLoad reads from the meta tables, converts stored values whose form
// changed, then creates or extends each table, recomputes its key columns and rebuilds its
// indexes. The meta tables record how the values were last written, so they are read before they
// are emptied and filled again. The update runs in one transaction, and a nonzero ResultCode from
// a step leads to a rollback.
constexpr const char* kMetaFieldsColumns = "(file_no INTEGER, file_name TEXT, field_no INTEGER, field_name TEXT, "
                                           "length INTEGER, type TEXT, PRIMARY KEY (file_no, field_no))";
// One row describes one segment, so a key made of two segments takes two rows that differ in
// segment_no.
constexpr const char* kMetaKeysColumns = "(file_no INTEGER, key_no INTEGER, segment_no INTEGER, start INTEGER, "
                                         "length INTEGER, PRIMARY KEY (file_no, key_no, segment_no))";

// Runs the statement with the texts and integers bound in order; no rows expected.
class Writer {
 public:
  explicit Writer(SqlConnection& connection) : connection_(connection) {}
  // The text goes to Execute whole, with nothing bound, so callers must already have quoted the
  // names they put into it.
  [[nodiscard]] ResultCode Run(const std::string& sql, std::string_view context) {
    return SqlChecked(connection_, connection_.Execute(sql), ErrorModule::SqlExec, context);
  }
  SqlConnection& connection() { return connection_; }

 private:
  SqlConnection& connection_;
};

// Prepares two statements; the first failure's code.
[[nodiscard]] ResultCode PrepareBoth(SqlConnection& connection, const std::string& firstSql, std::unique_ptr<SqlStatement>& first,
                                     const std::string& secondSql, std::unique_ptr<SqlStatement>& second) {
  // A nonzero code means failure, so the declaration inside the if both tests the code and keeps
  // it for the return. Nothing is noted here; callers do that, as the context is theirs.
  if (ResultCode failed = connection.Prepare(firstSql, first)) return failed;
  return connection.Prepare(secondSql, second);
}

// A run to its end; its failure noted with the context.
[[nodiscard]] ResultCode Finished(SqlConnection& connection, SqlRun& run, std::string_view context) {
  return SqlChecked(connection, run.Finish(), ErrorModule::SqlExec, context);
}

// Writes each value into its row's column through `write` (the value parameter 1, the row number 2).
[[nodiscard]] ResultCode ValuesWrite(SqlConnection& connection, SqlStatement& write, const SqlField& field,
                                     const std::vector<std::pair<int64_t, SqlValue>>& values, std::string_view context) {
  for (const auto& [number, value] : values) {
    // A new run for each row starts the parameter numbers at 1 again while the prepared statement
    // itself is reused.
    SqlRun run(connection, 0, &write);
    run.Value(field, value).Integer(number);
    if (ResultCode failed = Finished(connection, run, context)) return failed;
  }
  return 0;
}

// Puts both the field and its file into the noted detail, since the same field name may occur in
// several files.
[[nodiscard]] ResultCode ReservedName(const SqlFileLayout& layout, const SqlField& field) {
  return SqlNoteDetail(rc::kDataError, ErrorModule::SqlExec,
                       "reserved column name " + Utf8FromText(field.name) + " (" + Utf8FromText(layout.name) + ")");
}

// Adds one row for each field and one for each key segment of the file. It only inserts, so the
// file's old rows must be gone already or the primary keys would collide; SchemaCreate empties
// both tables before the first call.
[[nodiscard]] ResultCode MetaWrite(SqlConnection& connection, const SqlFileLayout& layout) {
  const auto p = [&connection](int n) { return connection.Placeholder(n); };
  std::unique_ptr<SqlStatement> field, key;
  const std::string fieldSql = "INSERT INTO " + connection.QuoteIdentifier(kMetaFieldsTable) + " VALUES (" + p(1) + "," +
                               p(2) + "," + p(3) + "," + p(4) + "," + p(5) + "," + p(6) + ")";
  const std::string keySql = "INSERT INTO " + connection.QuoteIdentifier(kMetaKeysTable) + " VALUES (" + p(1) + "," +
                             p(2) + "," + p(3) + "," + p(4) + "," + p(5) + ")";
  if (PrepareBoth(connection, fieldSql, field, keySql, key)) return SqlNote(connection, rc::kDataError, ErrorModule::SqlExec, kMetaFieldsTable);
  const std::string fileName = Utf8FromText(layout.name);
  // Positions are stored counted from 1: the field at index 0 gets field_no 1. SchemaLoad sorts by
  // this number to get the fields back in the same order.
  for (size_t f = 0; f < layout.fields.size(); ++f) {
    SqlRun run(connection, 0, field.get());
    // The values are bound in the order of the columns in kMetaFieldsColumns, because the INSERT
    // names no columns. Changing one means changing the other.
    run.Integer(layout.number).Text(fileName).Integer(static_cast<int64_t>(f + 1)).Text(Utf8FromText(layout.fields[f].name));
    // The type is a single character, stored as a text of length one; SchemaLoad takes its first
    // character back.
    run.Integer(layout.fields[f].length).Text(std::string(1, layout.fields[f].type));
    if (ResultCode failed = Finished(connection, run, kMetaFieldsTable)) return failed;
  }
  for (size_t k = 0; k < layout.keys.size(); ++k) {
    for (size_t s = 0; s < layout.keys[k].size(); ++s) {
      SqlRun run(connection, 0, key.get());
      // File, key and segment together form the primary key; key and segment are again counted
      // from 1, so index k = 0 is stored as key 1.
      run.Integer(layout.number).Integer(static_cast<int64_t>(k + 1)).Integer(static_cast<int64_t>(s + 1));
      run.Integer(layout.keys[k][s].start).Integer(layout.keys[k][s].length);
      if (ResultCode failed = Finished(connection, run, kMetaKeysTable)) return failed;
    }
  }
  return 0;
}

// The key columns of every row computed from its fields.
[[nodiscard]] ResultCode KeysRecompute(SqlConnection& connection, const SqlFileLayout& layout) {
  const std::string table = connection.QuoteIdentifier(SqlName(layout.name));
  // The row number is selected first, as column 0, and the fields follow in layout order, which is
  // why field f is read from column f + 1 below.
  std::string select = "SELECT " + connection.QuoteIdentifier(kRowColumn);
  for (const SqlField& field : layout.fields) select += "," + connection.QuoteIdentifier(SqlName(field.name));
  select += " FROM " + table;
  std::string update = "UPDATE " + table + " SET ";
  // Parameter 1 is the row number, so key k takes parameter k + 1. With two keys the statement
  // sets key column 1 from parameter 2 and key column 2 from parameter 3. A layout without keys
  // would leave the SET list empty, so it must have at least one.
  for (size_t k = 1; k <= layout.keys.size(); ++k)
    update += (k > 1 ? "," : "") + connection.QuoteIdentifier(KeyColumnName(k)) + "=" + connection.Placeholder(static_cast<int>(k + 1));
  update += " WHERE " + connection.QuoteIdentifier(kRowColumn) + "=" + connection.Placeholder(1);
  std::unique_ptr<SqlStatement> rows, write;
  const std::string context = Utf8FromText(layout.name);
  if (ResultCode failed = SqlChecked(connection, PrepareBoth(connection, select, rows, update, write), ErrorModule::SqlExec, context))
    return failed;
  // Read first, then write: a statement still reading may not see the table change under it.
  std::vector<std::pair<int64_t, std::string>> records;
  SqlRun reading(connection, 0, rows.get());
  while (reading.Step() == SqlStep::Row) {
    // The record image is rebuilt at its full length, blank at first, so that bytes no field
    // covers have a fixed content when a key segment takes them in.
    std::string record(layout.recordLength, ' ');
    for (size_t f = 0; f < layout.fields.size(); ++f) {
      // The columns are read by the layout given here. After a type change the stored values must
      // therefore have been converted already, which ValuesRetype does before TableMake runs.
      const SqlValue value = ColumnRead(*rows, static_cast<int>(f + 1), layout.fields[f]);
      RecordFieldSet(layout.fields[f], HeldFromColumn(layout.fields[f], value), record);
    }
    records.emplace_back(rows->ColumnInteger(0), std::move(record));
  }
  // The loop stops at the end of the rows and on a failure alike, and the run's code tells which.
  // Without this test a broken read would pass for a short table, and the remaining rows would
  // keep stale keys.
  if (ResultCode failed = SqlChecked(connection, reading.code(), ErrorModule::SqlExec, context)) return failed;
  for (const auto& [row, record] : records) {
    SqlRun run(connection, 0, write.get());
    // Bound first because the row number is parameter 1, although it stands last in the
    // statement's text.
    run.Integer(row);
    for (size_t k = 1; k <= layout.keys.size(); ++k) run.Text(Utf8FromText(KeyBytes(layout, k, record)));
    if (ResultCode failed = Finished(connection, run, context)) return failed;
  }
  return 0;
}

// Brings one file's table up to its layout: creates it or adds the missing columns, rebuilds the
// indexes, then describes the file in the meta tables. It opens no transaction of its own and
// relies on the one SchemaCreate holds.
[[nodiscard]] ResultCode TableMake(SqlConnection& connection, const SqlFileLayout& layout) {
  Writer writer(connection);
  const std::string name = Utf8FromText(layout.name);
  const std::string table = connection.QuoteIdentifier(SqlIdentifier(name));
  // Tested before anything is run for this table, since a field with a reserved name could clash
  // with the columns the schema adds itself, such as the row number and the keys.
  for (const SqlField& field : layout.fields)
    if (NameIsReserved(field.name)) return ReservedName(layout, field);
  // An empty list is taken to mean that the table does not exist yet, and it decides between
  // CREATE and ALTER below.
  std::vector<std::string> present;
  if (ResultCode failed = SqlChecked(connection, connection.TableColumns(SqlIdentifier(name), present), ErrorModule::SqlExec, name)) return failed;
  const auto columnType = [&connection](const SqlField& field) {
    return connection.ColumnType(FieldIsNumber(field.type) ? SqlColumnKind::Number : SqlColumnKind::Text);
  };
  // One list serves both branches, so a new table and an extended one get the same columns and
  // types. The row number is not in it, because it is only made along with the table.
  std::vector<std::pair<std::string, std::string>> wanted;  // column, type
  for (const SqlField& field : layout.fields) wanted.emplace_back(SqlName(field.name), columnType(field));
  for (size_t k = 1; k <= layout.keys.size(); ++k) wanted.emplace_back(KeyColumnName(k), connection.ColumnType(SqlColumnKind::Text));
  if (present.empty()) {
    std::string create = "CREATE TABLE " + table + " (" + connection.QuoteIdentifier(kRowColumn) + " " + connection.RowIdColumnType();
    for (const auto& [column, type] : wanted) create += ", " + connection.QuoteIdentifier(column) + " " + type;
    if (ResultCode failed = writer.Run(create + ")", name)) return failed;
  } else {
    for (const auto& [column, type] : wanted) {
      // A column that is already there is left as it is. Columns of the table that the layout no
      // longer has are not looked at, so their data stays.
      if (std::find(present.begin(), present.end(), column) != present.end()) continue;
      if (ResultCode failed = writer.Run("ALTER TABLE " + table + " ADD COLUMN " + connection.QuoteIdentifier(column) + " " + type, name))
        return failed;
    }
    // Key columns just added hold nothing, and a key whose segments changed still holds text cut
    // by the old ones. This must follow the loop above, as the statements name each field and key
    // column.
    if (ResultCode failed = KeysRecompute(connection, layout)) return failed;
  }
  for (size_t k = 1; k <= layout.keys.size(); ++k) {
    // The index name carries the table's name, because the key column names are the same in each
    // table while SQLite keeps index names unique across the database.
    const std::string index = connection.QuoteIdentifier(SqlIdentifier(name + "_" + KeyColumnName(k)));
    const std::string column = connection.QuoteIdentifier(KeyColumnName(k));
    // On a second run the index exists already and a plain CREATE INDEX would fail, so it is
    // dropped and built again from the recomputed keys.
    if (ResultCode failed = writer.Run("DROP INDEX IF EXISTS " + index, name)) return failed;
    // Key 1 identifies a record; the others may repeat, the row number putting equal keys in order.
    const std::string create = k == 1 ? "CREATE UNIQUE INDEX " + index + " ON " + table + " (" + column + ")"
                                      : "CREATE INDEX " + index + " ON " + table + " (" + column + ", " +
                                            connection.QuoteIdentifier(kRowColumn) + ")";
    if (ResultCode failed = writer.Run(create, name)) return failed;
  }
  return MetaWrite(connection, layout);
}

// Names that a database could take for one (SQLite compares names without case).
bool SameSqlName(std::string_view a, std::string_view b) {
  // The lengths are compared first, because std::equal reads as many characters from b as a has.
  // "Cust" and "CUST" count as one name, "Cust" and "Cust1" do not. The casts keep bytes above 127
  // from turning negative where char is signed.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return FoldCase1252(static_cast<unsigned char>(x)) == FoldCase1252(static_cast<unsigned char>(y));
         });
}

// 163 naming the first two files, or two fields of one file, whose tables or columns would be one.
[[nodiscard]] ResultCode NamesDistinct(const std::vector<SqlFileLayout>& layouts) {
  // Each pair is compared once, as the inner index starts after the outer one. Fields are compared
  // within their own file only, so two files may use the same field name.
  for (size_t a = 0; a < layouts.size(); ++a) {
    for (size_t b = a + 1; b < layouts.size(); ++b)
      if (SameSqlName(SqlName(layouts[a].name), SqlName(layouts[b].name)))
        return SqlNoteDetail(rc::kDataError, ErrorModule::StructFuncs,
                             "data files " + Utf8FromText(layouts[a].name) + " and " + Utf8FromText(layouts[b].name) + " would share one table: their names differ only in case");
    const std::vector<SqlField>& fields = layouts[a].fields;
    for (size_t f = 0; f < fields.size(); ++f)
      for (size_t g = f + 1; g < fields.size(); ++g)
        if (SameSqlName(SqlName(fields[f].name), SqlName(fields[g].name)))
          return SqlNoteDetail(rc::kDataError, ErrorModule::StructFuncs,
                               "fields " + Utf8FromText(fields[f].name) + " and " + Utf8FromText(fields[g].name) + " of " + Utf8FromText(layouts[a].name) +
                                   " would share one column: their names differ only in case");
  }
  return 0;
}

// The number of records of `table` whose value in the column of `before` would not stay whole in
// the field `after`: longer than its length, or, when the type changes, any value.
[[nodiscard]] ResultCode RecordsCut(SqlConnection& connection, const SqlFileLayout& layout, const SqlField& before, const SqlField& after,
                                    int64_t& records) {
  records = 0;
  std::unique_ptr<SqlStatement> rows;
  const std::string select = "SELECT " + connection.QuoteIdentifier(SqlName(before.name)) + " FROM " + connection.QuoteIdentifier(SqlName(layout.name));
  const ResultCode prepared = connection.Prepare(select, rows);
  // The prepare's code is not tested here but handed to the run, and the check of reading.code()
  // after the loop reports it.
  SqlRun reading(connection, prepared, rows.get());
  while (reading.Step() == SqlStep::Row) {
    // Read with the old field, since the stored value still has the form of the old type.
    const SqlValue value = ColumnRead(*rows, 0, before);
    const std::string held = HeldFromColumn(before, value);
    const size_t first = held.find_first_not_of(' '), last = held.find_last_not_of(' ');
    // For "  42 " first is 2 and last is 3: a number uses 2 characters, because its padding does
    // not count, while a text uses 4, because its leading blanks belong to the value. A blank
    // value uses 0.
    const size_t used = first == std::string::npos ? 0 : FieldIsNumber(before.type) ? last - first + 1 : last + 1;
    // With an unchanged type, "ABCDE" counts when the new length is 4 (5 > 4) but not when it is
    // 5. With a changed type one character that is not blank is enough, and blank values never
    // count.
    if (after.type != before.type ? used > 0 : used > after.length) ++records;
  }
  return SqlChecked(connection, reading.code(), ErrorModule::SqlExec, Utf8FromText(layout.name));
}

// 163 naming the first field of `after` that is shorter than in `before`, or of another type,
// while records hold values it would cut.
[[nodiscard]] ResultCode CutsRefused(SqlConnection& connection, const SqlFileLayout& before, const SqlFileLayout& after) {
  for (const SqlField& field : after.fields) {
    const auto old = std::find_if(before.fields.begin(), before.fields.end(), [&field](const SqlField& f) { return f.name == field.name; });
    // A field that is new, or has the same type and at least the same length, cannot lose
    // anything, so its rows are not read. Fields are matched by exact name, which makes a renamed
    // field a new one here.
    if (old == before.fields.end() || (old->type == field.type && old->length <= field.length)) continue;
    int64_t records = 0;
    if (ResultCode failed = RecordsCut(connection, before, *old, field, records)) return failed;
    if (records == 0) continue;
    // Sample text for a shortened field: "is cut from 10 to 6 characters and 3 records hold longer
    // values". When type and length both change, the type is what gets reported.
    const std::string what = old->type != field.type ? std::string("changes type from ") + old->type + " to " + field.type + " and " + std::to_string(records) + " records hold values"
                                                     : "is cut from " + std::to_string(old->length) + " to " + std::to_string(field.length) + " characters and " +
                                                           std::to_string(records) + " records hold longer values";
    return SqlNoteDetail(rc::kDataError, ErrorModule::SqlExec,
                         "field " + Utf8FromText(field.name) + " of " + Utf8FromText(after.name) + " " + what + ": give --allow-cut to cut them");
  }
  return 0;
}

// Number columns of an earlier, inexact form made anew in the exact one: each value, read as the
// plain number it holds, written to a new column as the field's form keeps it, which then takes
// the old column's place.
[[nodiscard]] ResultCode ValuesMadeExact(SqlConnection& connection, const SqlFileLayout& layout) {
  const std::string context = Utf8FromText(layout.name);
  std::vector<std::string> inexact;
  if (ResultCode failed = SqlChecked(connection, connection.InexactNumberColumns(SqlName(layout.name), inexact), ErrorModule::SqlExec, context))
    return failed;
  Writer writer(connection);
  const std::string table = connection.QuoteIdentifier(SqlName(layout.name)), row = connection.QuoteIdentifier(kRowColumn);
  const std::string fresh = connection.QuoteIdentifier("kestrion_exact");  // a reserved name: no field has it
  for (const std::string& name : inexact) {
    const auto field = std::find_if(layout.fields.begin(), layout.fields.end(), [&name](const SqlField& f) { return SqlName(f.name) == name; });
    // Columns that belong to no field of this layout, or to one that is not a number, keep their
    // form. Such a column may be left over from a field removed earlier.
    if (field == layout.fields.end() || !FieldIsNumber(field->type)) continue;
    const std::string column = connection.QuoteIdentifier(name);
    std::unique_ptr<SqlStatement> rows, write;
    // The new column has to exist before the UPDATE below is prepared, since that statement names
    // it.
    if (ResultCode failed = writer.Run("ALTER TABLE " + table + " ADD COLUMN " + fresh + " " + connection.ColumnType(SqlColumnKind::Number), context)) return failed;
    const ResultCode prepared = PrepareBoth(connection, "SELECT " + row + "," + column + " FROM " + table, rows,
                                            "UPDATE " + table + " SET " + fresh + "=" + connection.Placeholder(1) + " WHERE " + row + "=" + connection.Placeholder(2), write);
    if (ResultCode failed = SqlChecked(connection, prepared, ErrorModule::SqlExec, context)) return failed;
    // The text is taken straight from the column and not through ColumnRead, as these values do
    // not have the field's present form yet. A null becomes an empty SqlValue, distinct from an
    // empty text.
    std::vector<std::pair<int64_t, SqlValue>> values;
    {
      SqlRun reading(connection, 0, rows.get());
      while (reading.Step() == SqlStep::Row)
        values.emplace_back(rows->ColumnInteger(0), rows->ColumnIsNull(1) ? SqlValue() : SqlValue(std::string(rows->ColumnText(1))));
      if (ResultCode failed = SqlChecked(connection, reading.code(), ErrorModule::SqlExec, context)) return failed;
    }
    // Both statements are closed before the table is altered: SQLite can refuse to drop a column
    // while a statement on the table is still open.
    rows.reset();
    if (ResultCode failed = ValuesWrite(connection, *write, *field, values, context)) return failed;
    write.reset();
    // The old column goes first, because the rename needs its name to be free. The rename in turn
    // frees the temporary name for the next column of the loop. The column ends up last in the
    // table, which does no harm as the statements here name their columns.
    if (ResultCode failed = writer.Run("ALTER TABLE " + table + " DROP COLUMN " + column, context)) return failed;
    if (ResultCode failed = writer.Run("ALTER TABLE " + table + " RENAME COLUMN " + fresh + " TO " + column, context)) return failed;
  }
  return 0;
}

// The values of every field whose type changed, read as the old type held them and written as the
// new one holds them (a scaled integer's scale is the type's decimals), before anything reads them
// with the new layout.
[[nodiscard]] ResultCode ValuesRetype(SqlConnection& connection, const SqlFileLayout& before, const SqlFileLayout& after) {
  const std::string table = connection.QuoteIdentifier(SqlName(after.name)), row = connection.QuoteIdentifier(kRowColumn);
  const std::string context = Utf8FromText(after.name);
  for (const SqlField& field : after.fields) {
    const auto old = std::find_if(before.fields.begin(), before.fields.end(), [&field](const SqlField& f) { return f.name == field.name; });
    // A change of length alone needs no rewriting here; only a changed type alters how a value is
    // stored.
    if (old == before.fields.end() || old->type == field.type) continue;
    const std::string column = connection.QuoteIdentifier(SqlName(field.name));
    std::unique_ptr<SqlStatement> rows, write;
    const ResultCode prepared = PrepareBoth(connection, "SELECT " + row + "," + column + " FROM " + table, rows,
                                            "UPDATE " + table + " SET " + column + "=" + connection.Placeholder(1) + " WHERE " + row + "=" + connection.Placeholder(2), write);
    if (ResultCode failed = SqlChecked(connection, prepared, ErrorModule::SqlExec, context)) return failed;
    std::vector<std::pair<int64_t, SqlValue>> values;  // read whole first, then written
    SqlRun reading(connection, 0, rows.get());
    while (reading.Step() == SqlStep::Row) values.emplace_back(rows->ColumnInteger(0), ColumnRead(*rows, 1, *old));
    if (ResultCode failed = SqlChecked(connection, reading.code(), ErrorModule::SqlExec, context)) return failed;
    // Writing goes by the new field, while the rows were read by the old one; this pairing is the
    // conversion itself.
    if (ResultCode failed = ValuesWrite(connection, *write, field, values, context)) return failed;
  }
  return 0;
}

}  // namespace

// Collects the dictionary's keys once, then goes through the files in number order and gives each
// one the keys that name it. On failure the layouts may be filled in part, so callers should use
// them only when the code is 0.
ResultCode LayoutsFromDictionary(std::vector<SqlFileLayout>& layouts) {
  layouts.clear();
  PoolScope scope;
  std::vector<DictKeyRec> keys;
  // Runs parallel to keys: the same index in both belongs to the same key. A key record that
  // cannot be read is left out of both, which keeps them aligned.
  std::vector<uint32_t> segmentCounts;
  // Keys are counted from 0 in the dictionary calls, files and fields from 1.
  for (uint16_t k = 0; k < DictKeyCount(); ++k) {
    DictKeyRec key;
    uint32_t count = 0;
    if (DictKeyRecord(k, key, count)) {
      keys.push_back(key);
      segmentCounts.push_back(count);
    }
  }
  for (uint16_t n = 1; n <= DictFileCount(); ++n) {
    SqlFileLayout layout;
    layout.number = n;
    layout.name = std::string(DictFileNameOf(n).view());
    for (uint16_t f = 1; f <= DictFieldCount(n); ++f) {
      DictFieldRec record;
      if (!DictFieldRecord(n, f, record)) continue;
      layout.fields.push_back({std::string(DictFieldName(n, f).view()), record.length, record.type, record.offset});
    }
    // Leaving it out would give every later file the number of the one before it.
    if (layout.fields.empty())
      return SqlNoteDetail(rc::kDataError, ErrorModule::StructFuncs,
                           "data file " + std::to_string(n) + " (" + Utf8FromText(layout.name) + ") has no fields: give it one or remove it");
    if (!LayoutSetOffsets(layout)) return SqlNoteDetail(rc::kDataOutBound, ErrorModule::StructFuncs, "record longer than 65535 bytes (" + Utf8FromText(layout.name) + ")");
    // A file's keys are numbered by their order in this list, so the first one found becomes key
    // 1, whose index is unique.
    for (size_t k = 0; k < keys.size(); ++k) {
      if (keys[k].file != n) continue;
      // The count is also held to kDictMaxSegments, so that a larger one in the record does not
      // read past that number of segments.
      std::vector<SqlKeySegment> segments;
      for (uint32_t s = 0; s < segmentCounts[k] && s < kDictMaxSegments; ++s)
        segments.push_back({keys[k].segments[s].start, keys[k].segments[s].length});
      layout.keys.push_back(std::move(segments));
    }
    // Comes after the file's own keys are in place, as KeysRecompute and the unique index both
    // rely on a key 1 being there.
    LayoutEnsureKey(layout);
    layouts.push_back(std::move(layout));
  }
  return NamesDistinct(layouts);
}

// Works through a chain of steps that share the variable failed: once it is set, the later steps
// are skipped and control reaches the single commit or rollback at the end. Returning from the
// middle would leave the transaction open.
ResultCode SchemaCreate(SqlConnection& connection, const std::vector<SqlFileLayout>& layouts, SchemaCut cut) {
  if (ResultCode failed = SqlChecked(connection, connection.Begin(), ErrorModule::SqlExec, "BEGIN")) return failed;
  Writer writer(connection);
  std::vector<SqlFileLayout> made;
  // The old layouts are needed for the comparison and the conversions, so they are loaded before
  // the meta tables are emptied. In a new database the list stays empty and each file counts as
  // new.
  ResultCode failed = SchemaLoad(connection, made);
  // The refusals for the whole set of files come before the first change, so a cut in the last
  // file is found before any value is converted.
  for (const SqlFileLayout& layout : layouts) {
    if (failed || cut == SchemaCut::kAllow) break;
    const auto before = std::find_if(made.begin(), made.end(), [&layout](const SqlFileLayout& m) { return m.name == layout.name; });
    if (before != made.end()) failed = CutsRefused(connection, *before, layout);
  }
  // The meta tables are made if needed, then emptied, and TableMake fills them again file by file.
  // A file that has left the dictionary thus loses its description, while its table is not
  // dropped.
  if (!failed) failed = writer.Run("CREATE TABLE IF NOT EXISTS " + connection.QuoteIdentifier(kMetaFieldsTable) + " " + kMetaFieldsColumns, kMetaFieldsTable);
  if (!failed) failed = writer.Run("CREATE TABLE IF NOT EXISTS " + connection.QuoteIdentifier(kMetaKeysTable) + " " + kMetaKeysColumns, kMetaKeysTable);
  if (!failed) failed = writer.Run("DELETE FROM " + connection.QuoteIdentifier(kMetaFieldsTable), kMetaFieldsTable);
  if (!failed) failed = writer.Run("DELETE FROM " + connection.QuoteIdentifier(kMetaKeysTable), kMetaKeysTable);
  for (const SqlFileLayout& layout : layouts) {
    if (failed) break;
    const auto before = std::find_if(made.begin(), made.end(), [&layout](const SqlFileLayout& m) { return m.name == layout.name; });
    // The order matters: inexact numbers are made anew in the old field's form, ValuesRetype then
    // turns the old form into the new one, and TableMake last reads the rows by the new layout to
    // compute the keys.
    if (before != made.end()) failed = ValuesMadeExact(connection, *before);
    if (before != made.end() && !failed) failed = ValuesRetype(connection, *before, layout);
    if (!failed) failed = TableMake(connection, layout);
  }
  // A failed commit sets failed as well, so it takes the same way out through the rollback.
  if (!failed) failed = SqlChecked(connection, connection.Commit(), ErrorModule::SqlExec, "COMMIT");
  if (failed) (void)connection.Rollback();  // the failure already noted is the one reported
  return failed;
}

// Rebuilds the layouts from two sorted queries, starting a new file or key wherever the number
// changes from one row to the next.
ResultCode SchemaLoad(SqlConnection& connection, std::vector<SqlFileLayout>& layouts) {
  layouts.clear();
  std::vector<std::string> columns;
  if (ResultCode failed = SqlChecked(connection, connection.TableColumns(kMetaFieldsTable, columns), ErrorModule::SqlConnect, kMetaFieldsTable))
    return failed;
  // No columns means no meta table: a database not set up yet, which is a success with no layouts.
  if (columns.empty()) return 0;
  std::unique_ptr<SqlStatement> fields, keys;
  // The sort by file_no is what allows the loop below to compare with the last layout only.
  // Unsorted rows would split a file into several layouts.
  const std::string fieldSql = "SELECT file_no, file_name, field_name, length, type FROM " +
                               connection.QuoteIdentifier(kMetaFieldsTable) + " ORDER BY file_no, field_no";
  const std::string keySql = "SELECT file_no, key_no, start, length FROM " + connection.QuoteIdentifier(kMetaKeysTable) +
                             " ORDER BY file_no, key_no, segment_no";
  if (ResultCode failed = SqlChecked(connection, PrepareBoth(connection, fieldSql, fields, keySql, keys), ErrorModule::SqlConnect, kMetaFieldsTable))
    return failed;
  SqlRun fieldRows(connection, 0, fields.get());
  while (fieldRows.Step() == SqlStep::Row) {
    const auto number = static_cast<uint16_t>(fields->ColumnInteger(0));
    // Rows with file_no 1, 1, 2 give two layouts, the first with two fields and the second with
    // one.
    if (layouts.empty() || layouts.back().number != number) {
      layouts.emplace_back();
      layouts.back().number = number;
      layouts.back().name = TextFromUtf8(fields->ColumnText(1));
    }
    const std::string_view type = fields->ColumnText(4);
    // The meta table holds no offsets, so 0 is put in and LayoutSetOffsets is called once the
    // fields are complete. An empty type is read as 'A'.
    layouts.back().fields.push_back({TextFromUtf8(fields->ColumnText(2)), static_cast<uint16_t>(fields->ColumnInteger(3)), type.empty() ? 'A' : type[0], 0});
  }
  if (ResultCode failed = SqlChecked(connection, fieldRows.code(), ErrorModule::SqlConnect, kMetaFieldsTable)) return failed;
  for (SqlFileLayout& layout : layouts)
    if (!LayoutSetOffsets(layout)) return SqlNoteDetail(rc::kDataOutBound, ErrorModule::SqlConnect, "record longer than 65535 bytes (" + Utf8FromText(layout.name) + ")");
  // Stored numbers start at 1, so -1 makes the first row begin a new key.
  int64_t lastFile = -1, lastKey = -1;
  SqlRun keyRows(connection, 0, keys.get());
  while (keyRows.Step() == SqlStep::Row) {
    const int64_t file = keys->ColumnInteger(0), key = keys->ColumnInteger(1);
    auto layout = std::find_if(layouts.begin(), layouts.end(), [file](const SqlFileLayout& l) { return l.number == file; });
    // Key rows whose file has no field rows are passed over, as there is no layout to attach them
    // to.
    if (layout == layouts.end()) continue;
    // Rows with key_no 1, 1, 2 of one file give two keys, of two segments and one. The file is
    // compared too, because key 1 of the next file may directly follow key 1 of this one.
    if (file != lastFile || key != lastKey) layout->keys.emplace_back();
    lastFile = file;
    lastKey = key;
    layout->keys.back().push_back({static_cast<uint16_t>(keys->ColumnInteger(2)), static_cast<uint16_t>(keys->ColumnInteger(3))});
  }
  if (ResultCode failed = SqlChecked(connection, keyRows.code(), ErrorModule::SqlConnect, kMetaKeysTable)) return failed;
  for (SqlFileLayout& layout : layouts) LayoutEnsureKey(layout);
  return 0;
}

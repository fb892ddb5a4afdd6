// data_statements.cpp - one small function per statement the engine runs, chosen from a table.
#include "data/sql/data_statements.h"

#include <iterator>

#include "data/sql/data_values.h"

namespace {

// The pieces the statements of one table and key are written from.
struct StatementParts {
  // Connection and layout are references, so the parts must not outlive the call that builds them;
  // DataStatementSql uses them as a temporary.
  const SqlConnection& connection;
  const SqlFileLayout& layout;
  std::string table;   // quoted
  std::string key;     // the key's column, quoted
  std::string row;     // the row number column, quoted
  bool unique;         // key 1: its order needs no row number
  std::string select;  // "SELECT row,fields,key FROM table"
  // The ORDER BY clauses for reading up and down the key.
  std::string forward, backward;

  std::string p(int n) const { return connection.Placeholder(n); }
  std::string Column(std::string_view name) const { return connection.QuoteIdentifier(name); }
};

// The key is counted from 1. The last three members start empty because they are put together from
// the quoted names set just before.
StatementParts StatementPartsOf(const SqlConnection& connection, const SqlFileLayout& layout, uint16_t key) {
  StatementParts s{connection, layout, connection.QuoteIdentifier(SqlName(layout.name)), connection.QuoteIdentifier(KeyColumnName(key)),
          connection.QuoteIdentifier(kRowColumn), key == 1, {}, {}, {}};
  s.select = "SELECT " + s.row;
  for (const SqlField& field : layout.fields) s.select += "," + s.Column(SqlName(field.name));
  s.select += "," + s.key + " FROM " + s.table;
  s.forward = s.unique ? " ORDER BY " + s.key : " ORDER BY " + s.key + "," + s.row;
  // For a key that may repeat, both columns are turned round, which makes this the exact reverse
  // of forward, even among equal keys.
  s.backward = s.unique ? " ORDER BY " + s.key + " DESC" : " ORDER BY " + s.key + " DESC," + s.row + " DESC";
  return s;
}

// A page's start: past the key text alone, or past the key text and row number together.
std::string Past(const StatementParts& s, const char* comparison) {
  // Take the rows (A,3), (A,7), (B,1): past (A,3) the pair comparison goes on with (A,7), where
  // comparing the key alone would skip it and go to (B,1).
  return s.unique ? s.key + comparison + s.p(1) : "(" + s.key + "," + s.row + ")" + comparison + "(" + s.p(1) + "," + s.p(2) + ")";
}
// The limit follows the parameters of Past: one for a unique key, two otherwise.
std::string PageLimit(const StatementParts& s) { return " LIMIT " + s.p(s.unique ? 2 : 3); }

// The previous image from parameter n on: the row changes only when every field still holds what
// was read.
std::string WhereUnchanged(const StatementParts& s, int n) {
  // With n = 1 and two fields, the row number is parameter 1 and the old values are 2 and 3.
  std::string where = " WHERE " + s.row + "=" + s.p(n++);
  // A plain = is not true between two nulls, so a row with a null field would never match; hence
  // the connection's null-safe operator.
  for (const SqlField& field : s.layout.fields)
    where += " AND " + s.Column(SqlName(field.name)) + " " + std::string(s.connection.NullSafeEqual()) + " " + s.p(n++);
  // A returned row number shows that the row was changed. No row means that it is gone or that a
  // field differs.
  return where + " RETURNING " + s.row;
}

std::string FindAt(const StatementParts& s) { return s.select + " WHERE " + s.key + ">=" + s.p(1) + s.forward + " LIMIT 1"; }
std::string TopRows(const StatementParts& s) { return s.select + s.forward + " LIMIT " + s.p(1); }
// Rows come last one first, as they do in PreviousRows; a caller that shows them in key order has
// to turn them round.
std::string BottomRows(const StatementParts& s) { return s.select + s.backward + " LIMIT " + s.p(1); }
std::string NextRows(const StatementParts& s) { return s.select + " WHERE " + Past(s, ">") + s.forward + PageLimit(s); }
std::string PreviousRows(const StatementParts& s) { return s.select + " WHERE " + Past(s, "<") + s.backward + PageLimit(s); }
std::string ReloadRow(const StatementParts& s) { return s.select + " WHERE " + s.row + "=" + s.p(1); }

// Parameters are the field values, then the key texts: two fields and one key take 1, 2 and 3. The
// row number is not among the columns, so the database assigns it and RETURNING hands it back.
std::string InsertRow(const StatementParts& s) {
  std::string columns, values;
  int n = 1;
  for (const SqlField& field : s.layout.fields) {
    columns += (n > 1 ? "," : "") + s.Column(SqlName(field.name));
    values += (n > 1 ? "," : "") + s.p(n);
    ++n;
  }
  for (size_t key = 1; key <= s.layout.keys.size(); ++key, ++n) {
    columns += "," + s.Column(KeyColumnName(key));
    values += "," + s.p(n);
  }
  return "INSERT INTO " + s.table + " (" + columns + ") VALUES (" + values + ") RETURNING " + s.row;
}

// Parameters are the new fields, the new keys, the row number and the old fields, in that order.
// Three fields and two keys take 1 to 3, 4 to 5, 6, and 7 to 9.
std::string UpdateRow(const StatementParts& s) {
  std::string set;
  int n = 1;
  for (const SqlField& field : s.layout.fields) {
    set += (n > 1 ? "," : "") + s.Column(SqlName(field.name)) + "=" + s.p(n);
    ++n;
  }
  for (size_t key = 1; key <= s.layout.keys.size(); ++key) set += "," + s.Column(KeyColumnName(key)) + "=" + s.p(n++);
  return "UPDATE " + s.table + " SET " + set + WhereUnchanged(s, n);
}

std::string DeleteRow(const StatementParts& s) { return "DELETE FROM " + s.table + WhereUnchanged(s, 1); }
std::string CountRows(const StatementParts& s) { return "SELECT count(*) FROM " + s.table; }
std::string RowExists(const StatementParts& s) { return "SELECT 1 FROM " + s.table + " WHERE " + s.row + "=" + s.p(1); }

// In DataStatement's order.
using StatementText = std::string (*)(const StatementParts&);
constexpr StatementText kStatementTexts[] = {FindAt, TopRows, BottomRows, NextRows, PreviousRows, ReloadRow,
                               InsertRow, UpdateRow, DeleteRow, CountRows, RowExists};
// This checks the count only; two entries in swapped order would still compile and run the wrong
// statement.
static_assert(std::size(kStatementTexts) == static_cast<size_t>(DataStatement::kRowExists) + 1, "one text per statement");

}  // namespace

// The enum value is the index into the table. The key shapes the finding, paging and reloading
// statements; inserting, updating, deleting, counting and RowExists give the same text for any
// key.
std::string DataStatementSql(const SqlConnection& connection, const SqlFileLayout& layout, DataStatement statement, uint16_t key) {
  return kStatementTexts[static_cast<size_t>(statement)](StatementPartsOf(connection, layout, key));
}

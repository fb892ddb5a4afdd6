// data_values.h - field values between the record (held texts, Windows-1252) and the database's
// columns (UTF-8; numbers as numbers, blank numbers as NULL).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/sql/data_layout.h"
#include "data/sql_connection.h"
#include "kernel/text_ref.h"

// A column's value as bound or read: no value is NULL.
using SqlValue = std::optional<std::string>;

std::string Utf8FromText(std::string_view text1252);
// Characters Windows-1252 cannot hold become "?".
std::string TextFromUtf8(std::string_view utf8);

// The database's name for a data file's table, a field's column or a key's index, the same on
// every backend: the UTF-8 name as it is up to 63 bytes (PostgreSQL's limit); a longer one cut to
// 54 bytes (at a character's start) and ended with "_" and 8 hex digits of a hash of the whole
// name, so that two long names never come out as one.
std::string SqlIdentifier(std::string_view utf8);
// SqlIdentifier of a Windows-1252 name.
std::string SqlName(std::string_view name1252);

// Whether a value (as typed, imported or assigned) can be held by the field whole: a text of at
// most its length; a date blank or a real day written YYYYMMDD; a logical blank, 0 or 1; a number
// with no more decimals than the type's digit (an "N" as written) and no wider than the field. The
// one check imports, saves from expressions and screens all pass through. When not, `why` says
// so, to follow the field's name (" holds 41 characters, at most 40", ": 1.005 has more than 2
// decimals").
[[nodiscard]] bool FieldValueFits(const SqlField& field, std::string_view value, std::string& why);

// The column value of a field's held text: a text without its trailing blanks; a number trimmed,
// NULL when blank. 0, or 163 when a number field holds something that is not a number.
[[nodiscard]] ResultCode ColumnFromHeld(const SqlField& field, std::string_view held, SqlValue& value);
// The held text of a column value, exactly the field's length: texts left-aligned, numbers with
// the type's decimals right-aligned, NULL as blanks.
std::string HeldFromColumn(const SqlField& field, const SqlValue& value);
// As HeldFromColumn; false when a number is wider than the field (`held` then its decimals rounded
// away, or all "*" when its integer part alone is wider).
[[nodiscard]] bool HeldFromColumnFits(const SqlField& field, const SqlValue& value, std::string& held);

// Binds a column value to parameter `index` in the backend's form: a number field's decimal text as
// its scaled integer where the backend keeps numbers so and one holds it, else the text; NULL.
// The bind's answer (SqlStatement).
[[nodiscard]] ResultCode ColumnBind(SqlStatement& statement, int index, const SqlField& field, const SqlValue& value, SqlNumberForm form);
// The column value of a read row's `column` as a decimal text (a scaled integer unscaled).
SqlValue ColumnRead(SqlStatement& statement, int column, const SqlField& field);

// The column values of every field of a record. 0, or ColumnFromHeld's failure (the field named
// in the error detail).
[[nodiscard]] ResultCode RecordColumns(const SqlFileLayout& layout, std::string_view record, std::vector<SqlValue>& values);
// Lays a field's held text into the record at its place, padded or cut to its length.
void RecordFieldSet(const SqlField& field, std::string_view held, std::string& record);

// data_values.h - field values between the record (held texts, Windows-1252) and the database's
// columns (UTF-8; numbers as numbers, blank numbers as NULL).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/sql/data_layout.h"
#include "kernel/text_ref.h"

// A column's value as bound or read: no value is NULL.
using SqlValue = std::optional<std::string>;

std::string Utf8FromText(std::string_view text1252);
// Characters Windows-1252 cannot hold become "?".
std::string TextFromUtf8(std::string_view utf8);

// The column value of a field's held text: a text without its trailing blanks; a number trimmed,
// NULL when blank. 0, or 163 when a number field holds something that is not a number.
[[nodiscard]] ResultCode ColumnFromHeld(const SqlField& field, std::string_view held, SqlValue& value);
// The held text of a column value, exactly the field's length: texts left-aligned, numbers with
// the type's decimals right-aligned, NULL as blanks.
std::string HeldFromColumn(const SqlField& field, const SqlValue& value);

// The column values of every field of a record. 0, or ColumnFromHeld's failure (the field named
// in the error detail).
[[nodiscard]] ResultCode RecordColumns(const SqlFileLayout& layout, std::string_view record, std::vector<SqlValue>& values);
// Lays a field's held text into the record at its place, padded or cut to its length.
void RecordFieldSet(const SqlField& field, std::string_view held, std::string& record);

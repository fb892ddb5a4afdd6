// data_transfer.h - records in and out of a data file's table as CSV.
//
// CSV (csv_reader.h): a header row of field names, each at most once, then one row per record; a
// UTF-8 byte-order mark in front is taken with the UTF-8 encoding and refused, named, otherwise.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/sql/csv_reader.h"
#include "data/sql/data_layout.h"
#include "data/sql_connection.h"

enum class CsvEncoding : uint8_t { kWindows1252, kUtf8 };

// Told now and then how far an import has gone: bytes of the CSV read of the whole.
using ImportProgress = std::function<void(size_t done, size_t total)>;

// Imports `csv` (named `source` in messages) into the file's table in one transaction: every row
// or none. A row that does not fit its fields (unknown column, too many or too few values, a text
// longer than its field, a character the encoding cannot give, a number or date that is none, a
// duplicate key) fails the import with 163 and a detail naming the source
// and its line. `rows` is the number of records imported.
// The rows are read from `reader` one at a time (memory does not grow with the file); `total` is
// the source's size for progress.
[[nodiscard]] ResultCode CsvImport(SqlConnection& connection, const SqlFileLayout& layout, CsvReader& reader, size_t total,
                                   CsvEncoding encoding, std::string_view source, const ImportProgress& progress, size_t& rows);
// The same with the CSV held in memory.
[[nodiscard]] ResultCode CsvImport(SqlConnection& connection, const SqlFileLayout& layout, std::string_view csv,
                                   CsvEncoding encoding, std::string_view source, const ImportProgress& progress, size_t& rows);

// The file's records in key 1 order as CSV (header row first, CR LF line ends): texts without
// their trailing blanks, numbers as written. 0, or the failure noted.
[[nodiscard]] ResultCode CsvExport(SqlConnection& connection, const SqlFileLayout& layout, CsvEncoding encoding, std::string& csv);

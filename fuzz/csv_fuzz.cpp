// csv_fuzz.cpp - data import's CSV reader and the import itself on hostile CSV files.
//
// Input: a flags byte, then the CSV. Flags bit 0: the CSV is UTF-8 (else Windows-1252); bits 1-7:
// the size of the pieces the source hands out (1 to 128 bytes), so that rows, quotes, line ends and
// the byte-order mark fall across the reader's refills. The rows read in pieces must be the rows
// read whole; the CSV is then imported into a clients table of a SQLite database in memory, and an
// import that fails must leave the table empty.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "data/sql/data_schema.h"
#include "data/sql/data_transfer.h"
#include "data/sqlite/sqlite_connection.h"
#include "support/fuzz_input.h"
#include "support/fuzz_runtime.h"

namespace {

SqlFileLayout ClientLayout() {
  SqlFileLayout layout;
  layout.number = 1;
  layout.name = "clientes";
  layout.fields = {{"CODIGO", 6, 'A', 0}, {"NOMBRE", 20, 'A', 0}, {"SALDO", 10, '2', 0}, {"ALTA", 8, 'D', 0}};
  (void)LayoutSetOffsets(layout);
  layout.keys = {{{0, 6}}};
  return layout;
}

// Every row with its outcome, as a reader gives them.
std::vector<std::vector<std::string>> AllRows(CsvReader& reader) {
  std::vector<std::vector<std::string>> rows;
  (void)reader.SkipByteOrderMark();
  std::vector<std::string> fields;
  size_t line = 0;
  for (CsvRow row; (row = reader.Next(fields, line)) != CsvRow::kEnd;) {
    fields.push_back(std::to_string(static_cast<int>(row)) + "@" + std::to_string(line));
    rows.push_back(fields);
    if (row != CsvRow::kRow) break;
  }
  return rows;
}

size_t RecordCount(SqlConnection& connection) {
  std::unique_ptr<SqlStatement> count;
  if (connection.Prepare("SELECT count(*) FROM clientes", count) || count->Step() != SqlStep::Row) return SIZE_MAX;
  return static_cast<size_t>(std::stoull(std::string(count->ColumnText(0))));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint8_t flags = input.Byte();
  const std::string csv = input.Rest();
  const size_t piece = static_cast<size_t>(flags >> 1) + 1;

  FuzzRuntime runtime;
  CsvReader whole = CsvReader::OfBytes(csv);
  auto left = std::make_shared<std::string_view>(csv);
  CsvReader pieces([left, piece](char* buffer, size_t room) {
    const size_t n = std::min({room, piece, left->size()});
    std::memcpy(buffer, left->data(), n);
    left->remove_prefix(n);
    return static_cast<long>(n);
  });
  FuzzCheck(AllRows(whole) == AllRows(pieces), "rows read in pieces differ from rows read whole");

  SqlTarget target;
  target.database = ":memory:";
  std::unique_ptr<SqlConnection> connection;
  SqlError error;
  if (SqliteOpen(target, connection, error) || SchemaCreate(*connection, {ClientLayout()})) return 0;
  size_t rows = 0;
  const ResultCode failed = CsvImport(*connection, ClientLayout(), csv, flags & 1 ? CsvEncoding::kUtf8 : CsvEncoding::kWindows1252,
                                      "IN.CSV", {}, rows);
  FuzzCheck(RecordCount(*connection) == (failed ? 0 : rows), "the table does not hold what the import answered");
  return 0;
}

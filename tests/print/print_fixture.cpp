// print_fixture.cpp - the demo's invoices in a SQLite database, printed.
#include "print/print_fixture.h"

#include <cstdio>

#include "definitions/dict_file.h"
#include "definitions/dictionary.h"
#include "definitions/document_file.h"
#include "data/data_files.h"
#include "expr/sys_vars.h"
#include "expr/variables.h"
#include "data/sql/data_schema.h"
#include "data/sqlite/sqlite_connection.h"
#include "kernel/error_detail.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "os/native_path.h"

namespace {

// The length is narrowed to 16 bits, so the string must be shorter than 65536 bytes.
TextRef T(const std::string& s) { return TextRef(s.data(), static_cast<uint16_t>(s.size())); }

// Writes cents with a point and two digits: 150 gives "1.50" and 5 gives "0.05". Amounts are
// expected to be zero or more.
std::string Amount(int cents) {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%02d", cents / 100, cents % 100);
  return text;
}

}  // namespace

// The steps build on each other: the dictionary supplies the layouts, the layouts the tables, and
// the engine opens on a database whose tables exist.
void PrintTest::SetUp() {
  KernelTest::SetUp();
  ASSERT_EQ(SysVarsCreate(), 0);
  PoolScope scope;
  const std::string demo = RuntimePath(KESTRION_SOURCE_DIR "/examples/demo");
  ASSERT_EQ(DictLoad(T(demo), "AB"_t, ""_t), 0);
  std::vector<SqlFileLayout> layouts;
  ASSERT_EQ(LayoutsFromDictionary(layouts), 0);
  SqlTarget target;
  target.database = folder_.native("ventas.db");
  std::unique_ptr<SqlConnection> connection;
  SqlError error;
  ASSERT_EQ(SqliteOpen(target, connection, error), 0);
  ASSERT_EQ(SchemaCreate(*connection, layouts), 0);
  // The connection moves into the engine here, so anything that needs it directly, such as
  // creating the schema, has to come before.
  ASSERT_EQ(SqlDataEngine::Open(std::move(connection), engine_), 0);
  DataFilesInstall(engine_.get());
}

void PrintTest::TearDown() {
  // The engine is uninstalled before it is destroyed, so the data files never keep a pointer to a
  // deleted one.
  DataFilesInstall(nullptr);
  engine_.reset();
  EXPECT_EQ(DictClear(), 0);
  EXPECT_EQ(VarArraysFree(), 0);
  KernelTest::TearDown();
}

// Adds one record: starts a new one, fills its buffer and inserts it. Values go in field order and
// fields count from 1, so values[0] lands in field 1.
void PrintTest::Put(uint16_t file, const std::vector<std::string>& values) {
  PoolScope scope;
  ASSERT_EQ(engine_->DataFileMove(file, operation::kNew), 0);
  for (size_t f = 0; f < values.size(); ++f) ASSERT_EQ(engine_->BufferFldPut(file, static_cast<uint16_t>(f + 1), T(values[f])), 0);
  ASSERT_EQ(engine_->DataFileInsert(file), 0);
}

// Writes the client once per test, then the lines, then the header with the totals summed from
// them. The client argument goes only into the header, so a code other than 000001 names a client
// without a record.
void PrintTest::Invoice(const std::string& number, int lines, const std::string& client) {
  if (!clientPut_) {
    Put(1, {"000001", "Pe\xf1" "alver Mu\xf1oz, \xc1ngela", "12345678Z", "Calle Mayor 1", "C\xe1" "ceres", "10001"});
    clientPut_ = true;
  }
  int base = 0;
  for (int n = 1; n <= lines; ++n) {
    Put(4, {number, std::to_string(n), "A" + std::to_string(n), "Art\xed" "culo " + std::to_string(n), std::to_string(n), "1.50", "",
            Amount(n * 150)});
    base += n * 150;
  }
  // Tax is 21 %, and adding 50 rounds half a cent up: one line gives a base of 150, and (3150 +
  // 50) / 100 is 32.
  const int tax = (base * 21 + 50) / 100;
  Put(3, {number, "20240403", client, "CON", Amount(base), Amount(tax), Amount(base + tax)});
}

PrintRequest PrintTest::Request(const std::string& key, const std::string& document) {
  PrintRequest request;
  request.key = key;
  request.format = PrintFormat::kText;
  if (document.empty()) {
    request.document = RuntimePath(KESTRION_SOURCE_DIR "/examples/demo/FACTURA.PDC");
    return request;
  }
  // A document passed as text is saved in the test's own folder, so each call replaces the one
  // before.
  request.document = folder_.runtime("DOC.PDC");
  PoolScope scope;
  EXPECT_EQ(DocumentSave(T(request.document), T(document)), 0);
  return request;
}

std::string PrintTest::Printed(const PrintRequest& request, ResultCode& code, PrintSummary* summary) {
  std::string bytes;
  PrintSummary local;
  code = PrintRun(request, [&bytes](std::string_view more) -> ResultCode {
    bytes += more;
    // The local summary takes the result when the caller passes none, as PrintRun needs an object
    // to fill.
    return 0;
  }, summary ? *summary : local);
  return bytes;
}

std::vector<std::string> PrintTest::Rows(const PrintRequest& request) {
  ResultCode code = 0;
  const std::string text = Printed(request, code);
  EXPECT_EQ(code, 0) << NotedDetail();
  std::vector<std::string> rows;
  // Empty rows are kept, but a final line end adds none: "a", a blank row and "b" give three rows,
  // with or without CR LF after "b".
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    rows.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return rows;
}

std::string NotedDetail() { return ErrorDetailShown(); }

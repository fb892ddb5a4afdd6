// data_engine_fixture.cpp - the engine test fixture.
#include "data/sql/data_engine_fixture.h"

#include <cstdio>

#include "data/sql/data_schema.h"
#include "definitions/dictionary.h"
#include "expr/sys_vars.h"
#include "expr/variables.h"
#include "kernel/pool.h"

namespace {

// Builds the state each engine test starts from and takes it down again. SetUp fills the in-memory
// dictionary, turns it into layouts, creates the tables from them over one connection and hands
// that connection to engine_. The helpers then work through the record buffer: Put fills and
// inserts it, Field reads it trimmed, and Walk moves and reads in turn. Those that take an engine
// pointer use engine_ when it is null.
TextRef T(const std::string& s) { return TextRef(s.data(), static_cast<uint16_t>(s.size())); }

ResultCode MakeDictionary() {
  // Segments are {offset, length} in the record. For "00010" followed by "Ana", initialAndCode
  // takes 1 byte at 5 and 4 at 1, giving "A0010".
  const DictKeySegment code[] = {{0, 5}}, name[] = {{5, 20}}, initialAndCode[] = {{5, 1}, {1, 4}}, odd[] = {{0, 40}};
  // Fields go to the file added last, so each file's fields must follow it directly. The chain
  // stops at the first failure and returns that code.
  ResultCode failed = DictFileAdd(0, "clientes"_t, ""_t);
  if (!failed) failed = DictFieldAdd("CODIGO"_t, 5, 'A');
  if (!failed) failed = DictFieldAdd("NOMBRE"_t, 20, 'A');
  if (!failed) failed = DictFieldAdd("SALDO"_t, 10, '2');
  if (!failed) failed = DictFieldAdd("ALTA"_t, 8, 'D');
  if (!failed) failed = DictKeyAdd(1, code, 1);
  if (!failed) failed = DictKeyAdd(1, name, 1);
  if (!failed) failed = DictKeyAdd(1, initialAndCode, 2);
  if (!failed) failed = DictFileAdd(0, T(kOddFileName), ""_t);
  if (!failed) failed = DictFieldAdd("a\"b"_t, 40, 'A');
  if (!failed) failed = DictFieldAdd("it's"_t, 20, 'A');
  if (!failed) failed = DictKeyAdd(2, odd, 1);
  return failed;
}

}  // namespace

void DataEngineTest::SetUp() {
  KernelTest::SetUp();
  ASSERT_EQ(SysVarsCreate(), 0);
  backend_ = GetParam()();
  std::string why;
  // A skip returns from here with engine_ still null; TearDown runs all the same and must cope
  // with that.
  if (!backend_->Prepare(why)) GTEST_SKIP() << why;
  ASSERT_EQ(MakeDictionary(), 0);
  std::vector<SqlFileLayout> layouts;
  ASSERT_EQ(LayoutsFromDictionary(layouts), 0);
  std::unique_ptr<SqlConnection> connection;
  ASSERT_EQ(backend_->Connect(connection), 0);
  ASSERT_EQ(SchemaCreate(*connection, layouts), 0);
  ASSERT_EQ(SqlDataEngine::Open(std::move(connection), engine_), 0);
}

void DataEngineTest::TearDown() {
  // Both engines hold connections made by backend_, so they go first.
  other_.reset();
  engine_.reset();
  backend_.reset();
  EXPECT_EQ(DictClear(), 0);
  EXPECT_EQ(VarArraysFree(), 0);
  KernelTest::TearDown();
}

void DataEngineTest::FillClients() {
  ASSERT_EQ(Put(1, {"00010", "Ana", "12.5", "20240105"}), 0);
  ASSERT_EQ(Put(1, {"00020", "Pedro", "100", "20231231"}), 0);
  ASSERT_EQ(Put(1, {"00030", "Luis", "-7", ""}), 0);
}

ResultCode DataEngineTest::Put(uint16_t file, const std::vector<std::string>& values, SqlDataEngine* engine) {
  SqlDataEngine& e = engine ? *engine : *engine_;
  if (ResultCode failed = e.DataFileMove(file, operation::kNew)) return failed;
  // Fields count from 1, so values[0] is field 1. A refused value returns before the insert,
  // leaving the table untouched.
  for (size_t f = 0; f < values.size(); ++f)
    if (ResultCode failed = e.BufferFldPut(file, static_cast<uint16_t>(f + 1), T(values[f]))) return failed;
  return e.DataFileInsert(file);
}

ResultCode DataEngineTest::PutField(uint16_t file, uint16_t field, const std::string& value) {
  return engine_->BufferFldPut(file, field, T(value));
}

std::string DataEngineTest::Field(uint16_t file, uint16_t field, SqlDataEngine* engine) {
  SqlDataEngine& e = engine ? *engine : *engine_;
  // Field 2 of file 1 is written "2{1}".
  const std::string reference = std::to_string(field) + "{" + std::to_string(file) + "}";
  PoolScope scope;
  const std::string held = Bytes(e.BufferFldGet(T(reference)));
  const size_t first = held.find_first_not_of(' ');
  // An all-blank field gives "". For "     12.50", first is 5 and the last is 9, so 5 characters
  // are kept.
  return first == std::string::npos ? "" : held.substr(first, held.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> DataEngineTest::Walk(uint16_t file, uint16_t first, uint16_t step, SqlDataEngine* engine) {
  SqlDataEngine& e = engine ? *engine : *engine_;
  std::vector<std::string> codes;
  // Any nonzero answer ends the walk, an error as well as the end of the file.
  for (ResultCode answer = e.DataFileMove(file, first); answer == 0; answer = e.DataFileMove(file, step))
    codes.push_back(Field(file, 1, &e));
  return codes;
}

uint32_t DataEngineTest::Count(uint16_t file) {
  uint32_t records = 0;
  EXPECT_EQ(engine_->DataFileCounter(file, records), 0);
  return records;
}

ResultCode DataEngineTest::RemakeTables(SchemaCut cut) {
  std::vector<SqlFileLayout> layouts;
  if (ResultCode failed = LayoutsFromDictionary(layouts)) return failed;
  std::unique_ptr<SqlConnection> connection;
  if (ResultCode failed = backend_->Connect(connection)) return failed;
  return SchemaCreate(*connection, layouts, cut);
}

void DataEngineTest::OpenOther() {
  std::unique_ptr<SqlConnection> connection;
  ASSERT_EQ(backend_->Connect(connection), 0);
  ASSERT_EQ(SqlDataEngine::Open(std::move(connection), other_), 0);
}

std::string DataEngineTest::Code(int n) {
  // Padding to CODIGO's five characters makes text order match number order: 7 gives "00007",
  // before "00010".
  char code[16];
  std::snprintf(code, sizeof code, "%05d", n);
  return code;
}

// The engine's operations on every backend: select, find at/after, moves to both ends, insert and a
// duplicate key, save, delete, counter, key text, a record changed by another connection since it
// was read, and names and data holding quotes. Each backend instantiates the table with its factory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/sql/data_engine.h"
#include "data/sql/data_engine_fixture.h"
#include "data/sql/data_schema.h"
#include "data/sql/data_transfer.h"
#include "definitions/dictionary.h"
#include "expr/sys_vars.h"
#include "expr/variables.h"
#include "kernel/error_detail.h"
#include "kernel/pool.h"
#include "kernel/value_arrays.h"

namespace {

TEST_P(DataEngineTest, SelectMakesTheFileCurrentByNameInAnyCase) {
  EXPECT_EQ(engine_->DataFileSelect("CLIENTES"_t), 0);
  EXPECT_EQ(IntVarGet(sysvar::kCurFil), 1);
  EXPECT_EQ(engine_->DataFileByName("Clientes"_t), 1);
  EXPECT_EQ(engine_->DataFileCount(), 2);
  EXPECT_EQ(engine_->DataFileSelect("proveedores"_t), rc::kFileNotFound);
  EXPECT_EQ(engine_->DataFileByName("proveedores"_t), kNoDataFile);
}

TEST_P(DataEngineTest, FindPositionsAtOrAfterTheKey) {
  FillClients();
  struct Case {
    uint16_t key;
    const char* text;
    ResultCode answer;
    const char* code;  // the record current afterwards ("" none)
  };
  const Case cases[] = {
      {1, "00020", 0, "00020"},  // exact
      {1, "0002", 0, "00020"},   // a key that begins with the text
      {1, "00015", 2, "00020"},  // not there: the record after it
      {1, "", 0, "00010"},       // the empty text is before every key
      {1, "99999", 2, ""},       // past the last record: none
      {2, "Luis", 0, "00030"},   // by the second key (names)
      {2, "M", 2, "00020"},      // names after "M": Pedro
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " by key " + std::to_string(c.key));
    EXPECT_EQ(engine_->DataFileFind(1, c.key, TextRef(c.text, static_cast<uint16_t>(std::strlen(c.text)))), c.answer);
    EXPECT_EQ(Field(1, 1), c.code);
    EXPECT_EQ(engine_->DataFileCurrentKey(1), c.key);
    EXPECT_EQ(engine_->DataFileStatus(1), c.answer);
  }
}

TEST_P(DataEngineTest, MovesWalkTheKeyOrderAndStopAtBothEnds) {
  FillClients();
  EXPECT_EQ(Walk(1, movement::kTop, movement::kNext), (std::vector<std::string>{"00010", "00020", "00030"}));
  // Past the end: 2, and the last record stays current.
  EXPECT_EQ(engine_->DataFileMove(1, movement::kNext), 2);
  EXPECT_EQ(Field(1, 1), "00030");
  EXPECT_EQ(Walk(1, movement::kBottom, movement::kPrevious), (std::vector<std::string>{"00030", "00020", "00010"}));
  EXPECT_EQ(engine_->DataFileMove(1, movement::kPrevious), 2);
  EXPECT_EQ(Field(1, 1), "00010");
  // By names: Ana, Luis, Pedro.
  ASSERT_EQ(engine_->DataFileFind(1, 2, ""_t), 0);
  EXPECT_EQ(Walk(1, movement::kTop, movement::kNext), (std::vector<std::string>{"00010", "00030", "00020"}));
  // From a key that was not found: next is the record after it, previous the one before.
  ASSERT_EQ(engine_->DataFileFind(1, 1, "00015"_t), 2);
  ASSERT_EQ(engine_->DataFileMove(1, movement::kPrevious), 0);
  EXPECT_EQ(Field(1, 1), "00010");
  ASSERT_EQ(engine_->DataFileFind(1, 1, "99"_t), 2);
  ASSERT_EQ(engine_->DataFileMove(1, movement::kPrevious), 0);
  EXPECT_EQ(Field(1, 1), "00030");
}

TEST_P(DataEngineTest, WalksLongerThanOneReadAheadSeeEveryRecordOnce) {
  const int records = kReadAheadRows * 2 + 7;
  for (int n = records; n >= 1; --n) ASSERT_EQ(Put(1, {Code(n), "N" + std::to_string(n % 10), "", ""}), 0) << n;
  std::vector<std::string> expected;
  for (int n = 1; n <= records; ++n) expected.push_back(Code(n));
  EXPECT_EQ(Walk(1, movement::kTop, movement::kNext), expected);
  std::reverse(expected.begin(), expected.end());
  EXPECT_EQ(Walk(1, movement::kBottom, movement::kPrevious), expected);
  // Turning round in the middle of a read-ahead.
  ASSERT_EQ(engine_->DataFileMove(1, movement::kTop), 0);
  ASSERT_EQ(engine_->DataFileMove(1, movement::kNext), 0);
  ASSERT_EQ(engine_->DataFileMove(1, movement::kNext), 0);
  ASSERT_EQ(engine_->DataFileMove(1, movement::kPrevious), 0);
  EXPECT_EQ(Field(1, 1), Code(2));
  // The second key repeats its names: equal names come in row order, each once.
  ASSERT_EQ(engine_->DataFileFind(1, 2, ""_t), 0);
  EXPECT_EQ(Walk(1, movement::kTop, movement::kNext).size(), static_cast<size_t>(records));
  EXPECT_EQ(Walk(1, movement::kBottom, movement::kPrevious).size(), static_cast<size_t>(records));
}

TEST_P(DataEngineTest, InsertRefusesADuplicateKeyAndKeepsTheFirst) {
  FillClients();
  EXPECT_EQ(Put(1, {"00020", "Otro", "1", ""}), sqlcode::kDuplicateKey);
  EXPECT_EQ(engine_->DataFileStatus(1), sqlcode::kDuplicateKey);
  EXPECT_EQ(Count(1), 3u);
  ASSERT_EQ(engine_->DataFileFind(1, 1, "00020"_t), 0);
  EXPECT_EQ(Field(1, 2), "Pedro");
}

TEST_P(DataEngineTest, SaveWritesTheBufferOverTheCurrentRecord) {
  FillClients();
  ASSERT_EQ(engine_->DataFileFind(1, 1, "00020"_t), 0);
  ASSERT_EQ(PutField(1, 2, "Pedro Gil"), 0);
  ASSERT_EQ(PutField(1, 3, "99.5"), 0);
  EXPECT_EQ(engine_->DataFileSave(1), 0);
  // Read back through a second engine on its own connection: the change is in the database.
  OpenOther();
  ASSERT_EQ(other_->DataFileFind(1, 1, "00020"_t), 0);
  EXPECT_EQ(OtherField(1, 2), "Pedro Gil");
  EXPECT_EQ(OtherField(1, 3), "99.50");
  // A save that would give the record another's key is refused whole.
  ASSERT_EQ(PutField(1, 1, "00010"), 0);
  ASSERT_EQ(PutField(1, 2, "Changed"), 0);
  EXPECT_EQ(engine_->DataFileSave(1), sqlcode::kDuplicateKey);
  ASSERT_EQ(other_->DataFileMove(1, operation::kReload), 0);
  EXPECT_EQ(OtherField(1, 2), "Pedro Gil");
}

TEST_P(DataEngineTest, SaveAndDeleteWithoutACurrentRecordAnswerNotFound) {
  FillClients();
  ASSERT_EQ(engine_->DataFileMove(1, operation::kNew), 0);
  EXPECT_EQ(engine_->DataFileSave(1), 2);
  EXPECT_EQ(engine_->DataFileDelete(1), 2);
  EXPECT_EQ(Count(1), 3u);
}

TEST_P(DataEngineTest, DeleteRemovesTheCurrentRecordAndNextGoesOn) {
  FillClients();
  ASSERT_EQ(engine_->DataFileFind(1, 1, "00020"_t), 0);
  EXPECT_EQ(engine_->DataFileDelete(1), 0);
  EXPECT_EQ(Count(1), 2u);
  EXPECT_EQ(Field(1, 1), "");
  ASSERT_EQ(engine_->DataFileMove(1, movement::kNext), 0);
  EXPECT_EQ(Field(1, 1), "00030");
  EXPECT_EQ(engine_->DataFileFind(1, 1, "00020"_t), 2);
}

TEST_P(DataEngineTest, CounterCountsRecords) {
  EXPECT_EQ(Count(1), 0u);
  FillClients();
  EXPECT_EQ(Count(1), 3u);
  EXPECT_EQ(Count(2), 0u);
  uint32_t records = 7;
  EXPECT_EQ(engine_->DataFileCounter(9, records), rc::kFileOutBound);
  EXPECT_EQ(records, 0u);
}

TEST_P(DataEngineTest, KeyTextComesFromTheCurrentRecord) {
  FillClients();
  ASSERT_EQ(engine_->DataFileFind(1, 2, "Luis"_t), 0);
  PoolScope scope;
  EXPECT_EQ(Bytes(engine_->DataFileKeyText(1, 1, 0)), "00030");
  EXPECT_EQ(Bytes(engine_->DataFileKeyText(1, 2, 0)), "Luis                ");
  EXPECT_EQ(Bytes(engine_->DataFileKeyText(1, 0, 0)), "Luis                ");
  EXPECT_EQ(Bytes(engine_->DataFileKeyText(1, 3, 2)), "0030");  // key 3 from its second segment on
}

TEST_P(DataEngineTest, ARecordChangedByAnotherSinceItWasReadIsNotOverwritten) {
  FillClients();
  OpenOther();
  ASSERT_EQ(engine_->DataFileFind(1, 1, "00020"_t), 0);
  ASSERT_EQ(other_->DataFileFind(1, 1, "00020"_t), 0);
  ASSERT_EQ(other_->BufferFldPut(1, 2, "Pedro (other)"_t), 0);
  ASSERT_EQ(other_->DataFileSave(1), 0);
  ASSERT_EQ(PutField(1, 2, "Pedro (mine)"), 0);
  EXPECT_EQ(engine_->DataFileSave(1), sqlcode::kChangedByAnother);
  EXPECT_NE(std::string(ErrorDetailText().view()).find("changed by another"), std::string::npos);
  // Nor deleted; reading it again takes the other's change, and then the save goes through.
  EXPECT_EQ(engine_->DataFileDelete(1), sqlcode::kChangedByAnother);
  ASSERT_EQ(engine_->DataFileMove(1, operation::kReload), 0);
  EXPECT_EQ(Field(1, 2), "Pedro (other)");
  ASSERT_EQ(PutField(1, 2, "Pedro (mine)"), 0);
  EXPECT_EQ(engine_->DataFileSave(1), 0);
  // A record the other deleted.
  ASSERT_EQ(other_->DataFileFind(1, 1, "00030"_t), 0);
  ASSERT_EQ(engine_->DataFileFind(1, 1, "00030"_t), 0);
  ASSERT_EQ(other_->DataFileDelete(1), 0);
  EXPECT_EQ(engine_->DataFileSave(1), sqlcode::kChangedByAnother);
  EXPECT_NE(std::string(ErrorDetailText().view()).find("deleted by another"), std::string::npos);
}

TEST_P(DataEngineTest, QuotesInNamesAndDataStayData) {
  // File 2 is named x"; drop table clientes; -- and its fields a"b and it's.
  FillClients();
  ASSERT_EQ(Put(2, {"O'Brien \"Jr\"", "'); DELETE"}), 0);
  ASSERT_EQ(Put(2, {"Robert'); DROP TABLE clientes;--", "x"}), 0);
  EXPECT_EQ(Count(1), 3u);
  EXPECT_EQ(Count(2), 2u);
  ASSERT_EQ(engine_->DataFileFind(2, 1, "O'Brien"_t), 0);
  EXPECT_EQ(Field(2, 1), "O'Brien \"Jr\"");
  EXPECT_EQ(Field(2, 2), "'); DELETE");
  ASSERT_EQ(engine_->DataFileSelect(TextRef(kOddFileName, static_cast<uint16_t>(std::strlen(kOddFileName)))), 0);
  EXPECT_EQ(IntVarGet(sysvar::kCurFil), 2);
  // Field references by name with a quote, read and written through the expression side.
  PoolScope scope;
  EXPECT_EQ(Bytes(engine_->BufferFldGet("it's{2}"_t)), "'); DELETE          ");
  EXPECT_EQ(engine_->BufferFldPutExp("a\"b{2}"_t, "Z\"'"_t), 0);
  EXPECT_EQ(Field(2, 1), "Z\"'");
  EXPECT_EQ(engine_->BufferFldPutExp("nope{2}"_t, "x"_t), rc::kSyntaxError);
}

TEST_P(DataEngineTest, NumbersAndTextsRoundTripInTheirHeldForm) {
  ASSERT_EQ(Put(1, {"00001", "\xD1" "and\xFA", "-3.5", "20240229"}), 0);  // Windows-1252 letters
  ASSERT_EQ(Put(1, {"00002", "Blank", "", ""}), 0);
  ASSERT_EQ(engine_->DataFileFind(1, 1, "00001"_t), 0);
  const std::string* record = engine_->RecordBuffer(1);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(*record, "00001\xD1" "and\xFA" "                    -3.5020240229");
  ASSERT_EQ(engine_->DataFileMove(1, movement::kNext), 0);
  EXPECT_EQ(record->substr(25, 10), "          ");
  // A number field holding what is no number is refused before anything is written.
  EXPECT_NE(Put(1, {"00003", "Bad", "12abc", ""}), 0);
  EXPECT_EQ(Count(1), 2u);
}

TEST_P(DataEngineTest, NumberColumnsSortByValueForOtherSqlTools) {
  ASSERT_EQ(Put(1, {"00001", "A", "100", ""}), 0);
  ASSERT_EQ(Put(1, {"00002", "B", "9.5", ""}), 0);
  ASSERT_EQ(Put(1, {"00003", "C", "-20", ""}), 0);
  std::unique_ptr<SqlStatement> statement;
  SqlConnection& c = engine_->connection();
  ASSERT_EQ(c.Prepare("SELECT " + c.QuoteIdentifier("CODIGO") + " FROM " + c.QuoteIdentifier("clientes") + " ORDER BY " +
                          c.QuoteIdentifier("SALDO"),
                      statement),
            0);
  std::vector<std::string> order;
  while (statement->Step() == SqlStep::Row) order.emplace_back(statement->ColumnText(0));
  EXPECT_EQ(order, (std::vector<std::string>{"00003", "00002", "00001"}));
}

TEST_P(DataEngineTest, TheEngineWorksFromTheDatabaseAlone) {
  FillClients();
  ASSERT_EQ(DictClear(), 0);  // no dictionary in memory any more
  OpenOther();
  EXPECT_EQ(other_->DataFileCount(), 2);
  EXPECT_EQ(other_->DataFileSelect("clientes"_t), 0);
  EXPECT_EQ(Walk(1, movement::kTop, movement::kNext, other_.get()), (std::vector<std::string>{"00010", "00020", "00030"}));
}

TEST_P(DataEngineTest, MakingTheTablesAgainKeepsTheRecordsAndAddsNewFields) {
  FillClients();
  ASSERT_EQ(DictFieldAdd("NOTA"_t, 6, 'A'), 0);  // to the last file
  ASSERT_EQ(RemakeTables(), 0);
  OpenOther();
  EXPECT_EQ(Walk(1, movement::kTop, movement::kNext, other_.get()), (std::vector<std::string>{"00010", "00020", "00030"}));
  ASSERT_EQ(other_->DataFileMove(2, movement::kTop), 2);  // empty, yet its new field is there
  EXPECT_EQ(other_->RecordBuffer(2)->size(), 66u);
}

TEST_P(DataEngineTest, AFileWithoutFieldsIsRefusedSoNoFileTakesAnothersNumber) {
  ASSERT_EQ(DictFileAdd(0, "vacio"_t, ""_t), 0);
  ASSERT_EQ(DictFileAdd(0, "despues"_t, ""_t), 0);
  ASSERT_EQ(DictFieldAdd("X"_t, 3, 'A'), 0);
  std::vector<SqlFileLayout> layouts;
  ErrorDetailClear();
  EXPECT_EQ(LayoutsFromDictionary(layouts), rc::kDataError);
  EXPECT_NE(ErrorDetailShown().find("data file 3 (vacio) has no fields"), std::string::npos) << ErrorDetailShown();
  // The tables made before stay as they were, each file at its number.
  OpenOther();
  EXPECT_EQ(other_->DataFileCount(), 2);
  EXPECT_EQ(other_->DataFileByName("despues"_t), kNoDataFile);
}

TEST_P(DataEngineTest, LongNamesKeepEveryTableColumnAndIndexApart) {
  // Two files whose 70-byte names share their first 60 bytes, each with two keys, and fields whose
  // names pass 63 bytes: every index stays, key 1 unique in both.
  const std::string stem(60, 'f'), longField(70, 'c');
  const DictKeySegment first[] = {{0, 3}}, second[] = {{3, 3}};
  for (const char* end : {"_one_file_", "_two_file_"}) {
    const std::string name = stem + end;
    ASSERT_EQ(DictFileAdd(0, TextRef(name.data(), static_cast<uint16_t>(name.size())), ""_t), 0);
    ASSERT_EQ(DictFieldAdd(TextRef(longField.data(), 70), 3, 'A'), 0);
    ASSERT_EQ(DictFieldAdd(TextRef((longField + "2").data(), 71), 3, 'A'), 0);
    ASSERT_EQ(DictKeyAdd(DictFileCount(), first, 1), 0);
    ASSERT_EQ(DictKeyAdd(DictFileCount(), second, 1), 0);
  }
  ASSERT_EQ(RemakeTables(), 0) << ErrorDetailShown();
  ASSERT_EQ(RemakeTables(), 0) << ErrorDetailShown();  // again, over the tables already there
  OpenOther();
  for (uint16_t file : {3, 4}) {
    SCOPED_TRACE(file);
    ASSERT_EQ(Put(file, {"aaa", "bbb"}, other_.get()), 0);
    EXPECT_EQ(Put(file, {"aaa", "ccc"}, other_.get()), sqlcode::kDuplicateKey);
    ASSERT_EQ(other_->DataFileFind(file, 2, "bbb"_t), 0);
    EXPECT_EQ(OtherField(file, 1), "aaa");
  }
}

TEST_P(DataEngineTest, FileOrFieldNamesDifferingOnlyInCaseAreRefusedNamingBoth) {
  ASSERT_EQ(DictFileAdd(0, "cs"_t, ""_t), 0);
  ASSERT_EQ(DictFieldAdd("A"_t, 3, 'A'), 0);
  ASSERT_EQ(DictFieldAdd("a"_t, 3, 'A'), 0);
  std::vector<SqlFileLayout> layouts;
  ErrorDetailClear();
  EXPECT_EQ(LayoutsFromDictionary(layouts), rc::kDataError);
  EXPECT_NE(ErrorDetailShown().find("fields A and a of cs would share one column"), std::string::npos) << ErrorDetailShown();
  ASSERT_EQ(DictFieldSet(3, 2, "b"_t, 3, 'A'), 0);
  IntVarFlag(sysvar::kAuxStat, 8, true);  // names kept as written
  ASSERT_EQ(DictFileAdd(0, "CS"_t, ""_t), 0);
  ASSERT_EQ(DictFieldAdd("B"_t, 3, 'A'), 0);
  ErrorDetailClear();
  EXPECT_EQ(LayoutsFromDictionary(layouts), rc::kDataError);
  EXPECT_NE(ErrorDetailShown().find("data files cs and CS would share one table"), std::string::npos) << ErrorDetailShown();
}

TEST_P(DataEngineTest, AFieldMadeShorterOrRetypedOverHeldValuesIsRefusedUnlessAllowed) {
  FillClients();  // names Ana, Pedro, Luis; SALDO 12.5, 100, -7
  struct Case {
    uint16_t field;
    const char* name;
    uint16_t length;
    char type;
    const char* says;  // "" when allowed without a word
  };
  const Case cases[] = {
      {2, "NOMBRE", 4, 'A', "field NOMBRE of clientes is cut from 20 to 4 characters and 1 records hold longer values"},
      {2, "NOMBRE", 5, 'A', ""},  // Pedro, the longest, still fits
      {3, "SALDO", 5, '2', "field SALDO of clientes is cut from 10 to 5 characters and 1 records hold longer values"},
      {3, "SALDO", 10, 'N', "field SALDO of clientes changes type from 2 to N and 3 records hold values"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.length) + c.type);
    DictFieldRec was;
    ASSERT_TRUE(DictFieldRecord(1, c.field, was));
    ASSERT_EQ(DictFieldSet(1, c.field, TextRef(c.name, static_cast<uint16_t>(std::strlen(c.name))), c.length, c.type), 0);
    ErrorDetailClear();
    if (*c.says) {
      EXPECT_EQ(RemakeTables(), rc::kDataError);
      EXPECT_NE(ErrorDetailShown().find(c.says), std::string::npos) << ErrorDetailShown();
      EXPECT_EQ(RemakeTables(SchemaCut::kAllow), 0);
    } else {
      EXPECT_EQ(RemakeTables(), 0) << ErrorDetailShown();
    }
    // Back as it was for the next case: the values held read as they were.
    ASSERT_EQ(DictFieldSet(1, c.field, TextRef(c.name, static_cast<uint16_t>(std::strlen(c.name))), was.length, was.type), 0);
    ASSERT_EQ(RemakeTables(SchemaCut::kAllow), 0) << ErrorDetailShown();
    OpenOther();
    ASSERT_EQ(other_->DataFileFind(1, 1, "00010"_t), 0);
    EXPECT_EQ(OtherField(1, 3), "12.50");
  }
}

TEST_P(DataEngineTest, ExportOfANumberWiderThanItsFieldFailsNamingFieldAndRecord) {
  FillClients();  // SALDO 12.5, 100, -7
  ASSERT_EQ(DictFieldSet(1, 3, "SALDO"_t, 2, '2'), 0);
  ASSERT_EQ(RemakeTables(SchemaCut::kAllow), 0);
  std::vector<SqlFileLayout> layouts;
  ASSERT_EQ(LayoutsFromDictionary(layouts), 0);
  std::string csv;
  ErrorDetailClear();
  EXPECT_EQ(CsvExport(engine_->connection(), layouts[0], CsvEncoding::kWindows1252, csv), rc::kDataOutBound);
  EXPECT_NE(ErrorDetailShown().find("record 1 (in key order) of clientes: field SALDO holds 12.5"), std::string::npos)
      << ErrorDetailShown();
  EXPECT_EQ(csv.find('*'), std::string::npos);
}

TEST_P(DataEngineTest, NumbersOfAnEarlierInexactTableAreMadeExactByCreate) {
  if (engine_->connection().NumberForm() != SqlNumberForm::ScaledInteger) GTEST_SKIP() << "numbers always exact here";
  FillClients();
  // SALDO as an earlier version made it: a NUMERIC column holding plain numbers.
  SqlConnection& c = engine_->connection();
  const std::string table = c.QuoteIdentifier("clientes"), saldo = c.QuoteIdentifier("SALDO"), code = c.QuoteIdentifier("CODIGO");
  ASSERT_EQ(c.Execute("ALTER TABLE " + table + " DROP COLUMN " + saldo), 0);
  ASSERT_EQ(c.Execute("ALTER TABLE " + table + " ADD COLUMN " + saldo + " NUMERIC"), 0);
  ASSERT_EQ(c.Execute("UPDATE " + table + " SET " + saldo + " = 12.5 WHERE " + code + " = '00010'"), 0);
  ASSERT_EQ(c.Execute("UPDATE " + table + " SET " + saldo + " = 100 WHERE " + code + " = '00020'"), 0);
  ASSERT_EQ(RemakeTables(), 0) << ErrorDetailShown();
  ASSERT_EQ(RemakeTables(), 0) << ErrorDetailShown();  // once made exact, left as it is
  OpenOther();
  EXPECT_EQ(Walk(1, movement::kTop, movement::kNext, other_.get()), (std::vector<std::string>{"00010", "00020", "00030"}));
  ASSERT_EQ(other_->DataFileFind(1, 1, "00010"_t), 0);
  EXPECT_EQ(OtherField(1, 3), "12.50");
  ASSERT_EQ(other_->DataFileFind(1, 1, "00020"_t), 0);
  EXPECT_EQ(OtherField(1, 3), "100.00");
  ASSERT_EQ(other_->BufferFldPut(1, 2, "Pedro Gil"_t), 0);
  EXPECT_EQ(other_->DataFileSave(1), 0);
}

INSTANTIATE_TEST_SUITE_P(SQLite, DataEngineTest, ::testing::Values(&MakeSqliteTestBackend));

}  // namespace

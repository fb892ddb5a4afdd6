// Field values through expressions on every backend: each field type read, computed on and saved
// back comes out as the database held it, and a reference of the file alone gives its number.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/sql/data_engine_fixture.h"
#include "data/sql/data_schema.h"
#include "data/sql/pg_test_backend.h"
#include "definitions/dictionary.h"
#include "expr/expr.h"
#include "kernel/error_detail.h"
#include "kernel/pool.h"
#include "kernel/scaled.h"

namespace {

// File 3, "tipos": one field of every type the engine keeps.
enum TypesField : uint16_t { kCode = 1, kName, kCount, kPrice, kRate, kSince, kActive, kAmount };

class FieldValuesTest : public DataEngineTest {
 protected:
  void SetUp() override {
    DataEngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    const DictKeySegment code[] = {{0, 5}};
    ASSERT_EQ(DictFileAdd(0, "tipos"_t, ""_t), 0);
    ASSERT_EQ(DictFieldAdd("CODIGO"_t, 5, 'A'), 0);
    ASSERT_EQ(DictFieldAdd("NOMBRE"_t, 10, 'A'), 0);
    ASSERT_EQ(DictFieldAdd("STOCK"_t, 20, 'N'), 0);
    ASSERT_EQ(DictFieldAdd("PRECIO"_t, 10, '2'), 0);
    ASSERT_EQ(DictFieldAdd("TASA"_t, 9, '4'), 0);
    ASSERT_EQ(DictFieldAdd("ALTA"_t, 8, 'D'), 0);
    ASSERT_EQ(DictFieldAdd("ACTIVO"_t, 1, 'L'), 0);
    ASSERT_EQ(DictFieldAdd("IMPORTE"_t, 19, '2'), 0);
    ASSERT_EQ(DictKeyAdd(3, code, 1), 0);
    ASSERT_EQ(RemakeTables(), 0);
    OpenOther();
    DataFilesInstall(other_.get());
  }
  void TearDown() override {
    DataFilesInstall(nullptr);
    DataEngineTest::TearDown();
  }
  // The expression's value as "N:" number, "T:" text or "E:" code.
  static std::string Eval(const std::string& expression) {
    PoolScope scope;
    const uint16_t result = ExprEvaluate(TextRef(expression.data(), static_cast<uint16_t>(expression.size())));
    if (result == 0) return "N:" + Bytes(NumText(NumFromValue(AcumTop())));
    if (result == 1) return "T:" + Bytes(AcumTop());
    return "E:" + std::to_string(result);
  }
};

TEST_P(FieldValuesTest, EveryTypeReadComputedAndSavedRoundTripsExactly) {
  struct Case {
    const char* stock;       // STOCK of the record the case starts from
    const char* expression;  // evaluated on it, then saved
    const char* value;       // the expression's value
    uint16_t field;          // the field read back from the database after the save
    const char* stored;      // its held text, trimmed
  };
  const Case cases[] = {
      {"100", "NOMBRE{tipos}", "T:Ana       ", kName, "Ana"},  // a text reads in its held form
      {"100", "STOCK{tipos}", "N:100", kCount, "100"},
      {"100", "PRECIO{tipos}", "N:99.9", kPrice, "99.90"},
      {"100", "PRECIO{tipos}*STOCK{tipos}", "N:9990", kPrice, "99.90"},
      {"100", "TASA{tipos}", "N:1.25", kRate, "1.2500"},
      {"100", "ALTA{tipos}", "T:20240105", kSince, "20240105"},
      {"100", "ACTIVO{tipos}", "N:1", kActive, "1"},
      {"100", "ACTIVO{tipos}+ACTIVO{tipos}", "N:2", kActive, "1"},
      {"100", "PRECIO{tipos}=PRECIO{tipos}+100", "N:199.9", kPrice, "199.90"},
      {"100", "STOCK{tipos}=STOCK{tipos}*2-200", "N:", kCount, "0"},
      {"12345678901234567", "STOCK{tipos}=STOCK{tipos}+1", "N:12345678901234568", kCount, "12345678901234568"},
      {"100", "TASA{tipos}=TASA{tipos}", "N:1.25", kRate, "1.2500"},
      {"100", "ACTIVO{tipos}=ACTIVO{tipos}-1", "N:", kActive, "0"},
      {"100", "ALTA{tipos}=ALTA{tipos}", "T:20240105", kSince, "20240105"},
      {"100", "NOMBRE{tipos}='Eva'+'x'", "T:Evax", kName, "Evax"},
      {"100", "{tipos}", "T:3", kCount, "100"},
      {"100", "{3}+{clientes}", "T:31", kCount, "100"},
      // What the runtime's numbers cannot hold is refused, never read as another number.
      {"12345678901234567890", "STOCK{tipos}", "E:168", kCount, "12345678901234567890"},
      {"100", "NOMBRE{9}", "E:161", kCount, "100"},
      {"100", "{9}", "E:161", kCount, "100"},
      {"100", "{nada}", "E:161", kCount, "100"},
  };
  int record = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    const std::string code = Code(++record);
    ASSERT_EQ(Put(3, {code, "Ana", c.stock, "99.90", "1.25", "20240105", "1"}, other_.get()), 0);
    ASSERT_EQ(other_->DataFileFind(3, 1, TextRef(code.data(), 5)), 0);
    EXPECT_EQ(Eval(c.expression), c.value);
    ASSERT_EQ(other_->DataFileSave(3), 0);
    ASSERT_EQ(other_->DataFileMove(3, operation::kReload), 0);
    EXPECT_EQ(OtherField(3, c.field), c.stored);
  }
}

TEST_P(FieldValuesTest, AReferenceToWhatTheDictionaryLacksFailsAlikeWithAnEngineAndWithout) {
  struct Case {
    const char* expression;
    const char* value;
  };
  const Case cases[] = {
      {"{tipos}", "T:3"},       {"{3}+{clientes}", "T:31"}, {"NOMBRE{9}", "E:161"}, {"{9}", "E:161"},
      {"{nada}", "E:161"},      {"NOMBRE{nada}", "E:161"},  {"NADA{tipos}", "E:147"}, {"9{tipos}", "E:147"},
  };
  ASSERT_EQ(Put(3, {"00001", "Ana", "1", "1", "1", "20240105", "1"}, other_.get()), 0);
  ASSERT_EQ(other_->DataFileFind(3, 1, "00001"_t), 0);
  for (const bool engine : {true, false}) {
    // Without an engine the dictionary in memory alone says which files and fields there are.
    DataFilesInstall(engine ? other_.get() : nullptr);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.expression) + (engine ? " with an engine" : " without one"));
      EXPECT_EQ(Eval(c.expression), c.value);
    }
  }
  // A field the dictionary holds reads empty without an engine, and takes no value.
  EXPECT_EQ(Eval("STOCK{tipos}+1"), "N:1");
  EXPECT_EQ(Eval("NOMBRE{tipos}='x'"), "E:148");
}

TEST_P(FieldValuesTest, EveryNumberAFieldCanHoldComesBackExactlyAndSavesAgain) {
  const char* const values[][2] = {{"12345678901234567890", "123456789012345.67"},
                                   {"-9999999999999999999", "-999999999999999.99"},
                                   {"99999999999999999999", "0.01"}};
  int record = 0;
  for (const auto& value : values) {
    SCOPED_TRACE(value[0]);
    const std::string code = Code(++record);
    ASSERT_EQ(Put(3, {code, "", value[0], "", "", "", "", value[1]}, other_.get()), 0);
    ASSERT_EQ(other_->DataFileFind(3, 1, TextRef(code.data(), 5)), 0);
    EXPECT_EQ(OtherField(3, kCount), value[0]);
    EXPECT_EQ(OtherField(3, kAmount), value[1]);
    // The record as read is the record as stored: a save and a delete find it unchanged.
    ASSERT_EQ(other_->BufferFldPut(3, kName, "x"_t), 0);
    EXPECT_EQ(other_->DataFileSave(3), 0);
  }
  EXPECT_EQ(other_->DataFileDelete(3), 0);
}

TEST_P(FieldValuesTest, ADecimalPastWhatTheRuntimeKeepsIsRefusedNotRounded) {
  ASSERT_EQ(Put(3, {"00001", "Ana", "1", "1", "1.2345", "", "0"}, other_.get()), 0);
  ASSERT_EQ(other_->DataFileFind(3, 1, "00001"_t), 0);
  EXPECT_EQ(Eval("TASA{tipos}"), "E:168");
  EXPECT_EQ(Eval("ACTIVO{tipos}"), "N:");
  EXPECT_EQ(Eval("_PRECIS=4;TASA{tipos}"), "N:1.2345");
}

TEST_P(FieldValuesTest, AValueTheFieldCannotHoldIsRefusedNamingTheFieldWhereverItComesFrom) {
  ASSERT_EQ(Put(3, {"00001", "Ana", "1", "1", "1", "20240105", "1"}, other_.get()), 0);
  struct Case {
    const char* expression;  // an assignment from an expression
    const char* says;
  };
  const Case cases[] = {
      {"ALTA{tipos}='notadate'", "field ALTA of tipos: notadate is no date (YYYYMMDD)"},
      {"ALTA{tipos}='20240230'", "field ALTA of tipos: 20240230 is no date"},
      {"PRECIO{tipos}=1.005", "field PRECIO of tipos: 1.005 has more than 2 decimals"},
      {"PRECIO{tipos}=123456789", "field PRECIO of tipos: 123456789 is wider than its 10 characters"},
      {"ACTIVO{tipos}=2", "field ACTIVO of tipos: 2 is no logical (0 or 1)"},
      {"NOMBRE{tipos}='Ana Maria Gil'", "field NOMBRE of tipos holds 13 characters, at most 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    ASSERT_EQ(other_->DataFileFind(3, 1, "00001"_t), 0);
    ErrorDetailClear();
    EXPECT_EQ(Eval(std::string("_PRECIS=3;") + c.expression), "E:163");
    EXPECT_NE(ErrorDetailShown().find(c.says), std::string::npos) << ErrorDetailShown();
    ASSERT_EQ(other_->DataFileSave(3), 0);
    ASSERT_EQ(other_->DataFileMove(3, operation::kReload), 0);
    EXPECT_EQ(OtherField(3, kSince), "20240105");
    EXPECT_EQ(OtherField(3, kPrice), "1.00");
  }
}

INSTANTIATE_TEST_SUITE_P(SQLite, FieldValuesTest, ::testing::Values(&MakeSqliteTestBackend));
INSTANTIATE_TEST_SUITE_P(PostgreSQL, FieldValuesTest, ::testing::Values(&MakePostgresTestBackend));

}  // namespace

// The data-file layer without a data-file engine: every operation answers 148 naming itself, every
// query its neutral value; command words map to movements.
#include "data/data_files.h"

#include <gtest/gtest.h>

#include <functional>

#include "kernel/error_detail.h"
#include "kernel/error_text.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "support/kernel_fixture.h"

namespace {

// Checks the data-file layer as it behaves with no engine behind it. Operations run through one
// table of lambdas, and each must return the same code and leave its own name as the error detail.
// Queries go to the same layer from DataFiles() but must give neutral answers and record no error.
// Command words are turned into numbers and movements by free functions that take no engine at
// all.
class DataFileLayer : public KernelTest {};

struct Operation {
  const char* name;
  std::function<ResultCode(DataFileEngine&)> call;
};

TEST_F(DataFileLayer, EveryOperationAnswersFeatureRemovedWithItsOwnNameAsDetail) {
  // Starts at a value other than zero, so the check after the loop proves that DataFileCounter
  // cleared its output.
  uint32_t records = 7;
  const Operation operations[] = {
      {"BufferFldPut", [](DataFileEngine& e) { return e.BufferFldPut(1, 2, "x"_t); }},
      {"BufferFldPutExp", [](DataFileEngine& e) { return e.BufferFldPutExp("A{F}"_t, "x"_t); }},
      {"BufferKeySet", [](DataFileEngine& e) { return e.BufferKeySet(1, 1); }},
      {"DataFileCounter", [&records](DataFileEngine& e) { return e.DataFileCounter(1, records); }},
      {"DataFileDelete", [](DataFileEngine& e) { return e.DataFileDelete(1); }},
      {"DataFileFind", [](DataFileEngine& e) { return e.DataFileFind(1, 1, "k"_t); }},
      {"DataFileInsert", [](DataFileEngine& e) { return e.DataFileInsert(1); }},
      {"DataFileMove", [](DataFileEngine& e) { return e.DataFileMove(1, movement::kTop); }},
      {"DataFileMoveExt", [](DataFileEngine& e) { return e.DataFileMoveExt(1, movement::kNext, "k"_t); }},
      {"DataFileSelect", [](DataFileEngine& e) { return e.DataFileSelect("CLIENTS"_t); }},
      {"DataFileRelUpdate", [](DataFileEngine& e) { return e.DataFileRelUpdate(1, 2, 3, 1, ""_t); }},
  };
  for (const Operation& operation : operations) {
    EXPECT_EQ(operation.call(DataFiles()), rc::kFeatureRemoved) << operation.name;
    // Read straight after the call, because the next operation in the table replaces the detail.
    EXPECT_EQ(Bytes(ErrorDetailText()), operation.name);
  }
  EXPECT_EQ(records, 0u);
  EXPECT_EQ(ErrorLast().code, rc::kFeatureRemoved);
  // The error text names the result and ends with the operation.
  PoolScope scope;
  const std::string text = Bytes(ErrorText(rc::kFeatureRemoved));
  EXPECT_NE(text.find("FEATUREREMOVED"), std::string::npos) << text;
  // "DataFileRelUpdate" has 17 characters and is the last row of the table, so its name is the one
  // still recorded. A new last row changes both the name and the length here.
  EXPECT_EQ(text.substr(text.size() - 17), "DataFileRelUpdate");
}

TEST_F(DataFileLayer, QueriesAnswerNeutralValues) {
  PoolScope scope;
  DataFileEngine& layer = DataFiles();
  EXPECT_EQ(Bytes(layer.DataFileKeyText(1, 1, 0)), "");
  EXPECT_EQ(layer.DataFileCurrentKey(1), 0);
  EXPECT_EQ(layer.DataFileByName("CLIENTS"_t), kNoDataFile);
  EXPECT_EQ(layer.DataFileCommand("TOP"_t), kNone);
  EXPECT_EQ(Bytes(layer.DataFileSearchKey("key"_t)), "key");
  EXPECT_EQ(layer.DataFileCount(), 0);
  EXPECT_EQ(layer.DataFileStatus(1), kNone);
  // Unlike the operations above, a query must not leave an error behind.
  EXPECT_EQ(ErrorLast().code, 0);
}

TEST_F(DataFileLayer, CommandWordsHaveNumbersAndFourOfThemMove) {
  EXPECT_EQ(DataCommandNumber("NEW"_t), 1);
  // Lower case is accepted as well as upper case.
  EXPECT_EQ(DataCommandNumber("del"_t), kDataCommandDelete);
  EXPECT_EQ(DataCommandNumber("TSL"_t), 18);
  // Zero stands for an unknown or empty word, so it cannot number a command.
  EXPECT_EQ(DataCommandNumber("XYZ"_t), 0);
  EXPECT_EQ(DataCommandNumber(""_t), 0);
  EXPECT_EQ(DataCommandMovement("TOP"_t), movement::kTop);
  EXPECT_EQ(DataCommandMovement("nxt"_t), movement::kNext);
  EXPECT_EQ(DataCommandMovement("PRV"_t), movement::kPrevious);
  EXPECT_EQ(DataCommandMovement("BOT"_t), movement::kBottom);
  EXPECT_EQ(DataCommandMovement("FND"_t), kNone);
}

}  // namespace

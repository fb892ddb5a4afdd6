// The file functions over a data-file engine installed for the test: which operations they ask
// for, with which file and key, and how the answers become values or codes.
#include <gtest/gtest.h>

#include <string>

#include "data/data_files.h"
#include "expr/expr_fixture.h"
#include "expr/sys_vars.h"
#include "kernel/pool.h"
#include "kernel/value_arrays.h"

namespace {

// Answers from fields the test sets and records every operation asked for.
class ScriptedEngine final : public DataFileEngine {
 public:
  // The operations in the order asked, joined by "; ". Tests compare it whole, so an extra or
  // missing call fails them.
  std::string log;
  // Below 128 this reaches the expression as a number, from 128 on as an error.
  ResultCode findAnswer = 0;
  // kNone means the layer has no status of its own, which lets IER fall back on _IER.
  uint16_t status = kNone;

  ResultCode BufferFldPut(uint16_t, uint16_t, TextRef) override { return Note("put"); }
  ResultCode BufferFldPutExp(TextRef reference, TextRef value) override {
    return Note("putexp " + std::string(reference.view()) + "=" + std::string(value.view()));
  }
  ResultCode BufferKeySet(uint16_t file, uint16_t key) override { return Note("keyset " + N(file) + " " + N(key)); }
  ResultCode DataFileCounter(uint16_t file, uint32_t& records) override {
    records = 42;
    return Note("counter " + N(file));
  }
  ResultCode DataFileDelete(uint16_t file) override { return Note("delete " + N(file)); }
  ResultCode DataFileFind(uint16_t file, uint16_t key, TextRef keyText) override {
    Note("find " + N(file) + " " + N(key) + " " + std::string(keyText.view()));
    // Note's zero is dropped here, so the test decides how the search ends.
    return findAnswer;
  }
  ResultCode DataFileInsert(uint16_t file) override { return Note("insert " + N(file)); }
  ResultCode DataFileMove(uint16_t file, uint16_t movement) override { return Note("move " + N(file) + " " + N(movement)); }
  ResultCode DataFileMoveExt(uint16_t file, uint16_t movement, TextRef key) override {
    return Note("moveext " + N(file) + " " + N(movement) + " " + std::string(key.view()));
  }
  ResultCode DataFileSelect(TextRef name) override {
    Note("select " + std::string(name.view()));
    // The number of the selected file, which FILESEL hands on as its value; it is not an error.
    return 3;
  }
  ResultCode DataFileRelUpdate(uint16_t file, int16_t a, int16_t b, uint16_t mode, TextRef rest) override {
    return Note("rel " + N(file) + " " + N(a) + " " + N(b) + " " + N(mode) + " " + std::string(rest.view()));
  }
  TextRef DataFileKeyText(uint16_t file, uint16_t key, uint16_t field) override {
    Note("keytext " + N(file) + " " + N(key) + " " + N(field));
    // Four characters, so that KEY$(2;0;1;2) can be seen to cut the text to AB.
    return AcumPush("ABCD"_t);
  }
  // Differs from the keys the rows name, so a 3 in the log shows that the current key was filled
  // in.
  uint16_t DataFileCurrentKey(uint16_t) override { return 3; }
  uint16_t DataFileByName(TextRef name) override { return name.view() == "CLIENTS" ? 2 : kNoDataFile; }
  uint16_t DataFileCommand(TextRef command) override { return DataCommandMovement(command); }
  TextRef DataFileSearchKey(TextRef key) override { return key; }
  uint16_t DataFileCount() override { return 2; }
  uint16_t DataFileStatus(uint16_t file) override { return file == 2 ? status : kNone; }

 private:
  static std::string N(int v) { return std::to_string(v); }
  // Returns 0, the success answer, so that an operation can record itself and answer in one
  // statement.
  ResultCode Note(const std::string& what) {
    if (!log.empty()) log += "; ";
    log += what;
    return 0;
  }
};

class DataFileFunctions : public ExprTest {
 protected:
  void SetUp() override {
    ExprTest::SetUp();
    DataFilesInstall(&engine);
    (void)IntVarSet(sysvar::kCurFil, 1);
  }
  void TearDown() override {
    // Removes the pointer while the engine still exists; the member is destroyed after TearDown.
    DataFilesInstall(nullptr);
    ExprTest::TearDown();
  }
  ScriptedEngine engine;
};

// Has a third field for the expected log. The unnamed namespace keeps it apart from the Case in
// builtins_test.cpp.
struct Case {
  const char* expression;
  const char* value;
  const char* asked;
};

class DataFileCases : public DataFileFunctions, public ::testing::WithParamInterface<Case> {};

TEST_P(DataFileCases, AskTheLayerAndGiveItsAnswer) {
  EXPECT_EQ(Eval(GetParam().expression), GetParam().value) << GetParam().expression;
  // Read after Eval, since evaluating the expression is what fills the log.
  EXPECT_EQ(engine.log, GetParam().asked) << GetParam().expression;
}

// File 0 or beyond the two open files is the current file, 1 (_CURFIL); the current key is 3.
INSTANTIATE_TEST_SUITE_P(
    Operations, DataFileCases,
    ::testing::Values(Case{"FILEFIND('k')", "N:", "find 1 3 k"}, Case{"FILEFIND('k';2;5)", "N:", "find 2 5 k"},
                      Case{"FILEFIND('k';9)", "N:", "find 1 3 k"}, Case{"FILEFIND('k';'CLIENTS')", "N:", "find 2 3 k"},
                      Case{"FILEFIND('k';2;0;8)", "N:", "move 2 36; moveext 2 16 k"},
                      Case{"FILELOCATE('NXT';2)", "N:", "move 2 16"}, Case{"FILELOCATE('del')", "N:", "delete 1"},
                      Case{"FILEREL(2;4;5;2;'x';Y)", "N:", "rel 2 4 5 1 'x';Y"},
                      Case{"FILEREL(2;4;5;18)", "N:", "rel 2 4 5 19 "}, Case{"FN#FLEN('CLIENTS')", "N:42", "counter 2"},
                      Case{"FILESEL('CLIENTS')", "N:3", "select CLIENTS"}, Case{"KEY$(2;0;1;2)", "T:AB", "keytext 2 3 1"},
                      Case{"KEY$(2;4)", "T:ABCD", "keytext 2 4 0"}, Case{"NAME{CLIENTS}='v'", "T:v", "putexp NAME{CLIENTS}=v"}));

TEST_F(DataFileFunctions, NotFoundInsertsWhenAskedAndAnswersFromOneHundredTwentyEightAreCodes) {
  engine.findAnswer = 2;
  EXPECT_EQ(Eval("FILEFIND('k')"), "N:2");
  // Leaves just the operations of the next call to compare.
  engine.log.clear();
  // Mode 4 turns "not found" into an insert: the key is set in the buffer first, then the record
  // is inserted, and the value is 0 instead of 2.
  EXPECT_EQ(Eval("FILEFIND('k';2;1;4)"), "N:");
  EXPECT_EQ(engine.log, "find 2 1 k; keyset 2 1; insert 2");
  engine.findAnswer = 136;
  EXPECT_EQ(Eval("FILEFIND('k')"), "E:136");
}

TEST_F(DataFileFunctions, TheStatusComesFromTheLayerOrElseFromTheErrorIndicator) {
  engine.status = 7;
  EXPECT_EQ(Eval("IER(2)"), "N:7");
  // Without an argument the current file 1 is meant, for which the engine answers kNone, so the 4
  // in _IER shows through.
  EXPECT_EQ(Eval("_IER=4;IER()"), "N:4");
}

TEST_F(DataFileFunctions, TheUpdateBitStaysOnlyAfterTheAcceptingKeys) {
  (void)IntVarSet(sysvar::kLastKey, 29);
  // The mode 2 arrives as 3, while the same call in the table above, made without key 29, arrives
  // as 1. The bit of value 1 is added in both cases; the bit of value 2 is kept here because of
  // the key.
  EXPECT_EQ(Eval("FILEREL(2;4;5;2)"), "N:");
  EXPECT_EQ(engine.log, "rel 2 4 5 3 ");
}

}  // namespace

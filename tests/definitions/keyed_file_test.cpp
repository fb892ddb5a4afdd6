// Keyed definition files: reading one key's lines and replacing them in key order.
#include <gtest/gtest.h>

#include <filesystem>

#include "definitions/keyed_file.h"
#include "definitions/screen_params.h"
#include "definitions_fixture.h"

namespace {

// Reading is checked through the line queue that KeyedRead fills, and writing through screen
// parameters, whose file is keyed by screen number. Both helpers leave the environment group they
// use as they found it, so several cases can run in one test.
class KeyedFileTest : public DefinitionsTest {
 protected:
  // Takes the first line and deletes it until the group is empty. The bar after each line shows
  // where it ends, and a second call gives "" unless something new was queued.
  std::string Queue() {
    std::string lines;
    while (EnvCount(env::kLineQueue)) {
      lines += Bytes(EnvGet(env::kLineQueue, 0)) + "|";
      (void)EnvDelete(env::kLineQueue, 0);
    }
    return lines;
  }
  // ScreenParamsWrite takes its text from the top of group 31, so it is pushed first. The result
  // is held in a variable so that the text is dropped after a failed write too.
  ResultCode WriteScreen(uint16_t screen, TextRef params) {
    PoolScope scope;
    (void)EnvPush(31, params);
    const ResultCode code = ScreenParamsWrite(Path("S.PPN"), screen);
    (void)ScreenParamsDrop();
    return code;
  }
};

TEST_F(KeyedFileTest, LineKeysByType) {
  struct Case {
    uint16_t type;
    TextRef line;
    uint32_t key;
  };
  // Type 2 lines open with a quote, so their key starts one character later. Type 6 joins row and
  // column as row * 1000 + column: row 3, column 4 gives 3004. An unknown type or an empty line
  // has key 0.
  const Case cases[] = {{1, " 7 SET$=1"_t, 7},        {2, "\"12 1 5 3x\""_t, 12}, {3, " 101 Titulo"_t, 101},
                        {4, "3105<0001005>"_t, 31},   {6, " 3  4Total"_t, 3004},  {0, "anything"_t, 0},
                        {9, "99 unknown types"_t, 0}, {1, ""_t, 0}};
  for (const Case& c : cases) EXPECT_EQ(LineKey(c.type, c.line), c.key) << c.line.view();
}

TEST_F(KeyedFileTest, ReadQueuesTheContentOfOneKeyInFileOrder) {
  // The two lines of screen 1 are separated by one of screen 2, and both must be found. Key and
  // quotes are stripped: the first line becomes "0 2 5Nombre:".
  scratch_.write("S.PAN", "\" 10 2 5Nombre:\"\r\n\" 21 1 1 1 1 1A\"\r\n\" 11 520 2 330A\"\r\n");
  PoolScope scope;
  EXPECT_EQ(KeyedRead(Path("S.PAN"), 2, 1), 2);
  EXPECT_EQ(Queue(), "0 2 5Nombre:|1 520 2 330A|");
  // A key without lines and a missing file give the same kNone.
  EXPECT_EQ(KeyedRead(Path("S.PAN"), 2, 3), kNone);
  EXPECT_EQ(KeyedRead(Path("NONE.PAN"), 2, 1), kNone);
  EXPECT_EQ(Queue(), "");
}

TEST_F(KeyedFileTest, WritesInsertReplaceAndAppendInKeyOrder) {
  const std::string before = " 1 A=1\r\n 2 B=1\r\n 2 B=2\r\n 5 E=\xE9\r\n";
  struct Case {
    uint16_t screen;
    std::string expected;
  };
  const Case cases[] = {
      {3, " 1 A=1\r\n 2 B=1\r\n 2 B=2\r\n 3 SCREENSIZE$=24,80\r\n 3 SET$=1\r\n 5 E=\xE9\r\n"},
      {2, " 1 A=1\r\n 2 SCREENSIZE$=24,80\r\n 2 SET$=1\r\n 5 E=\xE9\r\n"},
      {7, before + " 7 SCREENSIZE$=24,80\r\n 7 SET$=1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    scratch_.write("S.PPN", before);
    // The text is split at the colon into one line per parameter, and the quotes around the second
    // are removed. Screen 2 had two old lines, and both give way to the new ones.
    ASSERT_EQ(WriteScreen(c.screen, "SCREENSIZE$=24,80:'SET$=1'"_t), 0);
    EXPECT_EQ(scratch_.read("S.PPN"), c.expected);
  }
}

TEST_F(KeyedFileTest, WriteCreatesAMissingFileAndAnEmptyTextRemovesTheKey) {
  ASSERT_EQ(WriteScreen(4, "SET$=1"_t), 0);
  EXPECT_EQ(scratch_.read("S.PPN"), " 4 SET$=1\r\n");
  ASSERT_EQ(WriteScreen(4, ""_t), 0);
  // Removing the last key leaves an empty file rather than deleting it.
  EXPECT_EQ(scratch_.read("S.PPN"), "");
  // Screen 100 does not fit the two-character key.
  EXPECT_EQ(WriteScreen(100, "SET$=1"_t), rc::kDataOutBound);
}

TEST_F(KeyedFileTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  // A line longer than any text cannot be read back, so the copy fails midway.
  const std::string before = " 1 A=1\r\n 2 " + std::string(70000, 'x') + "\r\n";
  scratch_.write("S.PPN", before);
  EXPECT_EQ(WriteScreen(1, "SET$=1"_t), rc::kStrConcatErr);  // the line, named with its file and number
  EXPECT_EQ(scratch_.read("S.PPN"), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch_.path()), {}), 1);
  // A folder that does not exist: the new file cannot be made.
  PoolScope scope;
  (void)EnvPush(31, "SET$=1"_t);
  EXPECT_EQ(ScreenParamsWrite(Path("nofolder\\S.PPN"), 1), rc::kFileNotFound);
  EXPECT_FALSE(scratch_.exists("nofolder"));
}

}  // namespace

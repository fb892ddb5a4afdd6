// Application-selection files: lines split into the selector's four columns and written back.
#include <gtest/gtest.h>

#include <filesystem>

#include "definitions/app_selection_file.h"
#include "definitions_fixture.h"
#include "kernel/result_codes.h"
#include "support/file_size_limit.h"

namespace {

// Checks how a comma-separated file becomes four texts, one per column, and how such a table is
// written back. Read queues the file's lines and then takes the count that was reported, which
// leaves the line queue empty; Write goes straight from the table to the file. Item n of each text
// belongs to line n, so a blank item has to hold its place. Paths are pushed to the pool, hence
// the PoolScope in both helpers.
class AppSelectionFileTest : public DefinitionsTest {
 protected:
  AppSelectionTable Read(const std::string& name) {
    PoolScope scope;
    uint16_t lines = 0;
    EXPECT_EQ(AppSelectionQueue(Path(name), lines), 0);
    return AppSelectionTake(lines);
  }
  ResultCode Write(const std::string& name, const AppSelectionTable& table) {
    PoolScope scope;
    return AppSelectionWrite(Path(name), table);
  }
};

TEST_F(AppSelectionFileTest, EachLineGivesOneLineOfEachColumnAndIsWrittenBackUnchanged) {
  // The comma inside the quotes does not split the column, and the quotes stay in the text. The
  // fifth column, "extra", has no place in the table, so the write at the end gives the third line
  // back without it.
  const std::string file = "A1,Ventas,MENU.PPN,C:\\DATOS\r\nB2,Compras\r\nC3,'Caja, central',CAJA.PPN,D:\\X,extra\r\n";
  scratch_.write("APPS.ZRA", file);
  const AppSelectionTable table = Read("APPS.ZRA");
  EXPECT_EQ(table[0], "A1\r\nB2\r\nC3");
  EXPECT_EQ(table[1], "Ventas\r\nCompras\r\n'Caja, central'");
  EXPECT_EQ(table[2], "MENU.PPN\r\n\r\nCAJA.PPN");
  EXPECT_EQ(table[3], "C:\\DATOS\r\n\r\nD:\\X");
  EXPECT_EQ(EnvCount(env::kLineQueue), 0);
  ASSERT_EQ(Write("APPS.ZRA", table), 0);
  EXPECT_EQ(scratch_.read("APPS.ZRA"), "A1,Ventas,MENU.PPN,C:\\DATOS\r\nB2,Compras\r\nC3,'Caja, central',CAJA.PPN,D:\\X\r\n");
}

TEST_F(AppSelectionFileTest, EmptyIdentifiersAreLeftOutAndShortColumnsGiveEmptyItems) {
  struct Case {
    AppSelectionTable table;
    std::string written;
  };
  const Case cases[] = {
      {{"A1\r\n\r\nC3", "Ventas\r\nBorrada\r\nCaja", "M.PPN\r\nX\r\n", "D\r\nY\r\nZ"}, "A1,Ventas,M.PPN,D\r\nC3,Caja,,Z\r\n"},
      {{"A1\r\nB2\r\nC3", "Ventas", "", "\r\n\r\nF"}, "A1,Ventas\r\nB2,\r\nC3,,,F\r\n"},
      {{"A1\nB2\n", "uno\ndos", "", ""}, "A1,uno\r\nB2,dos\r\n"},
      {{"", "solo nombre", "", ""}, ""},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Write("APPS.ZRA", c.table), 0);
    EXPECT_EQ(scratch_.read("APPS.ZRA"), c.written) << c.table[0];
  }
}

TEST_F(AppSelectionFileTest, AMissingFileIsNamedAndAnEmptyOneHasNoLines) {
  PoolScope scope;
  // Starts at a value other than 0, so the 0 checked below has to come from a call.
  uint16_t lines = 7;
  EXPECT_EQ(AppSelectionQueue(Path("NONE.ZRA"), lines), rc::kFileNotFound);
  EXPECT_EQ(Detail(), scratch_.runtime("NONE.ZRA"));
  scratch_.write("EMPTY.ZRA", "");
  EXPECT_EQ(AppSelectionQueue(Path("EMPTY.ZRA"), lines), 0);
  EXPECT_EQ(lines, 0);
}

TEST_F(AppSelectionFileTest, AFailingWriteKeepsTheOldFile) {
  scratch_.write("APPS.ZRA", "A1,Ventas\r\n");
  AppSelectionTable table;
  // The identifiers and their line ends alone come to 2690 bytes, well past the 1024 allowed
  // below.
  for (int i = 0; i < 400; ++i) table[0] += "ID" + std::to_string(i) + "\r\n";
  {
    FileSizeLimit limit(1024);
    EXPECT_EQ(Write("APPS.ZRA", table), rc::kFileIo);
  }
  EXPECT_EQ(scratch_.read("APPS.ZRA"), "A1,Ventas\r\n");
  // One entry means that the failed write left no second file beside the old one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch_.path()), {}), 1);
}

}  // namespace

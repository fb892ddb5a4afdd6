// Report listings compared line by line: changed, added and removed lines with their marker lines.
#include "reports/report_compare.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "kernel/whole_files.h"
#include "os/native_path.h"
#include "support/kernel_fixture.h"
#include "support/scratch_folder.h"

namespace {

class ReportCompareTest : public KernelTest {
 protected:
  std::string Write(const char* name, const char* text) {
    std::string path = scratch_.runtime(name);
    EXPECT_EQ(FileWrite(StrFromC(path.c_str()), kFileReplace, StrFromC(text)), 0);
    return path;
  }
  // The differences of two listings; the queue of saved lines is left empty.
  std::string Differences(const char* saved, const char* fresh, uint16_t keyWidth = kCompareKeyBeforeEquals) {
    PoolScope scope;
    std::string a = Write("saved.txt", saved);
    std::string b = Write("new.txt", fresh);
    TextRef output = ReportCompare(StrFromC(a.c_str()), StrFromC(b.c_str()), keyWidth);
    EXPECT_EQ(EnvCount(env::kLineQueue), 0);
    if (output.failed()) return Bytes(output);
    std::string text = FileSize(output) ? Bytes(FileReadText(output, 0, kFileToEnd)) : "";
    (void)FileDelete(output);
    return text;
  }
  ScratchFolder scratch_;
};

TEST_F(ReportCompareTest, ListingComparedWithItselfHasNoDifferences) {
  const char* listing = "\r\nTABLA clientes\r\n\r\n01 CODIGO                 6   \r\n02 NOMBRE                30   \r\n";
  EXPECT_EQ(Differences(listing, listing), "");
}

TEST_F(ReportCompareTest, ChangedAddedAndRemovedLines) {
  struct Case { const char* saved; const char* fresh; const char* differences; };
  const Case cases[] = {
      {"A=1\r\nB=2\r\nC=3\r\n", "A=1\r\nB=25\r\nC=3\r\n", "...#\r\nB=2\r\nB=25\r\n"},
      {"A=1\r\nC=3\r\n", "A=1\r\nC=3\r\nDD=4\r\n", "#...\r\n\r\nDD=4\r\n"},
      {"A=1\r\nB=2\r\nC=3\r\n", "A=1\r\nC=3\r\n", "#..\r\nB=2\r\n\r\n"},
      // Removed lines before a changed one, then the change.
      {"A=1\r\nB=2\r\nC=3\r\n", "C=4\r\n", "#..\r\nA=1\r\n\r\n#..\r\nB=2\r\n\r\n..#\r\nC=3\r\nC=4\r\n"},
      // Saved lines left over at the end are removed lines; empty fresh lines are skipped.
      {"A=1\r\nZ=9\r\n", "A=1\r\n\r\n", "#..\r\nZ=9\r\n\r\n"},
      // A line without "=" is its own key.
      {"x\r\n", "y\r\n", "#\r\n\r\ny\r\n#\r\nx\r\n\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Differences(c.saved, c.fresh), c.differences) << c.fresh;
}

// Listings far longer than the environment table could queue take part whole: two equal ones give
// nothing, and a field deleted from the last file shows as removed.
TEST_F(ReportCompareTest, LongListingsTakePartWhole) {
  std::string listing;
  for (int i = 0; i < 50000; ++i) listing += "F" + std::to_string(i) + "=CAMPO " + std::to_string(i % 97) + "\r\n";
  const std::string lastLine = "F49999=CAMPO " + std::to_string(49999 % 97);
  scratch_.write("long.txt", listing);
  scratch_.write("shorter.txt", listing.substr(0, listing.size() - lastLine.size() - 2));
  const auto compare = [&](const char* saved, const char* fresh) {
    PoolScope scope;
    const std::string a = scratch_.runtime(saved), b = scratch_.runtime(fresh);
    const TextRef output = ReportCompare(StrFromC(a.c_str()), StrFromC(b.c_str()), kCompareKeyBeforeEquals);
    if (output.failed()) return Bytes(output);
    std::string text = FileSize(output) ? Bytes(FileReadText(output, 0, kFileToEnd)) : "";
    (void)FileDelete(output);
    return text;
  };
  EXPECT_EQ(compare("long.txt", "long.txt"), "");
  EXPECT_EQ(compare("long.txt", "shorter.txt"), "#" + std::string(lastLine.size() - 1, '.') + "\r\n" + lastLine + "\r\n\r\n");
}

TEST_F(ReportCompareTest, KeyWidthPairsChangedListingLines) {
  const char* saved = "01 NOMBRE                30   A\r\n02 FECHA                  8   D\r\n";
  const char* fresh = "01 NOMBRE                40   A\r\n02 FECHA                  8   D\r\n";
  const std::string oldLine = "01 NOMBRE                30   A";
  const std::string newLine = "01 NOMBRE                40   A";
  // The lines share their first 25 characters and are 31 long.
  EXPECT_EQ(Differences(saved, fresh, 19),
            std::string(25, '.') + "#" + std::string(5, '.') + "\r\n" + oldLine + "\r\n" + newLine + "\r\n");
  // Keyed on the whole line, the same change reads as an added line, then the old one as removed
  // when the next line finds its key behind it.
  const std::string unmatched = "#" + std::string(30, '.') + "\r\n";
  EXPECT_EQ(Differences(saved, fresh), unmatched + "\r\n" + newLine + "\r\n" + unmatched + oldLine + "\r\n\r\n");
}

TEST_F(ReportCompareTest, MissingFiles) {
  PoolScope scope;
  std::string fresh = Write("new.txt", "A=1\r\n");
  std::string missing = scratch_.runtime("missing.txt");
  // No saved listing: every line is added.
  TextRef output = ReportCompare(StrFromC(missing.c_str()), StrFromC(fresh.c_str()), kCompareKeyBeforeEquals);
  ASSERT_TRUE(output.ok());
  EXPECT_EQ(Bytes(FileReadText(output, 0, kFileToEnd)), "#..\r\n\r\nA=1\r\n");
  (void)FileDelete(output);
  // No fresh listing: a failure naming it, never an empty list of differences.
  ErrorDetailClear();
  output = ReportCompare(StrFromC(fresh.c_str()), StrFromC(missing.c_str()), kCompareKeyBeforeEquals);
  EXPECT_EQ(output.code(), rc::kFileNotFound);
  EXPECT_NE(Bytes(ErrorDetailText()).find(missing), std::string::npos);
}

}  // namespace

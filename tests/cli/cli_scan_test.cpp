// kestrion-cli scan end to end: parameters as typed, a definition file, failures and usage.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/cli_run.h"
#include "support/scratch_folder.h"

namespace {

// Scans a small HTML page with the built program and compares the output file byte for byte. SetUp
// writes the page into a fresh scratch folder, and each test passes parameters on the command line
// or through a definition file. The failure tests also look at the folder afterwards, because a
// refused or broken scan must leave both page and earlier output as they were.
class CliScan : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.write("page.html", "<p>skip</p><table><tr><td>one</td><td><a href='x'>two</a></td></tr></table>\r\n");
  }
  ScratchFolder folder_;
};

TEST_F(CliScan, ParametersAsTyped) {
  // No shell strips the single quotes, so they reach the program as part of the parameter.
  const CliRun run = RunCli({"scan", folder_.native("page.html"), folder_.native("out.txt"), "SELECT_TAGS='td,a'",
                             "INTAGPARMS=yes", "SELECT_FORM='%$/%c:'"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  // The link lies in the second cell and so gets 2, with one line for its attribute and one for
  // its text. The paragraph is absent because p is not selected, and an empty line ends the
  // output.
  EXPECT_EQ(folder_.read("out.txt"), "td/1:one\r\na/2:href='x'\r\na/2:two\r\n\r\n");
}

TEST_F(CliScan, DefinitionFileThenParameters) {
  // The file selects the tag and turns the line prefix off, and the command line adds the text
  // output. The result "skip" needs both sources to take effect.
  folder_.write("scan.def", "SELECT_TAGS='p'\r\nSELECT_FORM=NONE\r\n");
  const CliRun run = RunCli({"scan", "--def", folder_.native("scan.def"), folder_.native("page.html"),
                             folder_.native("out.txt"), "OUTTAGTEXT=yes"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(folder_.read("out.txt"), "skip\r\n\r\n");
}

TEST_F(CliScan, FailuresAndUsage) {
  const CliRun missing = RunCli({"scan", folder_.native("none.html"), folder_.native("out.txt")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot be opened"), std::string::npos) << missing.err;
  // A page that cannot be opened must not leave an empty output behind.
  EXPECT_FALSE(folder_.exists("out.txt"));

  const CliRun badDefinition =
      RunCli({"scan", "--def", folder_.native("none.def"), folder_.native("page.html"), folder_.native("out.txt")});
  EXPECT_EQ(badDefinition.status, 1);
  EXPECT_NE(badDefinition.err.find("Fichero I/O(HtmlScan)"), std::string::npos) << badDefinition.err;

  // The separator is an expression that lacks its second operand, so the scan fails although both
  // paths are good.
  const CliRun badExpression =
      RunCli({"scan", folder_.native("page.html"), folder_.native("out.txt"), "SEPARATOR='1+'"});
  EXPECT_EQ(badExpression.status, 1);
  EXPECT_NE(badExpression.err.find("Error "), std::string::npos) << badExpression.err;

  // The first element names its type so that the list's type can be deduced; the others are then
  // converted to it.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"scan"}, {"scan", "only-input.html"},
                                               {"scan", "--def"}, {"scan", "--bogus", "a", "b"}}) {
    const CliRun usage = RunCli(args);
    EXPECT_EQ(usage.status, 2) << args.size();
    EXPECT_NE(usage.err.find("Usage: kestrion-cli scan"), std::string::npos) << usage.err;
  }
}

// The page named again as the output (however spelled) is refused and kept whole; a scan that
// fails midway leaves an existing output as it was, and no temporary file beside it.
TEST_F(CliScan, ThePageAndAnExistingOutputAreNeverLost) {
  const std::string page = folder_.read("page.html");
  // Three spellings of one file: comparing the paths as plain text would miss the last two and let
  // the page be overwritten.
  for (const std::string& output : {folder_.native("page.html"), folder_.path() + "/./page.html", folder_.path() + "//page.html"}) {
    const CliRun same = RunCli({"scan", folder_.native("page.html"), output});
    EXPECT_EQ(same.status, 1) << output;
    EXPECT_NE(same.err.find("page.html"), std::string::npos) << same.err;
    EXPECT_EQ(folder_.read("page.html"), page);
  }
  folder_.write("out.txt", "old output");
  const CliRun failed = RunCli({"scan", folder_.native("page.html"), folder_.native("out.txt"), "SEPARATOR='1+'"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(folder_.read("out.txt"), "old output");
  size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) entries += entry.is_regular_file() ? 1 : 0;
  // The page and the old output. A temporary file left by any of the four failed runs would raise
  // the count.
  EXPECT_EQ(entries, 2u);
  // The same output path works once the parameters are right, so the earlier failure left nothing
  // that blocks it.
  const CliRun done = RunCli({"scan", folder_.native("page.html"), folder_.native("out.txt"), "SELECT_TAGS='td'"});
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_NE(folder_.read("out.txt"), "old output");
}

}  // namespace

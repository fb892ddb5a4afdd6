// kestrion-cli report and compare end to end on the demo application.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli/cli_run.h"

namespace {

// Runs the report and compare commands on the demo's dictionary and screens and checks their exact
// text, their HTML forms and their failures. Output is read either from the captured standard
// output or, with -o, from a file in a temporary folder that is made afresh for each test and
// removed after it. The comparison test feeds a listing saved by the report command back into
// compare, so the two commands are checked together.
const std::string kDemo = std::string(KESTRION_SOURCE_DIR) + "/examples/demo";

// The runtime's form of a path: backslashes for slashes.
std::string RuntimeForm(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  // The search resumes one character after each match, so overlapping matches count: "aa" occurs
  // twice in "aaa".
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class CliReport : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/kestrion-cli-report-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // Set only after mkdtemp succeeds. TearDown runs even when the assertion above fails, and then
    // removes an empty path, which deletes nothing.
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string folder_;
};

TEST_F(CliReport, StructureTextIsTitledWithThePathWithoutExtension) {
  CliRun run = RunCli({"report", "structure", kDemo + "/ABDICC.DAT"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string title = RuntimeForm(kDemo + "/ABDICC");
  // The 45 is everything around the title: 2 for the first line end, 32 blanks, 7 for "Report "
  // and 4 for the two line ends after it.
  EXPECT_EQ(run.out.substr(0, 45 + title.size()), "\r\n" + std::string(32, ' ') + "Report " + title + "\r\n\r\n");
  // Four files: two DATABASE headings.
  EXPECT_EQ(Count(run.out, "DATABASE " + title + "\r\n"), 2u);
  // Fields run down the columns: 01, 05 and 09 share the first row, so each full column holds
  // four.
  EXPECT_NE(run.out.find("01 CODCLI                 6   05 POBLACION             30   09 DTO                    5   \r\n"),
            std::string::npos);
  EXPECT_EQ(run.err, "");
}

TEST_F(CliReport, StructureAssignmentAndHtmlForms) {
  CliRun trans = RunCli({"report", "structure", kDemo + "/ABDICC.DAT", "--form", "trans"});
  ASSERT_EQ(trans.status, 0) << trans.err;
  // Takes the first line with its line end. The number before each name is the field's length, so
  // CODCLI has 6 here as in the text report.
  EXPECT_EQ(trans.out.substr(0, trans.out.find("\r\n") + 2),
            "clientes=\"6;CODCLI{},40;NOMBRE{},12;NIF{},40;DIRECCION{},30;POBLACION{},5;CPOSTAL{},15;TELEFONO{},"
            "8;FALTA{},5;DTO{},1;BAJA{}\"\r\n");
  EXPECT_EQ(Count(trans.out, "\r\n"), 4u);
  CliRun html = RunCli({"report", "structure", kDemo + "/ABDICC.DAT", "--form", "html", "-o", folder_ + "/r.html"});
  ASSERT_EQ(html.status, 0) << html.err;
  EXPECT_EQ(html.out, "");
  const std::string page = ReadFileBytes(folder_ + "/r.html");
  // Searching backwards from position 0 can match only there, which makes this a test of how the
  // page starts.
  EXPECT_EQ(page.rfind("<html>\r\n", 0), 0u);
  EXPECT_EQ(Count(page, "<tr><td height=\"100\">"), 2u);
}

TEST_F(CliReport, SavedListingComparedWithItselfAndWithAChange) {
  // The blank here and the semicolon in the second name check that such paths reach the program
  // whole.
  const std::string saved = folder_ + "/saved listing.txt";
  ASSERT_EQ(RunCli({"report", "structure", kDemo + "/ABDICC.DAT", "--form", "listing", "--types", "-o", saved}).status, 0);
  const std::string listing = ReadFileBytes(saved);
  ASSERT_NE(listing.find("\r\n02 NOMBRE                40   A\r\n"), std::string::npos);

  CliRun same = RunCli({"compare", saved, saved});
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.out, "");

  std::string changed = listing;
  // Both strings are 24 characters long, so only one digit changes and nothing shifts. The
  // assertion on the listing above guarantees a match; without one, replace would throw.
  changed.replace(changed.find("NOMBRE                40"), 24, "NOMBRE                45");
  const std::string fresh = folder_ + "/new;listing.txt";
  std::ofstream(fresh, std::ios::binary) << changed;
  CliRun diff = RunCli({"compare", saved, fresh, "--key-width", "19", "-o", folder_ + "/diff.txt"});
  // Differences are not a failure: the status stays 0 and only the output tells them.
  EXPECT_EQ(diff.status, 0) << diff.err;
  // The marker line has one character per column of the 31 compared. The changed digit follows "02
  // " and 23 more characters, so the # stands after 26 dots.
  EXPECT_EQ(ReadFileBytes(folder_ + "/diff.txt"), std::string(26, '.') + "#....\r\n"
                                                      "02 NOMBRE                40   A\r\n"
                                                      "02 NOMBRE                45   A\r\n");
}

TEST_F(CliReport, ScreenReportInTextAndHtml) {
  CliRun text = RunCli({"report", "screen", kDemo + "/ABPANT", "--screen", "1"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out.rfind("SCREENSIZE$=70,14\r\nSET$=1\r\nOPEN$=1\r\n", 0), 0u);
  // No line end after the last line.
  EXPECT_EQ(text.out.substr(text.out.rfind("\r\n")), "\r\nCLEAR$=1,1,1,1,1,1,1,1,1,1");
  CliRun html = RunCli({"report", "screen", kDemo + "/ABPANT.PPN", "--screen", "1", "--form", "html"});
  ASSERT_EQ(html.status, 0) << html.err;
  EXPECT_EQ(html.out.rfind("SCREENSIZE$=70,14<br>\r\nSET$=1<br>\r\n", 0), 0u);
  // Each line end of the text gains a <br> in HTML. The counts agree because the last line has no
  // line end in either form.
  EXPECT_EQ(Count(html.out, "<br>\r\n"), Count(text.out, "\r\n"));
}

TEST_F(CliReport, FailuresAndUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  // Status 1 is a command that ran and failed, 2 a refused command line. Screen 77 passes as an
  // argument but is not found, whereas 100 is already refused as an argument.
  const Case cases[] = {
      {{"report", "structure", folder_ + "/XXDICC.DAT"}, 1, "Error Fichero no encontrado(DataFile): " + folder_ + "/XXDICC.DAT"},
      {{"report", "screen", kDemo + "/ABPANT", "--screen", "77"}, 1, "Error DATAOUTBOUND(Screens): "},
      {{"report", "screen", folder_ + "/NONE", "--screen", "1"}, 1, "Error Fichero no encontrado(Screens): "},
      {{"compare", folder_ + "/a.txt", folder_ + "/b.txt", "-o", folder_ + "/no/such/dir/out.txt"}, 1,
       "Error Fichero no encontrado"},
      {{"compare", "--", folder_ + "/a.txt", folder_ + "/b.txt"}, 1, "Error Fichero no encontrado(Streams): "},
      {{"report"}, 2, "A subcommand is required"},
      {{"report", "screen", kDemo + "/ABPANT"}, 2, "--screen is required"},
      {{"report", "screen", kDemo + "/ABPANT", "--screen", "100"}, 2, "--screen"},
      {{"report", "structure", kDemo + "/ABDICC.DAT", "--form", "pdf"}, 2, "--form"},
      {{"report", "structure", kDemo + "/ABDICC.DAT", "--screen", "1"}, 2, "--screen"},
      {{"compare", "one"}, 2, "NEW is required"},
      {{"compare", "a", "b", "--key-width", "x"}, 2, "--key-width"},
      {{"compare", "a", "b", "--key-width=65535"}, 2, "--key-width"},
  };
  for (const Case& c : cases) {
    CliRun run = RunCli(c.args);
    // The case with "report" alone has no second argument to show.
    EXPECT_EQ(run.status, c.status) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace

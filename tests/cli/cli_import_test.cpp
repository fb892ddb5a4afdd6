// kestrion-cli import-html end to end: pages turned into one screen's layout lines of a set's PAN
// file, the set made when missing, and failures that leave the PAN file byte for byte.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli/cli_run.h"
#include "support/file_size_limit.h"
#include "support/html_import_examples.h"

namespace {

// Runs the built program's import-html command on small HTML pages and compares the resulting PAN
// file byte for byte. Each test has its own scratch folder: a page is written there, the command
// turns it into the lines of one screen, and the set's files are read back. Exit status 0 means
// imported, 1 a failure while working and 2 wrong usage. The expected lines use fixed-width
// columns, so a single space more or less fails a test.
const std::string kDemo = std::string(KESTRION_SOURCE_DIR) + "/examples/demo";

class CliImport : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so this must be a writable array and not a string
    // literal.
    char pattern[] = "/tmp/kestrion-cli-import-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  void Write(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // program runs. Binary mode keeps each \r\n as written.
    std::ofstream(folder_ + "/" + name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const { return ReadFileBytes(folder_ + "/" + name); }
  // Names the set without an extension and leaves the exit status for the caller to check.
  CliRun Import(const std::string& page, uint16_t screen, bool dictionary = true) const {
    Write("page.html", page);
    std::vector<std::string> args = {"import-html", folder_ + "/page.html", folder_ + "/SET", "--screen",
                                     std::to_string(screen)};
    if (dictionary) args.insert(args.end(), {"--dict", kDemo + "/ABDICC.DAT"});
    return RunCli(args);
  }
  std::string folder_;
};

TEST_F(CliImport, TheBodysTextsFieldsAndRowsBecomeLayoutLines) {
  for (const HtmlImportExample& c : HtmlImportExamples()) {
    // Starts each example without a PAN file, so the expected lines are the whole file and nothing
    // carries over from the example before.
    std::filesystem::remove(folder_ + "/SET.PAN");
    const CliRun run = Import(c.page, 1);
    EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
    EXPECT_EQ(run.err, "") << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(Read("SET.PAN"), c.lines) << c.name;
  }
}

TEST_F(CliImport, WithoutADictionaryAReferenceBindsNothing) {
  const CliRun run = Import("<body><input maxlength=\"30\" value=\"NOMBRE{1}\"></body>", 1, false);
  EXPECT_EQ(run.status, 0) << run.err;
  // Reads as screen 1, a field (1), row 1, column 1, then 0 and 0 for no binding, width 30 from
  // maxlength, and A. A bound field has other numbers in place of the two zeros.
  EXPECT_EQ(Read("SET.PAN"), "\" 11 1 1 0 030A\"\r\n");
}

TEST_F(CliImport, ScreenTwoGoesBetweenScreensOneAndThreeOfASetNamedWithItsExtension) {
  const std::string one = "\" 10 1 1Uno\"\r\n", three = "\" 30 1 1Tres\"\r\n";
  Write("SET.PAN", one + three);
  Write("SET.PPN", " 1 SET$=1\r\n");
  Write("page.html", "<body>Dos<br><input maxlength=\"5\"></body>");
  // SET.PAN is not restored between passes, so the second and third import over a screen 2 that is
  // already there. They pass only if its lines are replaced, not added again.
  for (const char* named : {"/SET.PAN", "/SET.PPN", "/SET"}) {
    const CliRun run = RunCli({"import-html", folder_ + "/page.html", folder_ + named, "--screen", "2"});
    EXPECT_EQ(run.status, 0) << named << ": " << run.err;
    EXPECT_EQ(Read("SET.PAN"), one + "\" 20 1 1Dos\"\r\n\" 21 2 1 0 0 5A\"\r\n" + three) << named;
  }
  EXPECT_EQ(Read("SET.PPN"), " 1 SET$=1\r\n");
}

TEST_F(CliImport, FailuresLeaveThePanFileByteForByte) {
  // A set large enough that its rewrite, unlike the scanner's output, passes the file size limit.
  std::string before;
  // Each line is 15 bytes, so 99 of them and the 14-byte line for screen 2 make 1499, above the
  // 1024-byte limit used below. The %2d keeps rows 1 to 9 two characters wide.
  for (int row = 1; row <= 99; ++row) {
    char line[32];
    std::snprintf(line, sizeof line, "\" 10%2d 1Fila\"\r\n", row);
    before += line;
  }
  before += "\" 20 1 1Dos\"\r\n";
  // Widths and columns have two characters in a layout line. A maxlength of 100 needs three, and
  // 99 x's from column 1 push the input to column 100.
  const struct {
    const char* name;
    std::vector<std::string> args;  // after the command's name; page.html holds `page`
    std::string page;
    std::string err;   // part of standard error
    unsigned long sizeLimit;  // 0: none
  } cases[] = {
      {"a width beyond two characters", {"page.html", "SET", "--screen", "2"},
       "<body><input maxlength=\"100\"></body>", "DATAOUTBOUND", 0},
      {"a text beyond column 99", {"page.html", "SET", "--screen", "2"},
       "<body>" + std::string(99, 'x') + "<input maxlength=\"1\"></body>", "DATAOUTBOUND", 0},
      {"a page that is not there", {"missing.html", "SET", "--screen", "2"}, "", "missing.html", 0},
      {"a dictionary that is not there", {"page.html", "SET", "--screen", "2", "--dict", "XXDICC.DAT"},
       "<body>Dos</body>", "XXDICC.DAT", 0},
      // The backup copy, made first, is what the disk refuses.
      {"a rewrite the disk refuses", {"page.html", "SET", "--screen", "2"}, "<body>Otra</body>", "Backups", 1024},
  };
  for (const auto& c : cases) {
    Write("SET.PAN", before);
    Write("page.html", c.page);
    std::vector<std::string> args = {"import-html"};
    // Options and the screen number pass unchanged; other arguments become paths in the scratch
    // folder, so "SET" turns into folder_/SET. A new case with another screen number must extend
    // this test.
    for (const std::string& arg : c.args) args.push_back(arg.rfind("--", 0) == 0 || arg == "2" ? arg : folder_ + "/" + arg);
    CliRun run;
    if (c.sizeLimit) {
      // Lives only for this run, since the test itself writes the 1499 bytes of `before` for each
      // case.
      const FileSizeLimit limit(c.sizeLimit);
      run = RunCli(args);
    } else {
      run = RunCli(args);
    }
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << c.name << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(Read("SET.PAN"), before) << c.name;
  }
}

TEST_F(CliImport, ASetThatDoesNotExistIsMadeAndUsageErrorsAreRefused) {
  Write("page.html", "<body>Nueva</body>");
  const CliRun made = RunCli({"import-html", folder_ + "/page.html", folder_ + "/NUEVA", "--screen", "3"});
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(Read("NUEVA.PAN"), "\" 30 1 1Nueva\"\r\n");
  // Screen numbers 0 and 100 are just outside the two-digit range that starts at 1.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"import-html", "page.html", "SET"}, "--screen is required"},
      {{"import-html", "page.html", "--screen", "1"}, "SETNAME is required"},
      {{"import-html", "page.html", "SET", "--screen", "0"}, "--screen"},
      {{"import-html", "page.html", "SET", "--screen", "100"}, "--screen"},
      {{"import-html", "page.html", "SET", "--screen", "1", "--dict"}, "--dict"},
  };
  for (const auto& c : cases) {
    // The relative names resolve in the scratch folder, where page.html exists, so only the usage
    // can be at fault and a wrongly made SET.PAN would be found below.
    const CliRun run = RunCli(c.args, CliSetting().InFolder(folder_));
    EXPECT_EQ(run.status, 2) << c.err;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/SET.PAN")) << c.err;
  }
}

TEST_F(CliImport, TheDemosContactScreenIsItsPageImported) {
  const CliRun run = RunCli({"import-html", kDemo + "/CONTACTO.html", folder_ + "/ABCONTAC", "--screen", "1", "--dict",
                             kDemo + "/ABDICC.DAT"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string made = Read("ABCONTAC.PAN");
  // The demo's page and its PAN file must change together: an edit to either one alone fails here.
  EXPECT_EQ(made, ReadFileBytes(kDemo + "/ABCONTAC.PAN"));
  // Row 5, column 14, then 1 and 2 as the binding, and width 40.
  EXPECT_NE(made.find("\" 11 514 1 240A\"\r\n"), std::string::npos) << "NOMBRE{1} bound through the dictionary";
}

// The PAN file's previous content is kept in the Backups folder beside it.
TEST_F(CliImport, ThePreviousLayoutIsCopiedToTheSetsBackupsFolder) {
  const std::string before = "\" 10 1 1Antes\"\r\n";
  Write("SET.PAN", before);
  const CliRun run = Import("<body>Despues</body>", 1, false);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(Read("SET.PAN"), before);
  std::vector<std::string> backups;
  // directory_iterator throws on a missing folder; with this check the count below fails with a
  // plain message instead.
  if (std::filesystem::is_directory(folder_ + "/Backups"))
    for (const auto& entry : std::filesystem::directory_iterator(folder_ + "/Backups"))
      backups.push_back(entry.path().filename().string());
  // Stops the test here on any other count, because the lines below index the first entry.
  ASSERT_EQ(backups.size(), 1u);
  // Only the two ends of the backup's name are fixed; the part between them is left open.
  EXPECT_EQ(backups[0].substr(0, 4), "SET.");
  EXPECT_EQ(backups[0].substr(backups[0].size() - 4), ".PAN");
  EXPECT_EQ(Read("Backups/" + backups[0]), before);
}

}  // namespace

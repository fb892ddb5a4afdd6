// kestrion-cli check end to end: a fixture application with one fault of each kind, the demo
// application, files given one by one, and the command line's mistakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "support/scratch_folder.h"

namespace {

// Runs the check command on a faulty fixture application and on the demo, and compares exit
// status, output and error text. The fixture's expected findings stand in one ordered list, and
// the tests pick their share of it by path prefix, so a changed fixture line needs a change in one
// place. Status 0 stands for no findings, 1 for findings and 2 for a mistake in the command line.
// Findings carry the path as it was given, which is why most runs set the working folder and pass
// relative paths.
const std::string kFixtures = std::string(KESTRION_SOURCE_DIR) + "/tests/cli/fixtures";
const std::string kDemo = std::string(KESTRION_SOURCE_DIR) + "/examples/demo";
const std::string kExamples = std::string(KESTRION_SOURCE_DIR) + "/examples";

// What the check finds in tests/cli/fixtures/check, in order: one fault of each kind.
const std::vector<std::string> kFixtureFindings = {
    "check/FX.ZRA(1): no-data-folder: application FX: the data folder DATOS does not exist",
    "check/FX.ZRA(1): no-menu-file: application FX: the menu file FXMENU.PPN does not exist",
    "check/FXDOC.PDC(2): rows-99: row 100 is beyond the 99 rows of a document",
    "check/FXPANT.PAN(4): width: screen 1: field 2 is 30 wide, NOMBRE{clientes} is 40",
    "check/FXPANT.PAN(5): type: screen 1: field 3 has type A, FALTA{clientes} has type D",
    "check/FXPANT.PAN(6): no-file: screen 1: field 4 is bound to data file 3, which the dictionary does not have",
    "check/FXPANT.PAN(7): no-field: screen 1: field 5 is bound to field 9 of clientes, which has 3 fields",
    "check/FXPANT.PAN(9): overlap: screen 1: field 6 at row 9, columns 7-12 overlaps the text 'C\xF3" "digo:' (line 8)",
    "check/FXPANT.PAN(10): beyond-size: screen 1: the text 'Fin de ficha' at row 10, columns 35-46 lies outside SCREENSIZE$ 40,10",
    "check/FXPANT.PAN(11): beyond-99: screen 1: field 7 at row 3, columns 95-104 passes column 99",
    "check/FXPANT.PAN(12): 147: the field item does not read (SINTAXERROR)",
    "check/FXPANT.PPN(2): list-items: screen 1: FD$ has 8 items, the screen 7 fields",
    "check/FXPANT.PPN(3): 129: screen 1: ALARM$ item 3 '(A': the parentheses do not pair",
    "check/FXPANT.PPN(3): 163: screen 1: ALARM$ item 1 'CODCLI$<>''' reads CODCLI$, which is no field's variable: a "
    "field is bound to that name with another type (de Datos)",
    "check/FXPANT.PPN(3): 163: screen 1: ALARM$ item 2 'NOMBRE$<>''+'x'' reads NOMBRE$, which is no field's variable: "
    "a field is bound to that name with another type (de Datos)",
    "check/FXPANT.PPN(4): 147: screen 1: ASSIGN$ item 2 '5=X1#': '5' cannot be assigned",
    "check/FXPANT.PPN(5): operator: screen 1: PERFORM$ item 3 'A=>B': '=>' is no operator",
    "check/FXPANT.PPN(6): 147: screen 1: ON_CANCEL$: the operator '+' has no right operand",
    "check/FXPANT.PPN(7): update-name: screen 1: UPDFIELDS$ item 1 names NADA, which no field is bound to",
    "check/FXPANT.PPN(8): value-cut: screen 1: CLEAR$ ends at ' ': '1' is not read",
    "check/FXPANT.PPN(9): quote: screen 1: ON_CONFIRM$: the quote before 'sin cerrar' is never closed",
    "check/FXPANT.PPN(10): no-screen: the line names no screen from 1 to 99",
    "check/FXPROC.PRX(2): 147: the operator '*' has no right operand",
    "check/FXPROC.PRX(4): 147: the operator '+' has no right operand",
    "check/FXPROC.PRX(5): 147: FN#SLEN takes 1 arguments, not 2",
    "check/FXPROC.PRX(6): 147: a blank stands between two operands",
    "check/ZZDICC.DAT(2): 147: the line does not read (SINTAXERROR)",
};

// Joins the lines that begin with the prefix, in list order, each ended by a line break as the
// command prints them. The empty default compares zero characters, so it keeps every line. A
// prefix may cover several files: "check/FXPANT." takes both the PAN and the PPN lines.
std::string Lines(const std::vector<std::string>& lines, const std::string& startingWith = "") {
  std::string out;
  for (const std::string& line : lines)
    if (line.compare(0, startingWith.size(), startingWith) == 0) out += line + "\n";
  return out;
}

// Every file of the fixture with its bytes, to see that checking changes none of them.
std::map<std::string, std::string> FixtureFiles() {
  std::map<std::string, std::string> files;
  // Only the folder's own entries are visited, not those of subfolders. The map sorts them by
  // name, so the order in which the system lists them does not matter.
  for (const auto& entry : std::filesystem::directory_iterator(kFixtures + "/check"))
    files[entry.path().filename().string()] = ReadFileBytes(entry.path().string());
  return files;
}

TEST(CliCheck, TheFixtureApplicationShowsEachFaultOnItsLine) {
  // Taken before the run; comparing the two maps afterwards shows a file added or removed as well
  // as one whose bytes changed.
  const std::map<std::string, std::string> before = FixtureFiles();
  const CliRun run = RunCli({"check", "check"}, CliSetting().InFolder(kFixtures));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, Lines(kFixtureFindings));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(FixtureFiles(), before) << "the check reads, never writes";
}

TEST(CliCheck, JsonGivesTheSameFindingsInUtf8) {
  // FXDOC is given before FX.ZRA, yet the expected output starts with FX.ZRA: findings do not
  // follow the order of the arguments.
  const CliRun run = RunCli({"check", "--format", "json", "check/FXDOC.PDC", "check/FX.ZRA", "check/FXPANT.PAN"},
                            CliSetting().InFolder(kFixtures));
  EXPECT_EQ(run.status, 1);
  // The text form has the single byte F3 for the accented letter, JSON the two UTF-8 bytes C3 B3.
  // The literal is split before "digo" because a hex escape takes in every hex digit that follows,
  // and "d" is one.
  const std::string overlap =
      " {\"file\": \"check/FXPANT.PAN\", \"line\": 9, \"code\": \"overlap\", \"text\": \"screen 1: field 6 at row 9, "
      "columns 7-12 overlaps the text 'C\xC3\xB3" "digo:' (line 8)\"},\n";
  const std::string first =
            "[\n"
            " {\"file\": \"check/FX.ZRA\", \"line\": 1, \"code\": \"no-data-folder\", \"text\": \"application FX: the data "
            "folder DATOS does not exist\"},\n"
            " {\"file\": \"check/FX.ZRA\", \"line\": 1, \"code\": \"no-menu-file\", \"text\": \"application FX: the menu "
            "file FXMENU.PPN does not exist\"},\n"
            " {\"file\": \"check/FXDOC.PDC\", \"line\": 2, \"code\": \"rows-99\", \"text\": \"row 100 is beyond the 99 rows "
            "of a document\"},\n";
  EXPECT_EQ(run.out.substr(0, first.size()), first);
  EXPECT_NE(run.out.find(overlap), std::string::npos) << run.out;
  // One object per finding of those files in the text form: the set's PPN comes with its PAN.
  size_t objects = 0;
  // Searching again from one past the last match keeps the same object from being counted twice.
  for (size_t at = run.out.find("{\"file\""); at != std::string::npos; at = run.out.find("{\"file\"", at + 1)) ++objects;
  // This makes 22 lines: 2 for FX.ZRA, 1 for FXDOC.PDC, and 8 PAN and 11 PPN lines for the set.
  const std::string text = Lines(kFixtureFindings, "check/FX.ZRA") + Lines(kFixtureFindings, "check/FXDOC.PDC") +
                           Lines(kFixtureFindings, "check/FXPANT.");
  EXPECT_EQ(objects, static_cast<size_t>(std::count(text.begin(), text.end(), '\n')));
  // The last object closes without a comma, then the array ends.
  EXPECT_EQ(run.out.substr(run.out.size() - 4), "}\n]\n");
}

TEST(CliCheck, TheDemoApplicationChecksClean) {
  // The loop variable is a std::string so that the comparison with "json" below compares
  // characters, not pointers.
  for (const std::string format : {"text", "json"}) {
    const CliRun run = RunCli({"check", "--format", format, kDemo});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, format == "json" ? "[]\n" : "");
    EXPECT_EQ(run.err, "");
  }
  // The same check reads the demo to its last line: one fault added there is the one finding.
  ScratchFolder copy;
  const std::string folder = std::filesystem::path(copy.native("")).parent_path().string();
  std::filesystem::copy(kDemo, folder, std::filesystem::copy_options::recursive);
  // The added line is number 45, so a line added to or removed from the demo's ABPANT.PPN changes
  // the number expected below. The value of CLEAR$ ends at the blank, which leaves the second 1
  // unread.
  copy.write("ABPANT.PPN", copy.read("ABPANT.PPN") + " 3 CLEAR$=1 1\r\n");
  const CliRun planted = RunCli({"check", folder});
  EXPECT_EQ(planted.status, 1);
  const std::string finding = "ABPANT.PPN(45): value-cut: screen 3: CLEAR$ ends at ' ': '1' is not read\n";
  // Must stop the test when it fails: with a shorter output the subtraction below would wrap
  // around and substr would throw.
  ASSERT_GE(planted.out.size(), finding.size()) << planted.out;
  // Only the end is compared, since the path before the file name is that of the scratch folder.
  EXPECT_EQ(planted.out.substr(planted.out.size() - finding.size()), finding) << planted.out;
  EXPECT_EQ(std::count(planted.out.begin(), planted.out.end(), '\n'), 1) << planted.out;
}

TEST(CliCheck, NotRunNamesEachScreenParameterTheRunnerLeavesAside) {
  const CliRun run = RunCli({"check", "--not-run", "demo"}, CliSetting().InFolder(kExamples));
  // With this option a parameter left aside counts as a finding, so the demo that checks clean
  // above ends with 1 here.
  EXPECT_EQ(run.status, 1) << run.err;
  // Searching backwards from position 0 can match only at the very start, so this must be the
  // first line.
  EXPECT_EQ(run.out.rfind("demo/ABPANT.PPN(5): not-run: screen 1: WRITE$\n", 0), 0u) << run.out;
  EXPECT_NE(run.out.find(": not-run: screen 3: NUMCAB$\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("ABMENU"), std::string::npos) << run.out;  // the menu runs whole
  const CliRun set = RunCli({"check", "--not-run", "demo/ABPANT.PPN"}, CliSetting().InFolder(kExamples));
  EXPECT_NE(set.out.find("demo/ABPANT.PPN(5): not-run: screen 1: WRITE$\n"), std::string::npos) << set.out;
}

TEST(CliCheck, AScreenSetGivenAloneIsBoundToTheDictionaryBesideIt) {
  const CliRun run = RunCli({"check", "check/FXPANT.PPN"}, CliSetting().InFolder(kFixtures));
  EXPECT_EQ(run.status, 1);
  // Naming the PPN brings in the PAN findings too. The dictionary serves to judge the fields, but
  // its own faulty line is not expected here.
  EXPECT_EQ(run.out, Lines(kFixtureFindings, "check/FXPANT."));
}

TEST(CliCheck, ARelationFileGivenAloneIsCheckedWithItsDictionary) {
  const CliRun run = RunCli({"check", "check/ZZREL.DAT"}, CliSetting().InFolder(kFixtures));
  EXPECT_EQ(run.status, 1);
  // The finding is listed under the dictionary's name, although only the relation file was given.
  EXPECT_EQ(run.out, Lines(kFixtureFindings, "check/ZZDICC.DAT"));
}

TEST(CliCheck, FilesThatAreMissingOrOfNoKindAreNamed) {
  const CliRun run = RunCli({"check", "nosuch.PDC", "check/FXDICC.DAT", "../cli_run.h"}, CliSetting().InFolder(kFixtures));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "../cli_run.h(0): file-kind: the file is no definition file\n"
            "nosuch.PDC(0): 164: the file does not exist (Fichero no encontrado)\n");
}

TEST(CliCheck, UsageMistakesExitWithTwo) {
  // The first case gives no path; the second gives a valid one, so the unknown format is its only
  // mistake.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"check"},
                                               std::vector<std::string>{"check", "--format", "xml", "."}}) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Usage: kestrion-cli check"), std::string::npos) << run.err;
  }
}

}  // namespace

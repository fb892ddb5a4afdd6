// kestrion-cli run end to end: small procedure files run as EXEC$ runs them, their last value
// printed as eval prints it.
#include <gtest/gtest.h>

#include <string>

#include "cli/cli_run.h"
#include "support/scratch_folder.h"

namespace {

// Starts the built program's run command on procedure files and checks exit status, standard
// output and standard error. Expected results sit in a table that feeds one parameterised test.
// The separate tests cover the wording of errors, a procedure generated at run time and wrong
// arguments. Every check starts its own process through RunCli.
const std::string kProcedures = std::string(KESTRION_SOURCE_DIR) + "/tests/cli/procedures/";

struct Case {
  const char* file;
  bool typed;
  int status;
  // Compared byte for byte, line end included. A failing typed run still prints, as mixed.prx
  // gives "E:128\n", while the same file untyped prints nothing here.
  const char* out;
};

class CliRunProcedure : public ::testing::TestWithParam<Case> {};

TEST_P(CliRunProcedure, PrintsTheLastValueWithTheExitStatus) {
  const Case& c = GetParam();
  std::vector<std::string> args{"run"};
  if (c.typed) args.emplace_back("--typed");
  args.push_back(kProcedures + c.file);
  const CliRun r = RunCli(args);
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_EQ(r.out, c.out);
  // Standard error must be empty exactly when status 0 is expected, so a warning on success fails
  // too.
  EXPECT_EQ(r.err.empty(), c.status == 0) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, CliRunProcedure,
    ::testing::Values(Case{"lists.prx", false, 0, "apple,fig,pear:5050\n"}, Case{"lists.prx", true, 0, "T:apple,fig,pear:5050\n"},
                      Case{"half.prx", false, 0, "3.5\n"}, Case{"half.prx", true, 0, "N:3.5\n"},
                      Case{"time.prx", false, 0, "08:30:15\n"}, Case{"mixed.prx", true, 1, "E:128\n"},
                      Case{"mixed.prx", false, 1, ""}, Case{"empty.prx", true, 1, "E:164\n"},
                      Case{"missing.prx", true, 1, "E:164\n"}));

TEST(CliRun, AFailureNamesTheStatementAndAMissingFileItsPath) {
  const CliRun failed = RunCli({"run", kProcedures + "mixed.prx"});
  EXPECT_NE(failed.err.find("B$=A"), std::string::npos) << failed.err;
  const CliRun missing = RunCli({"run", kProcedures + "missing.prx"});
  EXPECT_NE(missing.err.find("missing.prx"), std::string::npos) << missing.err;
}

// Its lines joined, the procedure is longer than one text can hold (65535 bytes).
TEST(CliRun, AProcedureTooLongForOneTextIsRefusedNamingItsFile) {
  ScratchFolder folder;
  std::string statements;
  // The 9000 statements hold 69780 digits and 27000 other characters without their line ends:
  // 96780 bytes, well above 65535.
  for (int i = 0; i < 9000; ++i) statements += "A" + std::to_string(i) + "=" + std::to_string(i) + ";\r\n";
  folder.write("long.prx", statements);
  const CliRun r = RunCli({"run", "--typed", folder.native("long.prx")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "E:145\n");
  EXPECT_NE(r.err.find("OUTOFMEMORY"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("long.prx"), std::string::npos) << r.err;
}

TEST(CliRun, UsageErrorsExitWithTwo) {
  // Status 2 is for bad arguments, 1 for a procedure that fails.
  EXPECT_EQ(RunCli({"run"}).status, 2);
  EXPECT_EQ(RunCli({"run", "a.prx", "b.prx"}).status, 2);
  EXPECT_EQ(RunCli({"run", "--precise", "a.prx"}).status, 2);
  const CliRun help = RunCli({"run", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: kestrion-cli run"), std::string::npos);
}

}  // namespace

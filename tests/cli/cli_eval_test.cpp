// kestrion-cli eval end to end: the built program run with arguments, its output and exit status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"

namespace {

TEST(CliEval, PrintsPlainNumbersAndTextsOneLineEach) {
  const CliRun r = RunCli({"eval", "7/2", "1/20", "-5+3", "1-1", "'abc'+'def'", "200\xF7" "15"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "3.5\n0.05\n-2\n0\nabcdef\n170\n");
  EXPECT_EQ(r.err, "");
}

TEST(CliEval, TypedOutputAndFailuresGiveExitStatusOne) {
  const CliRun r = RunCli({"eval", "--typed", "7/2", "1/20", "0", "'x'", "'abc'-'a'", "(1+2", "3"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "N:3.5\nN:.05\nN:\nT:x\nE:147\nE:129\nN:3\n");
  EXPECT_NE(r.err.find("SINTAXERROR"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("'abc'-'a'"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Fallo de loop"), std::string::npos) << r.err;
}

TEST(CliEval, VariablesPersistFromOneExpressionToTheNext) {
  const CliRun r = RunCli({"eval", "A$='x\xF1'", "N=7/2", "A$+A$", "N*2"});
  EXPECT_EQ(r.status, 0) << r.err;
  // An assignment shows the value assigned; the integer variable holds it rounded. Bytes pass unchanged.
  EXPECT_EQ(r.out, "x\xF1\n3.5\nx\xF1x\xF1\n8\n");
}

TEST(CliEval, PrecisionIsSetBeforeTheFirstExpression) {
  const CliRun r = RunCli({"eval", "--precis", "3", "--lang", "EN", "--cmdline", "prog /MODE:fast", "10/3", "_PRECIS", "2.4565!2"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "3.333\n3\n2.46\n");
}

struct UsageCase {
  std::vector<std::string> args;
  int status;
  const char* inOutput;  // found on standard output (status 0) or standard error
};

class CliUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CliUsage, AnswersWithUsageAndStatus) {
  const UsageCase& c = GetParam();
  const CliRun r = RunCli(c.args);
  EXPECT_EQ(r.status, c.status);
  const std::string& where = c.status == 0 ? r.out : r.err;
  EXPECT_NE(where.find(c.inOutput), std::string::npos) << where;
}

INSTANTIATE_TEST_SUITE_P(
    Usage, CliUsage,
    ::testing::Values(UsageCase{{"--help"}, 0, "Usage: kestrion-cli [OPTIONS] SUBCOMMAND"},
                      UsageCase{{"eval", "--help"}, 0, "--precis N"}, UsageCase{{"eval", "--help"}, 0, "at most 65535 bytes"},
                      UsageCase{{}, 2, "A subcommand is required"}, UsageCase{{"nosuch"}, 2, "unknown command 'nosuch'"},
                      UsageCase{{"eval"}, 2, "EXPR is required"}, UsageCase{{"eval", "--precis", "x", "1"}, 2, "--precis"},
                      UsageCase{{"eval", "--precis=19", "1"}, 2, "--precis"}, UsageCase{{"eval", "--bogus", "1"}, 2, "--bogus"},
                      UsageCase{{"eval", "--lang"}, 2, "--lang"}, UsageCase{{"eval"}, 2, "Usage: kestrion-cli eval"},
                      UsageCase{{"eval", std::string(65536, '1')}, 2, "an expression is longer than 65535 bytes"}));

// Every subcommand reads its options the same way: anywhere before "--", as --opt=value or
// --opt value; after "--" everything is an argument.
struct ParseCase {
  std::vector<std::string> args;
  int status;
  const char* out;
};

class CliParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CliParsing, OptionsAnywhereBeforeTheSeparator) {
  const ParseCase& c = GetParam();
  const CliRun r = RunCli(c.args);
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_EQ(r.out, c.out) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Options, CliParsing,
    ::testing::Values(ParseCase{{"eval", "A=7", "--typed"}, 0, "N:7\n"}, ParseCase{{"eval", "--precis=3", "10/3"}, 0, "3.333\n"},
                      ParseCase{{"eval", "10/3", "--precis", "1"}, 0, "3.3\n"},
                      ParseCase{{"eval", "--typed", "--", "-5+3"}, 0, "N:-2\n"}, ParseCase{{"eval", "-5+3", "--typed"}, 0, "N:-2\n"},
                      ParseCase{{"run", "--typed", "--", "--nosuch.prx"}, 1, "E:164\n"}));

// A 60,000-byte expression is evaluated: it is not kept in the runtime's command line as well.
TEST(CliEval, AnExpressionUpToTheStatedLimitIsEvaluated) {
  std::string sum = "1";
  while (sum.size() + 2 <= 60000) sum += "+1";
  const CliRun r = RunCli({"eval", sum});
  EXPECT_EQ(r.status, 0) << r.err.substr(0, 200);
  EXPECT_EQ(r.out, std::to_string(sum.size() / 2 + 1) + "\n");
}

}  // namespace

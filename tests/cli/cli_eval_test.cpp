// kestrion-cli eval end to end: the built program run with arguments, its output and exit status.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the built kestrion-cli with `args`, standard output and error captured in files.
CliRun RunCli(const std::vector<std::string>& args) {
  const std::string program = std::string(KESTRION_BINARY_DIR) + "/app/kestrion-cli";
  const std::string base = ::testing::TempDir() + "kestrion_cli_" + std::to_string(getpid());
  const std::string outPath = base + ".out", errPath = base + ".err";
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  CliRun run;
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(spawned, 0) << program;
  if (spawned != 0) return run;
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  run.out = ReadAll(outPath);
  run.err = ReadAll(errPath);
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  return run;
}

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
    ::testing::Values(UsageCase{{"--help"}, 0, "usage: kestrion-cli COMMAND"}, UsageCase{{"eval", "--help"}, 0, "--precis N"},
                      UsageCase{{}, 2, "usage:"}, UsageCase{{"nosuch"}, 2, "unknown command"},
                      UsageCase{{"eval"}, 2, "no expression"}, UsageCase{{"eval", "--precis", "x", "1"}, 2, "--precis"},
                      UsageCase{{"eval", "--bogus", "1"}, 2, "unknown option"}, UsageCase{{"eval", "--lang"}, 2, "needs a value"}));

}  // namespace

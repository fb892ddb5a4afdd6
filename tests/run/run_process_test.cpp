// The real runner program started on the offscreen platform on a copy of the demo, ended by a
// termination request (as a desktop session ends it) wherever it waits: its exit status, and the
// embedded database it made.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "shell/designer_process.h"
#include "support/scratch_folder.h"

namespace {

struct RunCase {
  const char* name;
  std::vector<std::string> arguments;  // after the ZRA
  int status;                          // the exit status
  bool databaseMade;                   // DATOS/AB.db is there afterwards
};

void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

class RunProcessTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunProcessTest, EndsOnATerminationRequestWithItsStatus) {
  ScratchFolder scratch;
  std::filesystem::copy(KESTRION_SOURCE_DIR "/examples/demo", scratch.path(), std::filesystem::copy_options::recursive);
  std::filesystem::remove(scratch.native("DATOS/AB.db"));
  std::vector<std::string> arguments{scratch.native("VENTAS.ZRA")};
  arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  const pid_t pid = designer_process::Start(scratch.path(), arguments, scratch.path(), "kestrion-run");
  ASSERT_NE(pid, -1);
  // The menu (or the list, or the box) is up once the database is made or the signal is caught.
  if (GetParam().databaseMade) {
    EXPECT_TRUE(designer_process::WaitFor([&] { return scratch.exists("DATOS/AB.db"); }));
  }
  const int status = designer_process::Close(pid);
  ASSERT_NE(status, -1) << "the runner did not end";
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), GetParam().status);
  EXPECT_EQ(scratch.exists("DATOS/AB.db"), GetParam().databaseMade);
}

INSTANTIATE_TEST_SUITE_P(Runner, RunProcessTest,
                         ::testing::Values(RunCase{"FirstMenuOfTheNamedApplication", {"AB"}, 0, true},
                                           RunCase{"ApplicationListOfSeveral", {}, 0, false},
                                           // the ZRA line of AC has no menu file: a box, then the end
                                           RunCase{"StartFaultShown", {"AC"}, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunArgumentsTest, WithoutAnApplicationFileTheUsageIsShownAndNothingRuns) {
  ScratchFolder scratch;
  const pid_t pid = designer_process::Start(scratch.path(), {"DATABASE=x.db"}, scratch.path(), "kestrion-run");
  ASSERT_NE(pid, -1);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace

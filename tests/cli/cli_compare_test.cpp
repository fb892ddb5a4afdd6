// kestrion-cli compare failures: each is exit status 1 with a message naming the file (and line),
// and nothing is left in the temporary folder.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/cli_run.h"
#include "support/scratch_folder.h"

namespace {

// Points the temporary folder of the programs started meanwhile at a folder of the test's.
class TempFolderOverride {
 public:
  explicit TempFolderOverride(const std::string& folder) {
    if (const char* old = std::getenv("TMPDIR")) old_ = old, hadOld_ = true;
    ::setenv("TMPDIR", folder.c_str(), 1);
  }
  ~TempFolderOverride() { hadOld_ ? ::setenv("TMPDIR", old_.c_str(), 1) : ::unsetenv("TMPDIR"); }
  TempFolderOverride(const TempFolderOverride&) = delete;
  TempFolderOverride& operator=(const TempFolderOverride&) = delete;

 private:
  std::string old_;
  bool hadOld_ = false;
};

TEST(CliCompare, FailuresNameTheFileAndLeaveNoTemporaryFile) {
  ScratchFolder folder, temp;
  TempFolderOverride tmpdir(temp.path());
  folder.write("saved.txt", "A=1\r\nB=2\r\n");
  folder.write("long.txt", "A=1\r\n" + std::string(70000, 'x') + "\r\nB=3\r\n");
  struct Case {
    const char* saved;
    const char* fresh;
    const char* err;
  } const cases[] = {
      {"saved.txt", "none.txt", "Fichero no encontrado"},
      {"saved.txt", "long.txt", "long.txt, line 2"},
      {"long.txt", "saved.txt", "long.txt, line 2"},
  };
  for (const Case& c : cases) {
    const CliRun r = RunCli({"compare", folder.native(c.saved), folder.native(c.fresh)});
    EXPECT_EQ(r.status, 1) << c.fresh;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(folder.path() + "/"), std::string::npos) << "the path as written here: " << r.err;
  }
  EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
  // A missing saved listing fails as a missing new one does, naming it.
  const CliRun first = RunCli({"compare", folder.native("none.txt"), folder.native("saved.txt")});
  EXPECT_EQ(first.status, 1);
  EXPECT_EQ(first.out, "");
  EXPECT_NE(first.err.find(folder.path() + "/none.txt"), std::string::npos) << first.err;
  EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}

}  // namespace

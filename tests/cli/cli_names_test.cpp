// kestrion-cli with names holding characters that Windows-1252 cannot hold: such a name is refused
// with a message naming it, and no file other than the one named is ever read or written. Cut to
// its low byte, "Я" would read as "/", "Ю" as "." and an emoji as "=" and a NUL.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "support/scratch_folder.h"

namespace {

const std::string kDemoDictionary = std::string(KESTRION_SOURCE_DIR) + "/examples/demo/ABDICC.DAT";
const std::string kYa = "\xD0\xAF", kYu = "\xD0\xAE", kSmile = "\xF0\x9F\x98\x80";

size_t EntryCount(const std::string& folder) {
  size_t n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) n += entry.path().filename() != "" ? 1 : 0;
  return n;
}

struct NameCase {
  const char* what;
  std::vector<std::string> args;  // "@" stands for the scratch folder's child folder
};

TEST(CliNames, ANameTheCodePageCannotHoldIsRefusedAndNothingIsWritten) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder.native("sub"));
  folder.write("sub/page.html", "<p>x</p>\r\n");
  folder.write("victim.txt", "keep");
  const std::string sub = folder.native("sub") + "/";
  const NameCase cases[] = {
      {"month", {"report", "structure", kDemoDictionary, "-o", sub + "\xD0\xAF\xD0\xBD\xD0\xB2\xD0\xB0\xD1\x80\xD1\x8C.txt"}},
      {"up", {"report", "structure", kDemoDictionary, "-o", sub + kYu + kYu + kYa + "up.txt"}},
      {"scan", {"scan", sub + "page.html", sub + kYu + kYu + kYa + "victim.txt"}},
      {"emoji", {"compare", kDemoDictionary, kDemoDictionary, "-o", sub + kSmile + "x.txt"}},
      {"input", {"report", "structure", sub + kYa + "ABDICC.DAT"}},
  };
  for (const NameCase& c : cases) {
    const CliRun r = RunCli(c.args);
    EXPECT_EQ(r.status, 2) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find("cannot hold"), std::string::npos) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.args.back().substr(sub.size())), std::string::npos) << c.what << ": " << r.err;
  }
  EXPECT_EQ(folder.read("victim.txt"), "keep");
  EXPECT_FALSE(folder.exists("up.txt"));
  EXPECT_EQ(EntryCount(folder.native("sub")), 1u);
  EXPECT_EQ(EntryCount(folder.path()), 2u);
}

// Run from inside a folder named "Я", the procedure there is never taken for the parent's.
TEST(CliNames, AWorkingFolderTheCodePageCannotHoldRunsNoOtherProcedure) {
  ScratchFolder folder;
  folder.write("R.PRX", "'parent'");
  std::filesystem::create_directory(folder.native(kYa));
  folder.write(kYa + "/R.PRX", "'child'");
  const CliRun r = RunCli({"run", "R.PRX"}, CliSetting().InFolder(folder.native(kYa)));
  EXPECT_EQ(r.out.find("parent"), std::string::npos) << r.out;
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.err.find("R.PRX"), std::string::npos) << r.err;
}

}  // namespace

// Two designer processes open on the same screen set, each with a working copy of its own in the
// shared TEMP folder: closing one removes its copy and leaves the other's as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "designer_process.h"
#include "support/scratch_folder.h"

namespace {

// The files in `folder` whose names begin with the temporary-name mark of process `pid`.
std::vector<std::string> FilesOf(const std::string& folder, pid_t pid) {
  char mark[32];
  std::snprintf(mark, sizeof mark, "K%X", static_cast<unsigned>(pid));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(mark, 0) == 0) names.push_back(name);
  }
  return names;
}

TEST(TwoDesignersTest, EachKeepsAndRemovesOnlyItsOwnWorkingCopy) {
  ScratchFolder scratch;
  for (const char* name : {"ABPANT.PAN", "ABPANT.PPN"})
    std::filesystem::copy_file(std::string(KESTRION_SOURCE_DIR) + "/examples/demo/" + name, scratch.native(name));
  std::filesystem::create_directory(scratch.native("tmp"));
  const std::string temp = scratch.native("tmp");
  const pid_t first = designer_process::Start(scratch.path(), {scratch.native("ABPANT.PAN")}, temp);
  const pid_t second = designer_process::Start(scratch.path(), {scratch.native("ABPANT.PAN")}, temp);
  ASSERT_NE(first, -1);
  ASSERT_NE(second, -1);
  const bool bothOpen = designer_process::WaitFor([&] {
    return FilesOf(temp, first).size() == 2 && FilesOf(temp, second).size() == 2;
  });
  EXPECT_TRUE(bothOpen) << "each designer makes a PAN and a PPN working file";
  const std::vector<std::string> secondFiles = FilesOf(temp, second);

  const int firstStatus = designer_process::Close(first);
  ASSERT_TRUE(WIFEXITED(firstStatus));
  EXPECT_EQ(WEXITSTATUS(firstStatus), 0);
  EXPECT_TRUE(FilesOf(temp, first).empty());
  EXPECT_EQ(FilesOf(temp, second), secondFiles) << "the other designer's working copy stays";
  for (const std::string& name : secondFiles) {
    const std::string extension = name.substr(name.size() - 3);
    EXPECT_EQ(scratch.read("tmp/" + name), scratch.read("ABPANT." + extension)) << name;
  }

  const int secondStatus = designer_process::Close(second);
  ASSERT_TRUE(WIFEXITED(secondStatus));
  EXPECT_EQ(WEXITSTATUS(secondStatus), 0);
  EXPECT_TRUE(FilesOf(temp, second).empty());
}

}  // namespace

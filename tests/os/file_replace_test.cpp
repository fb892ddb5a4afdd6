// Replacing a file as a whole: commit, abandonment by scope and by move, and the folder sync.
#include "os/file_replace.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <type_traits>
#include <utility>

#include "os/os_files.h"
#include "support/scratch_folder.h"

namespace {

static_assert(!std::is_copy_constructible_v<OsReplacement> && !std::is_copy_assignable_v<OsReplacement>);
static_assert(std::is_nothrow_move_constructible_v<OsReplacement> && std::is_nothrow_move_assignable_v<OsReplacement>);

class FileReplace : public ::testing::Test {
 protected:
  size_t Entries() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(scratch.path()), {}));
  }
  static void Put(const OsReplacement& replacement, const std::string& bytes) {
    ASSERT_NE(replacement.stream(), nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), replacement.stream()), bytes.size());
  }
  ScratchFolder scratch;
};

TEST_F(FileReplace, CommitPutsTheNewContentInPlace) {
  scratch.write("t.txt", "old");
  OsReplacement replacement = OsReplaceBegin(scratch.runtime("T.TXT"));  // found without case
  Put(replacement, "new");
  EXPECT_EQ(scratch.read("t.txt"), "old");  // nothing changes before the commit
  EXPECT_TRUE(OsReplaceCommit(replacement));
  EXPECT_EQ(replacement.stream(), nullptr);
  EXPECT_EQ(scratch.read("t.txt"), "new");
  EXPECT_EQ(Entries(), 1u);
  EXPECT_FALSE(OsReplaceCommit(replacement));  // once only
}

TEST_F(FileReplace, AReplacementLeftUncommittedIsAbandonedWhenItGoesOutOfScope) {
  scratch.write("t.txt", "old");
  {
    OsReplacement replacement = OsReplaceBegin(scratch.runtime("t.txt"));
    Put(replacement, "half");
    EXPECT_EQ(Entries(), 2u);  // the target and the temporary file beside it
  }
  EXPECT_EQ(scratch.read("t.txt"), "old");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(FileReplace, MovingHandsTheTemporaryFileOnAndAssigningAbandonsTheOldOne) {
  OsReplacement first = OsReplaceBegin(scratch.runtime("a.txt"));
  Put(first, "a");
  OsReplacement moved(std::move(first));
  EXPECT_EQ(first.stream(), nullptr);  // NOLINT(bugprone-use-after-move): the moved-from state is the point
  OsReplacement second = OsReplaceBegin(scratch.runtime("b.txt"));
  Put(second, "b");
  EXPECT_EQ(Entries(), 2u);
  second = std::move(moved);  // b.txt's temporary file is abandoned
  EXPECT_EQ(Entries(), 1u);
  EXPECT_TRUE(OsReplaceCommit(second));
  EXPECT_EQ(scratch.read("a.txt"), "a");
  EXPECT_FALSE(scratch.exists("b.txt"));
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(FileReplace, AFolderThatIsNotThereCannotBeStartedInOrSynced) {
  OsReplacement replacement = OsReplaceBegin(scratch.runtime("none/t.txt"));
  EXPECT_EQ(replacement.stream(), nullptr);
  EXPECT_FALSE(OsReplaceCommit(replacement));
  EXPECT_TRUE(OsSyncFolder(scratch.path()));
  EXPECT_FALSE(OsSyncFolder(scratch.native("none")));
}

}  // namespace

namespace {

// The one write rule every save follows: a link is written through (a link to nothing makes its
// target), a read-only file and a link loop are refused, a FIFO is written into, and nothing in /dev
// is made or renamed over.
TEST_F(FileReplace, EverySaveFollowsTheOneWriteRule) {
  scratch.write("target.txt", "old");
  std::filesystem::create_symlink("target.txt", scratch.native("link.txt"));
  std::filesystem::create_symlink("made.txt", scratch.native("dangling.txt"));
  std::filesystem::create_symlink("loop.txt", scratch.native("loop.txt"));
  scratch.write("ro.txt", "keep");
  std::filesystem::permissions(scratch.native("ro.txt"), std::filesystem::perms::owner_read);
  for (const char* name : {"link.txt", "dangling.txt"}) {
    OsReplacement replacement = OsReplaceBegin(scratch.runtime(name));
    Put(replacement, name);
    ASSERT_TRUE(OsReplaceCommit(replacement)) << name;
    EXPECT_TRUE(std::filesystem::is_symlink(scratch.native(name))) << name;
  }
  EXPECT_EQ(scratch.read("target.txt"), "link.txt");
  EXPECT_EQ(scratch.read("made.txt"), "dangling.txt");
  for (const char* name : {"ro.txt", "loop.txt"}) {
    const OsReplacement refused = OsReplaceBegin(scratch.runtime(name));
    EXPECT_EQ(refused.stream(), nullptr) << name;
  }
  EXPECT_EQ(scratch.read("ro.txt"), "keep");
  const OsReplacement device = OsReplaceBegin("/dev/kestrion-never-made");
  EXPECT_EQ(device.stream(), nullptr);
  EXPECT_FALSE(std::filesystem::exists("/dev/kestrion-never-made"));
}

// A file opened only to be read must be a regular file: a FIFO neither blocks nor is read.
TEST_F(FileReplace, AReadOpenTakesOnlyRegularFiles) {
  ASSERT_EQ(::mkfifo(scratch.native("pipe").c_str(), 0600), 0);
  for (const std::string& path : {scratch.runtime("pipe"), std::string("/dev/zero"), scratch.runtime()}) {
    errno = 0;
    EXPECT_EQ(OsOpenStream(path, "rb"), nullptr) << path;
    EXPECT_TRUE(errno == kOsNotRegularFile || errno == EISDIR) << path;
  }
}

}  // namespace

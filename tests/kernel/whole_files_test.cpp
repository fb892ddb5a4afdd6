// Whole-file helpers: replacing, overwriting, appending, reading and the safe replacement.
#include "kernel/whole_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <vector>

#include "kernel/channels.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "support/file_size_limit.h"
#include "support/kernel_fixture.h"
#include "support/scratch_folder.h"

namespace {

// Each test gets its own scratch folder, plus the strings behind the file names it passes to the
// kernel.
class WholeFiles : public KernelTest {
 protected:
  // The TextRef is built from a pointer and a length, so the string behind it is kept in the
  // fixture until the test ends. A std::list never moves its elements when it grows, which matters
  // when one call takes two names, as FileRename does; a growing vector could move the first name
  // away.
  TextRef Name(const std::string& file) {
    names.push_back(scratch.runtime(file));
    return TextRef(names.back().data(), static_cast<uint16_t>(names.back().size()));
  }
  // The iterator skips "." and ".." and does not enter subfolders, so a leftover temporary file
  // shows up as one entry too many.
  size_t EntriesInScratch() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(scratch.path()), {}));
  }

  ScratchFolder scratch;
  std::list<std::string> names;
};

TEST_F(WholeFiles, WriteAtPositions) {
  scratch.write("f.txt", "0123456789");
  EXPECT_EQ(FileWriteAll(Name("f.txt"), 0, "ab"_t), 2);
  EXPECT_EQ(scratch.read("f.txt"), "ab23456789");  // the longer old tail stays
  EXPECT_EQ(FileWriteAll(Name("f.txt"), kFileAppend, "!"_t), 1);
  EXPECT_EQ(scratch.read("f.txt"), "ab23456789!");
  EXPECT_EQ(FileWriteAll(Name("f.txt"), kFileReplace, "new"_t), 3);
  EXPECT_EQ(scratch.read("f.txt"), "new");
  // Success is 0 here, not a byte count as with FileWriteAll, and position 0 creates a file that
  // is missing.
  EXPECT_EQ(FileWrite(Name("created.txt"), 0, "x"_t), 0);
  EXPECT_EQ(scratch.read("created.txt"), "x");
  // Replacing with an empty text removes the file, and the answer is kChanNoCount although nothing
  // went wrong. Only created.txt is then left in the folder.
  EXPECT_EQ(FileWriteAll(Name("f.txt"), kFileReplace, ""_t), kChanNoCount);
  EXPECT_FALSE(scratch.exists("f.txt"));
  EXPECT_EQ(EntriesInScratch(), 1u);  // no temporary file left beside
}

TEST_F(WholeFiles, AFailedReplacementLeavesTheOldFileIntact) {
  const std::string old(1000, 'o');
  scratch.write("save.dat", old);
  const std::string bigger(8000, 'n');
  {
    // The new text of 8000 bytes passes the 4096 limit, so the write fails after the replacement
    // has begun. The limit's scope closes before the old content is read back.
    FileSizeLimit limit(4096);
    EXPECT_EQ(FileWriteAll(Name("save.dat"), kFileReplace, TextRef(bigger.data(), 8000)), kChanNoCount);
    EXPECT_EQ(FileWrite(Name("save.dat"), kFileReplace, TextRef(bigger.data(), 8000)), rc::kFileIo);
  }
  EXPECT_EQ(scratch.read("save.dat"), old);
  EXPECT_EQ(EntriesInScratch(), 1u);
}

TEST_F(WholeFiles, ACodeInsteadOfATextTouchesNothing) {
  scratch.write("keep.txt", "data");
  // The failed TextRef carries a code instead of bytes. Taken for an empty text, it would make
  // this replacement delete the file, as WriteAtPositions shows.
  EXPECT_EQ(FileWriteAll(Name("keep.txt"), kFileReplace, TextRef::Fail(rc::kOutOfMemory)), kChanNoCount);
  EXPECT_EQ(FileWrite(Name("keep.txt"), 0, TextRef::Fail(rc::kOutOfMemory)), rc::kFileIo);
  EXPECT_EQ(scratch.read("keep.txt"), "data");
}

TEST_F(WholeFiles, ReplacingKeepsThePermissions) {
  scratch.write("perm.txt", "a");
  // A file newly made under the common umask 022 would get 0644, so 0640 shows that the mode was
  // carried over.
  std::filesystem::permissions(scratch.native("perm.txt"), std::filesystem::perms(0640));
  EXPECT_EQ(FileWriteAll(Name("perm.txt"), kFileReplace, "b"_t), 1);
  EXPECT_EQ(std::filesystem::status(scratch.native("perm.txt")).permissions(), std::filesystem::perms(0640));
}

TEST_F(WholeFiles, ReadTextAndLists) {
  PoolScope scope;
  // Offsets: a 0, CR 1, LF 2, b 3, LF 4, c 5, CR 6, d 7, so 8 bytes. Position 3 with length 3 is
  // therefore "b", LF, "c".
  scratch.write("l.txt", "a\r\nb\nc\rd");
  EXPECT_EQ(Bytes(FileReadText(Name("l.txt"), 0, kFileToEnd)), "a\r\nb\nc\rd");
  EXPECT_EQ(Bytes(FileReadText(Name("l.txt"), 3, 3)), "b\nc");
  EXPECT_EQ(FileReadText(Name("l.txt"), 3, 30).code(), kNone);  // fewer bytes than asked
  // CR LF and a lone LF each end a line and become the separator; a lone CR stays in the text.
  EXPECT_EQ(Bytes(FileReadList(Name("l.txt"), ',')), "a,b,c\rd");
  EXPECT_EQ(FileSize(Name("l.txt")), 8u);
  char buffer[4];
  // From position 5 three bytes remain, which fit the buffer of 4. The whole file of 8 does not,
  // and is refused instead of cut.
  EXPECT_EQ(FileReadAt(Name("l.txt"), 5, kFileToEnd, buffer, sizeof buffer), 3u);
  EXPECT_EQ(std::string(buffer, 3), "c\rd");
  EXPECT_EQ(FileReadAt(Name("l.txt"), 0, kFileToEnd, buffer, sizeof buffer), kChanNoCount);  // does not fit
}

// A text of 65535 bytes, a size of 65535 and a position of 65535 are answers like any other.
TEST_F(WholeFiles, SixtyFourKilobyteEdges) {
  const std::string full(kMaxTextLength, 'f');
  const TextRef text(full.data(), kMaxTextLength);
  EXPECT_EQ(FileWriteAll(Name("full.txt"), kFileReplace, text), uint32_t{kMaxTextLength});
  EXPECT_EQ(FileWrite(Name("full.txt"), kFileReplace, text), 0);
  EXPECT_EQ(FileSize(Name("full.txt")), uint64_t{kMaxTextLength});
  EXPECT_EQ(FileWrite(Name("full.txt"), kFileAppend, "+"_t), 0);
  EXPECT_EQ(FileWrite(Name("full.txt"), 0xFFFF, "-"_t), 0);  // position 65535 overwrites the "+"
  EXPECT_EQ(scratch.read("full.txt"), full + "-");
  EXPECT_EQ(FileSize(Name("full.txt")), uint64_t{kMaxTextLength} + 1);
  std::vector<char> buffer(70000);
  // The file now has 65536 bytes, so exactly 65535 remain from position 1, the longest text a
  // 16-bit length can tell.
  EXPECT_EQ(FileReadAt(Name("full.txt"), 1, kFileToEnd, buffer.data(), 70000), uint32_t{kMaxTextLength});
  PoolScope scope;
  EXPECT_EQ(FileReadText(Name("full.txt"), 1, kFileToEnd).len, kMaxTextLength);
}

TEST_F(WholeFiles, ReadTextLargerThanThePoolRoom) {
  PoolScope scope;
  scratch.write("big.txt", std::string(2000, 'b'));
  while (AcumRoom().len > 1000) ASSERT_NE(AcumNew(std::min<uint16_t>(AcumRoom().len - 900, 60000)), nullptr);
  // The loop above took pool blocks until at most 1000 bytes of room were left, so the 2000-byte
  // file cannot fit. The code differs from the kNone given for a missing file.
  EXPECT_EQ(FileReadText(Name("big.txt"), 0, kFileToEnd).code(), rc::kOutOfMemory);
}

TEST_F(WholeFiles, MissingFiles) {
  EXPECT_EQ(FileSize(Name("none")), 0u);
  // An empty file would also have size 0; the last error is what tells a missing one, so it is
  // asked before another call can change it.
  EXPECT_EQ(ErrorLast().code, rc::kFileNotFound);
  EXPECT_EQ(FileReadText(Name("none"), 0, kFileToEnd).code(), kNone);
  EXPECT_EQ(FileDelete(Name("none")), kChanFailed);
  EXPECT_EQ(FileRename(Name("none"), Name("other")), kChanFailed);
}

TEST_F(WholeFiles, DeleteAndRename) {
  scratch.write("a.txt", "x");
  // The old name is matched without case, while the new file takes the spelling it was given.
  EXPECT_EQ(FileRename(Name("A.TXT"), Name("b.txt")), 0);
  EXPECT_EQ(scratch.read("b.txt"), "x");
  EXPECT_EQ(FileDelete(Name("B.txt")), 0);
  EXPECT_EQ(EntriesInScratch(), 0u);
}

}  // namespace

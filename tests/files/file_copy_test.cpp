// FileCopy: whole files across several blocks, and a failed copy that leaves the destination alone.
#include "files/file_copy.h"

#include <gtest/gtest.h>

#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "support/kernel_fixture.h"
#include "support/scratch_folder.h"

namespace {

// Copies files inside a scratch folder with FileCopy and compares the destination byte for byte.
// Source and destination are written first, then copied by their runtime paths, and the result is
// read back through the scratch folder.
class FileCopyTest : public KernelTest {
 protected:
  TextRef Path(const std::string& name) { return AcumPush(StrFromC(Keep(scratch_.runtime(name)))); }
  ScratchFolder scratch_;

 private:
  const char* Keep(std::string text) { return kept_.emplace_back(std::move(text)).c_str(); }
  std::vector<std::string> kept_;
};

TEST_F(FileCopyTest, CopiesEveryByteAcrossBlocksAndReplacesTheDestination) {
  // The sizes cover an empty file, a single byte, exactly one block, and three blocks with a rest
  // of 7 bytes.
  for (size_t size : {size_t{0}, size_t{1}, kFileCopyBlock, 3 * kFileCopyBlock + 7}) {
    PoolScope scope;
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 31 + 7);
    scratch_.write("source.DAT", bytes);
    // A destination that was not cut to the new length would keep a tail of this text after the 0
    // and 1 byte copies.
    scratch_.write("copy.DAT", "old content that is longer than some of the sources");
    EXPECT_EQ(FileCopy(Path("source.DAT"), Path("copy.DAT")), rc::kOk) << size;
    EXPECT_EQ(scratch_.read("copy.DAT"), bytes) << size;
  }
}

TEST_F(FileCopyTest, AMissingSourceOrFolderFailsAndKeepsTheDestination) {
  PoolScope scope;
  scratch_.write("copy.DAT", "kept");
  EXPECT_EQ(FileCopy(Path("missing.DAT"), Path("copy.DAT")), rc::kFileNotFound);
  EXPECT_EQ(scratch_.read("copy.DAT"), "kept");
  scratch_.write("source.DAT", "new");
  EXPECT_EQ(FileCopy(Path("source.DAT"), Path("no-folder/copy.DAT")), rc::kFileIo);
  EXPECT_EQ(scratch_.read("copy.DAT"), "kept");
}

}  // namespace

// Comparing two files with diff: equal files say so in one line, differences come from diff.
#include "desktop/file_compare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kernel/text.h"
#include "kernel/whole_files.h"
#include "os/native_path.h"
#include "support/kernel_fixture.h"
#include "support/scratch_folder.h"

namespace {

class FileCompareTest : public KernelTest {
 protected:
  // Writes a file of the test folder and answers its runtime path.
  std::string Write(const char* name, const char* text) {
    std::string path = scratch_.runtime(name);
    EXPECT_EQ(FileWrite(StrFromC(path.c_str()), kFileReplace, StrFromC(text)), 0);
    return path;
  }
  std::string CompareOutput(const std::string& a, const std::string& b) {
    PoolScope scope;
    TextRef output = FileCompareToFile(StrFromC(a.c_str()), StrFromC(b.c_str()));
    if (output.failed()) return Bytes(output);
    std::string text = Bytes(FileReadText(output, 0, kFileToEnd));
    (void)FileDelete(output);
    return text;
  }
  ScratchFolder scratch_;
};

TEST_F(FileCompareTest, EqualFilesGiveOneLineSayingSo) {
  std::string a = Write("saved report.txt", "line 1\r\nline 2\r\n");
  std::string b = Write("new;report.txt", "line 1\r\nline 2\r\n");
  EXPECT_EQ(CompareOutput(a, b), "Comparing " + a + " and " + b + ": no differences encountered\r\n");
}

TEST_F(FileCompareTest, DifferencesAreDiffsOutput) {
  std::string a = Write("-a.txt", "same\nold\n");
  std::string b = Write("b \"q\".txt", "same\nnew\n");
  EXPECT_EQ(CompareOutput(a, b), "2c2\n< old\n---\n> new\n");
  // A missing file is reported by diff itself.
  std::string missing = scratch_.runtime("missing.txt");
  EXPECT_NE(CompareOutput(a, missing).find("missing.txt"), std::string::npos);
}

}  // namespace

// kestrion-cli failure texts: every file failure names the file (and line) as written on this
// system, and bytes from a file that could drive a terminal are shown escaped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/cli_run.h"
#include "support/scratch_folder.h"

namespace {

const std::string kDemo = std::string(KESTRION_SOURCE_DIR) + "/examples/demo";

// The demo's first file line, then `fields` field lines like its first one.
std::string DictionaryWithFields(int fields) {
  std::string text = "01*  *03CLIENTES\r\n";
  for (int i = 0; i < fields; ++i) text += "0101<   0  6>AF" + std::to_string(100000 + i) + "\r\n";
  return text;
}

TEST(CliMessages, AFailingDictionaryIsNamedWithItsLine) {
  ScratchFolder folder;
  folder.write("ABDICC.DAT", DictionaryWithFields(100000));
  folder.write("XYDICC.DAT", "01*  *03CLIENTES\r\n" + std::string(1 << 20, 'x') + "\r\n");
  const CliRun many = RunCli({"report", "structure", folder.native("ABDICC.DAT")});
  EXPECT_EQ(many.status, 1);
  EXPECT_NE(many.err.find(folder.path() + "/ABDICC.DAT("), std::string::npos) << many.err.substr(0, 300);
  const CliRun longLine = RunCli({"report", "structure", folder.native("XYDICC.DAT")});
  EXPECT_EQ(longLine.status, 1);
  EXPECT_NE(longLine.err.find(folder.path() + "/XYDICC.DAT(2)"), std::string::npos) << longLine.err.substr(0, 300);
}

// A missing file is named as written here, not in the runtime's form ("ABDICC.DAT[\nonexist]").
TEST(CliMessages, AMissingFileIsNamedAsWrittenHere) {
  const CliRun r = RunCli({"report", "structure", "/nonexist/ABDICC.DAT"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("/nonexist/ABDICC.DAT"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\\'), std::string::npos) << r.err;
}

// A comma or a quote in a folder's name does not cut the folder list the dictionary is read from.
TEST(CliMessages, AFolderWithACommaOrQuoteIsTheFolderNamed) {
  ScratchFolder folder;
  for (const std::string name : {"a,b", "it's"}) {
    std::filesystem::create_directory(folder.native(name));
    std::filesystem::copy_file(kDemo + "/ABDICC.DAT", folder.native(name + "/ABDICC.DAT"));
    const CliRun found = RunCli({"report", "structure", folder.native(name + "/ABDICC.DAT")});
    EXPECT_EQ(found.status, 0) << found.err;
    const CliRun missing = RunCli({"report", "structure", folder.native(name + "/XXDICC.DAT")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find(folder.native(name + "/XXDICC.DAT")), std::string::npos) << missing.err;
  }
}

// Escape sequences from a file or an expression reach standard error escaped.
TEST(CliMessages, ControlBytesAreShownEscaped) {
  const CliRun r = RunCli({"eval", "'\x1B[2J\x1B]0;x\x07'+1"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.find('\x1B'), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("\\x1B[2J\\x1B]0;x\\x07"), std::string::npos) << r.err;
}

}  // namespace

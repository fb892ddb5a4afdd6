// kestrion-cli data import's CSV reader: a header column given twice, a UTF-8 byte-order mark, and
// a CSV that is no regular file, each refused naming what is wrong; a FIFO never blocks the import.
#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "support/scratch_folder.h"

namespace {

const std::string kDemo = std::string(KESTRION_SOURCE_DIR) + "/examples/demo/";
const std::string kBom = "\xEF\xBB\xBF";

class CliDataCsv : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.write("ABDICC.DAT", ReadFileBytes(kDemo + "ABDICC.DAT"));
    folder_.write("ABREL.DAT", ReadFileBytes(kDemo + "ABREL.DAT"));
    ASSERT_EQ(RunCli({"data", "create", Dict(), "--cmdline", CommandLine()}).status, 0);
  }
  std::string Dict() const { return folder_.native("ABDICC.DAT"); }
  std::string CommandLine() const { return "DATABASE='" + folder_.native("ventas.db") + "'"; }
  CliRun ImportFile(const std::string& path, const std::vector<std::string>& more = {}) {
    std::vector<std::string> args{"data", "import", Dict(), path, "--file", "clientes", "--cmdline", CommandLine()};
    args.insert(args.end(), more.begin(), more.end());
    return RunCli(args);
  }
  CliRun Import(const std::string& csv, const std::vector<std::string>& more = {}) {
    folder_.write("in.csv", csv);
    return ImportFile(folder_.native("in.csv"), more);
  }

  ScratchFolder folder_;
};

TEST_F(CliDataCsv, AColumnGivenTwiceIsRefusedNamingIt) {
  const CliRun r = Import("CODCLI,NOMBRE,NOMBRE,DTO\r\n000001,Ana,Eva,5\r\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("NOMBRE is given twice"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 1"), std::string::npos) << r.err;
}

TEST_F(CliDataCsv, AByteOrderMarkIsTakenWithUtf8AndNamedOtherwise) {
  const std::string csv = kBom + "CODCLI,NOMBRE\r\n000001,Nu\xC3\xB1" "ez\r\n";
  const CliRun plain = Import(csv);
  EXPECT_EQ(plain.status, 1);
  EXPECT_NE(plain.err.find("byte-order mark"), std::string::npos) << plain.err;
  const CliRun utf8 = Import(csv, {"--encoding", "utf-8"});
  EXPECT_EQ(utf8.status, 0) << utf8.err;
  EXPECT_EQ(utf8.out, "1 records imported into clientes\n");
}

// A FIFO, a device or a folder given as the CSV is refused at once, naming it and what it is.
TEST_F(CliDataCsv, ACsvThatIsNoRegularFileIsRefusedAtOnce) {
  const std::string fifo = folder_.native("pipe.csv");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero"), folder_.path()}) {
    const CliRun r = ImportFile(path);
    EXPECT_EQ(r.status, 1) << path;
    EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(path == folder_.path() ? "a folder" : "not a regular file"), std::string::npos) << r.err;
  }
}

// A row with no end (a file without line ends) is refused, never held whole.
TEST_F(CliDataCsv, ARowWithoutEndIsRefused) {
  const CliRun r = Import("CODCLI,NOMBRE\r\n000001," + std::string(3 << 20, 'x'));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("a row longer than"), std::string::npos) << r.err;
}

}  // namespace

// kestrion-cli with a PostgreSQL database on the test server: tables made, a CSV with a bad row
// leaving the table as it was, a procedure inserting and walking records, and a refused login.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "data/postgres/pg_test_server.h"
#include "support/scratch_folder.h"

namespace {

const std::string kDemo = std::string(KESTRION_SOURCE_DIR) + "/examples/demo/";
constexpr const char* kHeader = "CODCLI,NOMBRE,DTO,FALTA\r\n";

class CliPostgres : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(database_.made());
    folder_.write("ABDICC.DAT", ReadFileBytes(kDemo + "ABDICC.DAT"));
    folder_.write("ABREL.DAT", ReadFileBytes(kDemo + "ABREL.DAT"));
    const CliRun made = RunCli({"data", "create", Dict(), "--cmdline", CommandLine()});
    ASSERT_EQ(made.status, 0) << made.err;
    ASSERT_EQ(made.out, "4 data files\n");
  }
  std::string Dict() const { return folder_.native("ABDICC.DAT"); }
  std::string CommandLine(const std::string& password = "") const {
    const SqlCredentials& server = database_.server();
    return "HOST='" + server.host + "' DATABASE=" + database_.name() + " USER=" + server.user + " PASSW='" +
           (password.empty() ? server.password : password) + "'";
  }
  CliRun Import(const std::string& csv) {
    folder_.write("in.csv", csv);
    return RunCli({"data", "import", Dict(), folder_.native("in.csv"), "--file", "clientes", "--cmdline", CommandLine()});
  }
  std::string Export() {
    const CliRun r = RunCli({"data", "export", Dict(), "--file", "clientes", "--cmdline", CommandLine()});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  }

  PgTestDatabase database_{"kestrion_cli"};
  ScratchFolder folder_;
};

TEST_F(CliPostgres, ABadRowFailsTheWholeImportAndTheTableStaysAsItWas) {
  ASSERT_EQ(Import(std::string(kHeader) + "000001,Ana,5,\r\n").status, 0);
  const std::string before = Export();
  ASSERT_NE(before.find("000001,Ana"), std::string::npos) << before;
  for (const char* bad : {"000003,Luis,12abc,", "000001,Again,,"}) {  // no number; a key already there
    SCOPED_TRACE(bad);
    const CliRun r = Import(std::string(kHeader) + "000002,Pedro,,\r\n" + bad + "\r\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
    EXPECT_EQ(Export(), before);  // not even the good row 2
  }
}

TEST_F(CliPostgres, ProcedureInsertsAndWalksRecords) {
  ASSERT_EQ(Import(std::string(kHeader) + "000002,Pedro,,\r\n000001,Ana,5,\r\n").status, 0);
  folder_.write("p.prx",
                "S=FILESEL('clientes')\r\n"
                "N=FILELOCATE('NEW')\r\n"
                "CODCLI{clientes}='000003'\r\n"
                "NOMBRE{clientes}=\"O'Hara; DROP TABLE clientes\"\r\n"
                "I=FILELOCATE('INS')\r\n"
                "R=FILELOCATE('INS')\r\n"  // the same key again: 6
                "T=FILELOCATE('TOP')\r\n"
                "W$=CODCLI{}\r\n"
                "X=FILELOCATE('NXT')\r\n"
                "W$=W$+','+CODCLI{}\r\n"
                "X=FILELOCATE('NXT')\r\n"
                "W$=W$+','+CODCLI{}\r\n"
                "Y=FILELOCATE('NXT')\r\n"  // past the end: 2
                "F=FILEFIND('000002';1;1)\r\n"
                "W$+'|'+FN$TRIM(10+S+N+I+T+F)+'|'+FN$TRIM(10+R)+'|'+FN$TRIM(10+Y)+'|'+FN$TRIM(FN#FLEN('clientes'))\r\n");
  const CliRun r = RunCli({"run", "--cmdline", CommandLine(), folder_.native("p.prx")});
  EXPECT_EQ(r.status, 0) << r.err;
  // Every other answer 0, the repeated insert 6, the move past the end 2; three records.
  EXPECT_EQ(r.out, "000001,000002,000003|10|16|12|3\n");
  const std::string exported = Export();
  EXPECT_NE(exported.find("000003,O'Hara; DROP TABLE clientes"), std::string::npos) << exported;
}

TEST_F(CliPostgres, RefusedLoginNamesTheUserAndNeverThePassword) {
  const CliRun r = RunCli({"eval", "--cmdline", CommandLine("Not-the-Pw-99"), "FILESEL('clientes')"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("password authentication failed"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Not-the-Pw-99"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("Not-the-Pw-99"), std::string::npos) << r.out;
}

// No message is searched for the password: a password "p" leaves every "p" of the server's words.
TEST_F(CliPostgres, AShortPasswordLeavesTheMessageWhole) {
  const CliRun r = RunCli({"eval", "--cmdline", CommandLine("p"), "FILESEL('clientes')"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("password authentication failed"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("***"), std::string::npos) << r.err;
}

}  // namespace

// kestrion-cli with a SQLite database: data create, import and export as CSV, and procedures that
// insert and walk records through FILEFIND and FILELOCATE.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "support/file_size_limit.h"
#include "support/scratch_folder.h"

namespace {

const std::string kDemo = std::string(KESTRION_SOURCE_DIR) + "/examples/demo/";

// The demo dictionary in a scratch folder, and a SQLite database made from it there.
class CliData : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.write("ABDICC.DAT", ReadFileBytes(kDemo + "ABDICC.DAT"));
    folder_.write("ABREL.DAT", ReadFileBytes(kDemo + "ABREL.DAT"));
    const CliRun made = RunCli({"data", "create", Dict(), "--cmdline", CommandLine()});
    ASSERT_EQ(made.status, 0) << made.err;
    ASSERT_EQ(made.out, "4 data files\n");
  }
  std::string Dict() const { return folder_.native("ABDICC.DAT"); }
  std::string CommandLine() const { return "DATABASE='" + folder_.native("ventas.db") + "'"; }
  CliRun Import(const std::string& csv, const std::vector<std::string>& more = {}) {
    folder_.write("in.csv", csv);
    std::vector<std::string> args{"data", "import", Dict(), folder_.native("in.csv"), "--file", "clientes", "--cmdline", CommandLine()};
    args.insert(args.end(), more.begin(), more.end());
    return RunCli(args);
  }
  std::string Export(const std::vector<std::string>& more = {}) {
    std::vector<std::string> args{"data", "export", Dict(), "--file", "CLIENTES", "--cmdline", CommandLine()};
    args.insert(args.end(), more.begin(), more.end());
    const CliRun r = RunCli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  }
  CliRun Run(const std::string& procedure) {
    folder_.write("p.prx", procedure);
    return RunCli({"run", "--cmdline", CommandLine(), folder_.native("p.prx")});
  }

  ScratchFolder folder_;
};

constexpr const char* kHeader = "CODCLI,NOMBRE,DTO,FALTA\r\n";
constexpr const char* kExportHeader = "CODCLI,NOMBRE,NIF,DIRECCION,POBLACION,CPOSTAL,TELEFONO,FALTA,DTO,BAJA\r\n";

TEST_F(CliData, ImportThenExportGivesTheRecordsBackInKeyOrder) {
  const CliRun r = Import(std::string(kHeader) + "000002,\"Gil, \"\"Pepe\"\"\",12.5,20240131\r\n000001,Ana,5,\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "2 records imported into clientes\n");
  EXPECT_EQ(Export(), std::string(kExportHeader) + "000001,Ana,,,,,,,5.00,\r\n000002,\"Gil, \"\"Pepe\"\"\",,,,,,20240131,12.50,\r\n");
  // A second import adds to the first.
  ASSERT_EQ(Import(std::string(kHeader) + "000003,Luis,,\r\n").status, 0);
  EXPECT_NE(Export().find("000003,Luis"), std::string::npos);
}

TEST_F(CliData, Utf8ImportAndExportKeepTheLetters) {
  ASSERT_EQ(Import("CODCLI,NOMBRE\n000001,Nu\xC3\xB1" "ez\n", {"--encoding", "utf-8"}).status, 0);
  EXPECT_NE(Export().find("000001,Nu\xF1" "ez"), std::string::npos);  // Windows-1252 by default
  EXPECT_NE(Export({"--encoding", "utf-8"}).find("000001,Nu\xC3\xB1" "ez"), std::string::npos);
  const std::string out = folder_.native("out.csv");
  ASSERT_EQ(RunCli({"data", "export", Dict(), "--file", "clientes", "--cmdline", CommandLine(), "-o", out}).status, 0);
  EXPECT_EQ(ReadFileBytes(out), Export());
}

TEST_F(CliData, ABadRowFailsTheWholeImportNamingItsLine) {
  ASSERT_EQ(Import(std::string(kHeader) + "000001,Ana,5,\r\n").status, 0);
  const std::string before = Export();
  struct Case {
    const char* rows;  // after the header and one good row (line 2)
    const char* says;
  };
  const Case cases[] = {
      {"000003,A name far longer than the forty characters of its field,,", "line 3: field NOMBRE holds"},
      {"000003,Luis,12abc,", "line 3: field DTO: 12abc is no number"},
      {"000003,Luis,,2024013X", "line 3: field FALTA: 2024013X is no date"},
      {"000003,Luis,,20240230", "line 3: field FALTA: 20240230 is no date"},  // no such day
      {"000003,Luis,1.005,", "line 3: field DTO: 1.005 has more than 2 decimals"},  // never rounded
      {"000003,Luis", "line 3: 2 values for 4 columns"},
      {"000003,\"Luis,,", "line 3: a quote left open"},
      {"\r\n000001,Again,,", "line 4: a key already there"},  // a duplicate of the record already there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    const CliRun r = Import(std::string(kHeader) + "000002,Pedro,,\r\n" + c.rows + "\r\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("in.csv"), std::string::npos) << r.err;
    EXPECT_EQ(Export(), before);  // not even the good row 2
  }
  const CliRun unknown = Import("CODCLI,EDAD\r\n000003,40\r\n");
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.err.find("line 1: no field EDAD in clientes"), std::string::npos) << unknown.err;
}

TEST_F(CliData, CommandsNameWhatIsMissing) {
  const CliRun noFile = RunCli({"data", "export", Dict(), "--file", "proveedores", "--cmdline", CommandLine()});
  EXPECT_EQ(noFile.status, 1);
  EXPECT_NE(noFile.err.find("no data file proveedores"), std::string::npos) << noFile.err;
  const CliRun noDatabase = RunCli({"data", "create", Dict(), "--cmdline", "APNAME=x"});
  EXPECT_EQ(noDatabase.status, 1);
  EXPECT_NE(noDatabase.err.find("DATABASE"), std::string::npos) << noDatabase.err;
  // An unquoted path ends its value at the first "/": told, in `data` and in `eval` alike, instead
  // of running on the built-in engine as if no database had been asked for.
  // An unquoted HOST (a socket folder) likewise, never a SQLite file named as the database.
  const std::pair<std::string, const char*> unquotedOptions[] = {{"DATABASE=" + folder_.native("ventas.db"), "DATABASE has no value"},
                                                                {"HOST=/srv/pgsocket DATABASE=ventas", "HOST has no value"}};
  for (const auto& [cmdline, says] : unquotedOptions) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"data", "create", Dict()},
                                                 std::vector<std::string>{"eval", "FILESEL('clientes')"}}) {
      std::vector<std::string> unquoted = args;
      unquoted.insert(unquoted.end(), {"--cmdline", cmdline});
      const CliRun r = RunCli(unquoted);
      EXPECT_EQ(r.status, 1) << args[0] << " " << cmdline;
      EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
    }
  }
  EXPECT_EQ(RunCli({"data", "import", Dict(), "--file", "clientes"}).status, 2);
  EXPECT_EQ(RunCli({"data", "export", Dict(), "--file", "clientes", "--cmdline", CommandLine(), "--encoding", "latin9"}).status, 2);
}

TEST_F(CliData, ProceduresInsertAndWalkRecords) {
  const CliRun r = Run(
      "S=FILESEL('clientes')\r\n"
      "N=FILELOCATE('NEW')\r\n"
      "CODCLI{clientes}='000003'\r\n"
      "NOMBRE{clientes}='Luis'\r\n"
      "I=FILELOCATE('INS')\r\n"
      "R=FILELOCATE('INS')\r\n"                 // the same key again: 6
      "F=FILEFIND('000009';1;1;4)\r\n"          // not there: inserted with its key
      "E=FILEFIND('000001';1;1;4)\r\n"          // not there either
      "T=FILELOCATE('TOP')\r\n"
      "W$=CODCLI{}\r\n"
      "X=FILELOCATE('NXT')\r\n"
      "W$=W$+','+CODCLI{}\r\n"
      "X=FILELOCATE('NXT')\r\n"
      "W$=W$+','+CODCLI{}\r\n"
      "Y=FILELOCATE('NXT')\r\n"                 // past the end: 2
      "B=FILELOCATE('BOT')\r\n"
      "P=FILELOCATE('PRV')\r\n"
      "G=FILEFIND('Lu';1;2)\r\n"                // by the second key, names
      "K$=KEY$(1;1)\r\n"
      "D=FILELOCATE('DEL')\r\n"
      "Z=S+N+I+F+E+T+B+P+G+D\r\n"
      "W$+'|'+K$+'|'+FN$TRIM(10+R)+'|'+FN$TRIM(10+Y)+'|'+FN$TRIM(10+Z)+'|'+FN$TRIM(FN#FLEN('clientes'))\r\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // Every other answer 0, the repeated insert 6, the move past the end 2; two records left.
  EXPECT_EQ(r.out, "000001,000003,000009|000003|16|12|10|2\n");
}

TEST_F(CliData, WithoutDatabaseTheFilesAnswerAsBefore) {
  folder_.write("p.prx", "FILESEL('clientes')\r\n");
  const CliRun r = RunCli({"run", "--typed", folder_.native("p.prx")});
  EXPECT_EQ(r.out, "E:148\n");
}

TEST_F(CliData, AServerOutOfReachIsNamedAndThePasswordNeverShown) {
  // A socket folder where no server listens: refused at once, whatever the network.
  const CliRun r = RunCli({"eval", "--cmdline", "HOST='/nonexistent/pg' DATABASE=ventas USER=ana PASSW=s3cr3tPW", "FILESEL('clientes')"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("PostgreSQL"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("/nonexistent/pg"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("s3cr3tPW"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("s3cr3tPW"), std::string::npos) << r.out;
}

TEST_F(CliData, NumbersReadFromARecordAreItsNumbersAndSaveBackExactly) {
  folder_.write("a.csv", "CODART,PRECIO,STOCK\r\nA1,12.50,100\r\n");
  ASSERT_EQ(RunCli({"data", "import", Dict(), folder_.native("a.csv"), "--file", "articulos", "--cmdline", CommandLine()}).status, 0);
  const CliRun read = RunCli({"eval", "--cmdline", CommandLine(), "FILESEL('articulos')", "FILEFIND('A1';2;1)", "PRECIO{articulos}",
                              "STOCK{articulos}", "PRECIO{articulos}*STOCK{articulos}", "{articulos}"});
  ASSERT_EQ(read.status, 0) << read.err;
  EXPECT_NE(read.out.find("12.5\n100\n1250\n2\n"), std::string::npos) << read.out;
  const CliRun saved = Run("FILESEL('articulos')\r\nFILEFIND('A1';2;1)\r\nPRECIO{articulos}=PRECIO{articulos}*2\r\nFILELOCATE('SVE')\r\n");
  ASSERT_EQ(saved.status, 0) << saved.err;
  const CliRun exported = RunCli({"data", "export", Dict(), "--file", "articulos", "--cmdline", CommandLine()});
  EXPECT_NE(exported.out.find("A1,"), std::string::npos) << exported.out;
  EXPECT_NE(exported.out.find(",25.00,"), std::string::npos) << exported.out;
}

// Reading work opens the database read-only: it works where the log files cannot be made (run by
// an ordinary user, whom the folder's permissions stop), and makes nothing there. So does a check.
TEST_F(CliData, ExportAndCheckWorkFromAReadOnlyFolder) {
  ASSERT_EQ(Import(std::string(kHeader) + "000001,Ana,5,\r\n").status, 0);
  ASSERT_EQ(::chmod(folder_.native("").c_str(), 0555), 0);
  const CliSetting asUser = CliSetting().Unprivileged();
  const CliRun r = RunCli({"data", "export", Dict(), "--file", "clientes", "--cmdline", CommandLine()}, asUser);
  const CliRun checked = RunCli({"check", folder_.path()}, asUser);
  ::chmod(folder_.native("").c_str(), 0755);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("000001,Ana"), std::string::npos) << r.out;
  EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
  EXPECT_FALSE(std::filesystem::exists(folder_.native("ventas.db-shm")));
  EXPECT_FALSE(std::filesystem::exists(folder_.native("ventas.db-wal")));
}

// A disk's failure under SQLite is told in SQLite's words as a database error, never as a lost
// network: the database growing past what the system lets the program write.
TEST_F(CliData, ADiskFailureIsTheDatabasesInItsOwnWords) {
  std::string csv = kHeader;
  for (int n = 1; n <= 2000; ++n) csv += std::to_string(100000 + n) + "," + std::string(40, 'x') + ",5,\r\n";
  folder_.write("in.csv", csv);
  const uintmax_t size = std::filesystem::file_size(folder_.native("ventas.db"));
  CliRun r;
  {
    const FileSizeLimit limit(size + 4096);
    r = RunCli({"data", "import", Dict(), folder_.native("in.csv"), "--file", "clientes", "--cmdline", CommandLine()});
  }
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("SQLERROR"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("disk I/O error"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("de Red"), std::string::npos) << r.err;
  EXPECT_EQ(Export(), kExportHeader) << "nothing half imported";
}

}  // namespace

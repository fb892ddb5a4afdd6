// An application started: its dictionary loaded, its embedded database made and kept, its faults
// named with the ZRA's line.
#include "runner/run_start.h"

#include <gtest/gtest.h>

#include "definitions/dictionary.h"
#include "data/sql/data_engine.h"
#include "kernel/env_table.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "runner/runner_fixture.h"

namespace {

// Starts applications from a ZRA file and checks what a start leaves behind: the dictionary, the
// document path, the installed engine and the database file. Start() chains reading, finding and
// starting, and answers the first code that is not 0. The RunData handed in holds the running
// application, so its lifetime decides how long the engine stays installed.
class RunStartTest : public RunnerTest {
 protected:
  // Starts application `id` of the ZRA `file` of the scratch folder: the start's answer.
  ResultCode Start(const std::string& file, const std::string& id, RunData& data) {
    RunApps apps;
    if (const ResultCode code = RunAppsRead(scratch_.runtime(file), apps)) return code;
    const RunApp* app = nullptr;
    if (const ResultCode code = RunAppFind(apps, id, app)) return code;
    // Code 0 does not by itself mean an application was found: an empty identifier with several
    // listed gives a null pointer, so the tests pass one.
    return RunAppStart(apps, *app, data);
  }
};

TEST_F(RunStartTest, LoadsTheDictionaryAndMakesTheEmbeddedDatabaseWhichKeepsItsRecords) {
  {
    // The inner block ends this RunData before the second start.
    RunData data;
    ASSERT_EQ(Start("VENTAS.ZRA", "AB", data), 0) << Detail();
    EXPECT_EQ(data.menuSet(), scratch_.runtime("ABMENU"));
    // The database is named by its native path, the menu set by its runtime path.
    EXPECT_EQ(data.database(), scratch_.native("DATOS/AB.db"));
    EXPECT_TRUE(std::filesystem::exists(scratch_.native("DATOS/AB.db")));
    EXPECT_EQ(DictFileCount(), 4);
    EXPECT_EQ(Bytes(EnvGet(env::kAppGroup, env::kDocPath)), scratch_.runtime());
    DataFileEngine& engine = DataFiles();
    ASSERT_EQ(&engine, data.embedded());
    ASSERT_EQ(engine.DataFileSelect("CLIENTES"_t), 0) << Detail();
    // NEW gives a blank record; the two fields are then put into the buffer, and the insert writes
    // them.
    ASSERT_EQ(engine.DataFileMove(1, engine.DataFileCommand("NEW"_t)), 0);
    ASSERT_EQ(engine.BufferFldPut(1, 1, "000007"_t), 0);
    ASSERT_EQ(engine.BufferFldPut(1, 2, "Hierros Mar"_t), 0);
    ASSERT_EQ(engine.DataFileInsert(1), 0) << Detail();
  }
  EXPECT_EQ(DataFiles().DataFileLevel(), 0);  // the engine went with the start
  RunData again;
  // The database file now exists, and a start that made it afresh would lose the record inserted
  // above.
  ASSERT_EQ(Start("VENTAS.ZRA", "AB", again), 0) << Detail();
  DataFileEngine& engine = DataFiles();
  ASSERT_EQ(engine.DataFileSelect("CLIENTES"_t), 0);
  ASSERT_EQ(engine.DataFileMove(1, movement::kTop), 0);
  PoolScope scope;
  // Only the first 11 characters are compared, the length of Hierros Mar, as the field may come
  // back padded.
  EXPECT_EQ(Bytes(engine.BufferFldGet("NOMBRE{1}"_t)).substr(0, 11), "Hierros Mar");
}

TEST_F(RunStartTest, FaultsNameTheFileAndLineAndOpenNoData) {
  // One fault to a line: an empty third item, no fourth item, a menu file that does not exist, and
  // a line that is complete but has no dictionary for ZZ.
  scratch_.write("MALAS.ZRA", "AB,Sin menu,,DATOS\r\nAB2,Sin datos,ABMENU.PPN\r\nXX,Menu perdido,NOPE.PPN,DATOS\r\nZZ,Sin diccionario,ABMENU.PPN,DATOS\r\n");
  const std::string zra = scratch_.runtime("MALAS.ZRA");
  struct Case {
    std::string id;
    ResultCode code;
    std::string detail;
  };
  const Case cases[] = {
      {"AB", rc::kSyntaxError, zra + " line 1: application AB has no menu file"},
      {"AB2", rc::kSyntaxError, zra + " line 2: application AB2 has no data folder"},
      {"XX", rc::kFileNotFound, zra + " line 3: the menu file " + scratch_.runtime("NOPE.PPN") + " is not there"},
      {"ZZ", rc::kFileNotFound, "application ZZ, " + zra + " line 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ErrorDetailClear();
    RunData data;
    EXPECT_EQ(Start("MALAS.ZRA", c.id, data), c.code);
    const std::string detail = Bytes(ErrorDetailText());
    EXPECT_NE(detail.find(c.detail), std::string::npos) << detail;
    // A failed start must leave no engine with open files behind.
    EXPECT_EQ(DataFiles().DataFileLevel(), 0);
  }
  // ZZ gets furthest, so its database is checked for as well as the one of AB.
  EXPECT_FALSE(std::filesystem::exists(scratch_.native("DATOS/AB.db")));
  EXPECT_FALSE(std::filesystem::exists(scratch_.native("DATOS/ZZ.db")));
  // Shown to the user, the ZRA is named as on this system.
  EXPECT_NE(Detail().find(scratch_.native("MALAS.ZRA") + " line 4"), std::string::npos) << Detail();
}

}  // namespace

// A screen's record commands on the demo's client file in the embedded database: moves in key
// order, find, insert, save, delete, and a record changed by another runner meanwhile.
#include "runner/record_commands.h"

#include <gtest/gtest.h>

#include "data/sql/data_engine.h"
#include "data/sql/data_engine_start.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "runner/run_start.h"
#include "runner/runner_fixture.h"

namespace {

// Runs record commands by their three-letter words on one data file and checks the answer together
// with what the record buffer then holds. Type() fills the buffer, Run() turns the word into its
// number and carries it out, and Shown() reads the buffer back. They share the engine that
// DataFiles() returns, so each step starts from the record the step before left current. SetUp
// inserts three records and goes back to the first; Other() opens a second engine on the same
// database for the conflict test.
constexpr uint16_t kClients = 1;
// Field numbers within the file; Shown() reaches the same two fields by name, as CODCLI{1} and
// NOMBRE{1}.
constexpr uint16_t kCode = 1, kName = 2;

class RecordCommandsTest : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    RunApps apps;
    ASSERT_EQ(RunAppsRead(scratch_.runtime("VENTAS.ZRA"), apps), 0);
    ASSERT_EQ(RunAppStart(apps, apps.apps[0], data_), 0) << Detail();
    // NEW blanks the buffer before each insert. The names are not in alphabetical order, so a walk
    // by code cannot be mistaken for one by name.
    for (const auto& [code, name] : {std::pair{"000001", "Ana"}, {"000002", "Pedro"}, {"000003", "Luis"}}) {
      ASSERT_EQ(Run("NEW").answer, RecordAnswer::kShow);
      Type(code, name);
      ASSERT_EQ(Run("INS").answer, RecordAnswer::kShow) << Detail();
    }
    // The last insert leaves 000003 current, while the tests count on starting at 000001.
    ASSERT_EQ(RecordFirst(kClients), 0);
  }
  void TearDown() override {
    // The second engine is closed first, while the kernel and the scratch folder are still there.
    other_.reset();
    RunnerTest::TearDown();
  }
  static RecordResult Run(const char* word) { return RecordCommandRun(kClients, DataCommandNumber(StrFromC(word))); }
  // What the screen puts into the record buffer from its fields before a command that takes them.
  static void Type(const std::string& code, const std::string& name) {
    PoolScope scope;
    // A failing ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(DataFiles().BufferFldPut(kClients, kCode, StrFromC(code.c_str())), 0);
    ASSERT_EQ(DataFiles().BufferFldPut(kClients, kName, StrFromC(name.c_str())), 0);
  }
  static std::string Shown(const char* reference = "CODCLI{1}") {
    PoolScope scope;
    // Trimmed on both sides, so the expected values need no padding and a blank field reads as an
    // empty string.
    return Bytes(StrTrim(DataFiles().BufferFldGet(StrFromC(reference)), trim::kBoth));
  }
  static uint32_t Count() {
    uint32_t records = 0;
    EXPECT_EQ(DataFiles().DataFileCounter(kClients, records), 0);
    return records;
  }
  // A second runner's engine on the same database.
  SqlDataEngine& Other() {
    SqlTarget target;
    target.database = data_.database();
    std::unique_ptr<SqlConnection> connection;
    // These are EXPECTs because ASSERT needs a function returning void, and this one returns a
    // reference. The engine itself stays owned by other_.
    EXPECT_EQ(DataConnectionOpen(target, false, connection), 0);
    EXPECT_EQ(SqlDataEngine::Open(std::move(connection), other_), 0);
    EXPECT_EQ(other_->DataFileSelect("CLIENTES"_t), 0);
    return *other_;
  }

  // A member, because the engine belongs to the start and goes away with it.
  RunData data_;
  std::unique_ptr<SqlDataEngine> other_;
};

TEST_F(RecordCommandsTest, PageDownAndUpWalkInKeyOrderAndStayAtEitherEnd) {
  EXPECT_EQ(Shown(), "000001");
  struct Step {
    const char* word;
    RecordAnswer answer;
    const char* shown;
  };
  // The order of the steps matters: the position runs 1, 2, 3, 3, 2, 1, and a move past either end
  // answers kStay and keeps the record shown.
  const Step steps[] = {{"PRV", RecordAnswer::kStay, "000001"}, {"NXT", RecordAnswer::kShow, "000002"},
                        {"BOT", RecordAnswer::kShow, "000003"}, {"NXT", RecordAnswer::kStay, "000003"},
                        {"PRV", RecordAnswer::kShow, "000002"}, {"TOP", RecordAnswer::kShow, "000001"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.word);
    EXPECT_EQ(Run(step.word).answer, step.answer);
    EXPECT_EQ(Shown(), step.shown);
  }
}

TEST_F(RecordCommandsTest, FindsInsertsAndDeletesTellingWhatIsNotThereOrAlreadyThere) {
  // Only the code is typed; the name shown afterwards proves that the record was read.
  Type("000002", "");
  EXPECT_EQ(Run("FND").answer, RecordAnswer::kShow);
  EXPECT_EQ(Shown("NOMBRE{1}"), "Pedro");
  Type("000009", "");
  const RecordResult missing = Run("FND");
  EXPECT_EQ(missing.answer, RecordAnswer::kKeyNotFound);
  EXPECT_EQ(RecordNoticeItem(missing.answer), kRecordNoticeKeyNotFound);
  Type("000002", "Otro Pedro");
  EXPECT_EQ(Run("INS").answer, RecordAnswer::kKeyExists);
  Type("000004", "Marta");
  EXPECT_EQ(Run("INS").answer, RecordAnswer::kShow);
  EXPECT_EQ(Count(), 4u);
  EXPECT_EQ(Run("DEL").answer, RecordAnswer::kShow);
  EXPECT_EQ(Shown(), "000003");  // the last one went: the one before it is shown
  EXPECT_EQ(Count(), 3u);
  // A word that is no record command is told apart from a failed one.
  EXPECT_EQ(Run("SCR").answer, RecordAnswer::kNotRecord);
}

TEST_F(RecordCommandsTest, OkSavesOverTheRecordOrInsertsABlankOnesFields) {
  // The buffer still holds the record read in SetUp, so OK saves over it and the count stays 3.
  // After NEW the same call inserts, giving 4.
  Type("000001", "Ana Mar");
  EXPECT_EQ(RecordSaveOrInsert(kClients).answer, RecordAnswer::kShow);
  EXPECT_EQ(Count(), 3u);
  ASSERT_EQ(Run("NEW").answer, RecordAnswer::kShow);
  Type("000005", "Rosa");
  EXPECT_EQ(RecordSaveOrInsert(kClients).answer, RecordAnswer::kShow) << Detail();
  EXPECT_EQ(Count(), 4u);
  // Reading the first record again shows that the earlier save reached the database and not just
  // the buffer.
  EXPECT_EQ(Run("TOP").answer, RecordAnswer::kShow);
  EXPECT_EQ(Shown("NOMBRE{1}"), "Ana Mar");
  // The plain save of a blank buffer has nothing to save over.
  ASSERT_EQ(Run("NEW").answer, RecordAnswer::kShow);
  Type("000006", "Eva");
  const RecordResult plain = Run("SVE");
  EXPECT_EQ(plain.answer, RecordAnswer::kFailed);
  EXPECT_EQ(plain.code, kDataNotFound);
}

TEST_F(RecordCommandsTest, ARecordChangedByAnotherIsNotOverwrittenButToldAndReadAgain) {
  SqlDataEngine& other = Other();
  // The other engine saves the record after this runner read it in SetUp, which is what makes this
  // runner's copy out of date.
  ASSERT_EQ(other.DataFileMove(kClients, movement::kTop), 0);
  ASSERT_EQ(other.BufferFldPut(kClients, kName, "Ana del otro"_t), 0);
  ASSERT_EQ(other.DataFileSave(kClients), 0);
  Type("000001", "Ana de este");
  const RecordResult saved = RecordSaveOrInsert(kClients);
  EXPECT_EQ(saved.answer, RecordAnswer::kChanged);
  EXPECT_EQ(RecordNoticeItem(saved.answer), kRecordNoticeChanged);
  // The answer comes with the record read again, so the typed name is gone from the buffer.
  EXPECT_EQ(Shown("NOMBRE{1}"), "Ana del otro");
  // Read again, it saves; deleted by the other meanwhile, the delete is told and the buffer blank.
  Type("000001", "Ana de este");
  EXPECT_EQ(RecordSaveOrInsert(kClients).answer, RecordAnswer::kShow);
  // The other engine must read again too, since this runner has just saved over its copy.
  ASSERT_EQ(other.DataFileMove(kClients, movement::kTop), 0);
  ASSERT_EQ(other.DataFileDelete(kClients), 0);
  EXPECT_EQ(Run("DEL").answer, RecordAnswer::kChanged);
  EXPECT_EQ(Shown(), "");
}

}  // namespace

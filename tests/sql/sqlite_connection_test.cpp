// The SQLite backend: durable settings, quoting, failures classified, and a locked database.
#include <gtest/gtest.h>

#include <string>

#include "files/sql/data_engine.h"
#include "files/sql/sqlite_connection.h"
#include "kernel/error_detail.h"
#include "sql/data_engine_fixture.h"
#include "support/scratch_folder.h"

namespace {

// A fresh database file in its own scratch folder, opened.
struct OpenDatabase {
  OpenDatabase() {
    SqlTarget target;
    target.database = folder.native("d.db");
    // The result is kept, not asserted, because a constructor cannot end the test; each test
    // checks it before using the connection.
    opened = SqliteOpen(target, connection, error);
  }
  // Declared before the connection, so it is destroyed after it: the database closes before its
  // folder is removed.
  ScratchFolder folder;
  std::unique_ptr<SqlConnection> connection;
  SqlError error;
  ResultCode opened = 0;
};

// Gives the first column of the first row as text. A failed prepare or a missing row gives
// "<failed>", which equals none of the expected settings.
std::string PragmaValue(SqlConnection& connection, const std::string& pragma) {
  std::unique_ptr<SqlStatement> statement;
  if (connection.Prepare("PRAGMA " + pragma, statement) || statement->Step() != SqlStep::Row) return "<failed>";
  return std::string(statement->ColumnText(0));
}

TEST(SqliteConnection, EveryChangeIsDurableWhenAnswered) {
  OpenDatabase db;
  ASSERT_EQ(db.opened, 0) << db.error.detail;
  SqlConnection* connection = db.connection.get();
  EXPECT_EQ(PragmaValue(*connection, "journal_mode"), "wal");
  EXPECT_EQ(PragmaValue(*connection, "synchronous"), "2");  // FULL
  EXPECT_EQ(PragmaValue(*connection, "busy_timeout"), std::to_string(kSqliteBusyWaitMs));
}

TEST(SqliteConnection, IdentifiersAreQuotedWhateverTheyHold) {
  OpenDatabase db;
  ASSERT_EQ(db.opened, 0) << db.error.detail;
  SqlConnection* connection = db.connection.get();
  const struct {
    const char* name;
    const char* quoted;
  } cases[] = {{"a", "\"a\""}, {"a\"b", "\"a\"\"b\""}, {"", "\"\""}, {"x\"; DROP TABLE t; --", "\"x\"\"; DROP TABLE t; --\""}};
  // A quote inside a name is doubled, so a"b becomes "a""b" and cannot end the identifier early;
  // an empty name still gets its pair of quotes.
  for (const auto& c : cases) EXPECT_EQ(connection->QuoteIdentifier(c.name), c.quoted);
  EXPECT_EQ(connection->Placeholder(3), "?3");
}

TEST(SqliteConnection, AFileThatCannotBeOpenedIsNamed) {
  SqlTarget target;
  // SQLite can create a missing file but not a missing folder, so this open has to fail.
  target.database = "/nonexistent-folder/d.db";
  std::unique_ptr<SqlConnection> connection;
  SqlError error;
  EXPECT_EQ(SqliteOpen(target, connection, error), rc::kOpenError);
  EXPECT_EQ(connection, nullptr);
  EXPECT_NE(error.detail.find("/nonexistent-folder/d.db"), std::string::npos) << error.detail;
}

TEST(SqliteConnection, FailuresAreClassified) {
  OpenDatabase db;
  ASSERT_EQ(db.opened, 0) << db.error.detail;
  SqlConnection* connection = db.connection.get();
  ASSERT_EQ(connection->Execute("CREATE TABLE t (k TEXT UNIQUE); INSERT INTO t VALUES ('a')"), 0);
  EXPECT_EQ(connection->Execute("INSERT INTO t VALUES ('a')"), sqlcode::kDuplicateKey);
  EXPECT_EQ(connection->LastError().failure, SqlFailure::DuplicateKey);
  EXPECT_EQ(connection->Execute("SELECT missing FROM t"), sqlcode::kSqlError);
  EXPECT_NE(connection->LastError().detail.find("no such"), std::string::npos) << connection->LastError().detail;
  // A statement that succeeds must also clear the failure left by the one before.
  EXPECT_EQ(connection->Execute("SELECT 1"), 0);
  EXPECT_EQ(connection->LastError().failure, SqlFailure::None);
}

class SqliteEngineTest : public DataEngineTest {};

TEST_P(SqliteEngineTest, ALockedDatabaseAnswersLockedAndNothingIsWritten) {
  FillClients();
  // Shortens the wait on the engine's own connection to 50 ms, so the refused write answers
  // quickly instead of after the full busy wait.
  ASSERT_EQ(engine_->connection().Execute("PRAGMA busy_timeout=50"), 0);
  std::unique_ptr<SqlConnection> holder;
  ASSERT_EQ(backend_->Connect(holder), 0);
  ASSERT_EQ(holder->Begin(), 0);  // takes the write lock and keeps it
  EXPECT_EQ(Put(1, {"00040", "Eva", "", ""}), sqlcode::kLocked);
  EXPECT_NE(std::string(ErrorDetailText().view()).find("locked"), std::string::npos) << ErrorDetailText().view();
  // Releasing the lock comes first; the count of 3 then shows the refused record was not written,
  // and the same Put succeeding shows the engine recovered without reopening.
  ASSERT_EQ(holder->Rollback(), 0);
  EXPECT_EQ(Count(1), 3u);
  EXPECT_EQ(Put(1, {"00040", "Eva", "", ""}), 0);
}

// Runs the tests declared on SqliteEngineTest only; the derived fixture keeps them apart from
// suites on DataEngineTest.
INSTANTIATE_TEST_SUITE_P(SQLite, SqliteEngineTest, ::testing::Values(&MakeSqliteTestBackend));

}  // namespace

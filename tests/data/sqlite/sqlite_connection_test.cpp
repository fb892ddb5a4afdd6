// The SQLite backend: durable settings, quoting, and failures classified.
#include <gtest/gtest.h>

#include <string>

#include "data/sqlite/sqlite_connection.h"
#include "kernel/result_codes.h"
#include "support/scratch_folder.h"

namespace {

// A fresh database file in its own scratch folder, opened.
struct OpenDatabase {
  OpenDatabase() {
    SqlTarget target;
    target.database = folder.native("d.db");
    opened = SqliteOpen(target, connection, error);
  }
  ScratchFolder folder;
  // Declared after folder, so it is destroyed before the folder object that holds its file.
  std::unique_ptr<SqlConnection> connection;
  SqlError error;
  ResultCode opened = 0;
};

// Reads a setting back from the live connection as text; a failure gives "<failed>", which matches
// none of the expected values.
std::string PragmaValue(SqlConnection& connection, const std::string& pragma) {
  std::unique_ptr<SqlStatement> statement;
  // A nonzero prepare code ends the test here, so Step is not called on a statement that was never
  // made.
  if (connection.Prepare("PRAGMA " + pragma, statement) || statement->Step() != SqlStep::Row) return "<failed>";
  // Copied into a string of its own, because the statement ends with this function.
  return std::string(statement->ColumnText(0));
}

TEST(SqliteConnection, EveryChangeIsDurableWhenAnswered) {
  OpenDatabase db;
  ASSERT_EQ(db.opened, 0) << db.error.detail;
  SqlConnection* connection = db.connection.get();
  EXPECT_EQ(PragmaValue(*connection, "journal_mode"), "wal");
  // In WAL mode, FULL syncs the log at each commit; NORMAL could lose the latest commits on a
  // power failure.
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
  for (const auto& c : cases) EXPECT_EQ(connection->QuoteIdentifier(c.name), c.quoted);
  EXPECT_EQ(connection->Placeholder(3), "?3");
}

TEST(SqliteConnection, AFileThatCannotBeOpenedIsNamed) {
  SqlTarget target;
  target.database = "/nonexistent-folder/d.db";
  std::unique_ptr<SqlConnection> connection;
  SqlError error;
  EXPECT_EQ(SqliteOpen(target, connection, error), rc::kOpenError);
  // A failed open must leave the caller's pointer null, with the reason in error.
  EXPECT_EQ(connection, nullptr);
  EXPECT_NE(error.detail.find("/nonexistent-folder/d.db"), std::string::npos) << error.detail;
}

TEST(SqliteConnection, FailuresAreClassified) {
  OpenDatabase db;
  ASSERT_EQ(db.opened, 0) << db.error.detail;
  SqlConnection* connection = db.connection.get();
  ASSERT_EQ(connection->Execute("CREATE TABLE t (k TEXT UNIQUE); INSERT INTO t VALUES ('a')"), 0);
  // The table already holds 'a' in its UNIQUE column, so this second insert breaks the constraint.
  EXPECT_EQ(connection->Execute("INSERT INTO t VALUES ('a')"), sqlcode::kDuplicateKey);
  EXPECT_EQ(connection->LastError().failure, SqlFailure::DuplicateKey);
  EXPECT_EQ(connection->Execute("SELECT missing FROM t"), sqlcode::kSqlError);
  EXPECT_NE(connection->LastError().detail.find("no such"), std::string::npos) << connection->LastError().detail;
  // A statement that succeeds clears the failure left by the one before it.
  EXPECT_EQ(connection->Execute("SELECT 1"), 0);
  EXPECT_EQ(connection->LastError().failure, SqlFailure::None);
}

}  // namespace

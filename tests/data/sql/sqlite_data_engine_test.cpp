// sqlite_data_engine_test.cpp - what only SQLite's file locking does to the engine: another
// connection holding the write lock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/sql/data_engine_fixture.h"
#include "kernel/error_detail.h"

namespace {

class SqliteEngineTest : public DataEngineTest {};

TEST_P(SqliteEngineTest, ALockedDatabaseAnswersLockedAndNothingIsWritten) {
  FillClients();
  ASSERT_EQ(engine_->connection().Execute("PRAGMA busy_timeout=50"), 0);
  std::unique_ptr<SqlConnection> holder;
  ASSERT_EQ(backend_->Connect(holder), 0);
  ASSERT_EQ(holder->Begin(), 0);  // takes the write lock and keeps it
  EXPECT_EQ(Put(1, {"00040", "Eva", "", ""}), sqlcode::kLocked);
  EXPECT_NE(std::string(ErrorDetailText().view()).find("locked"), std::string::npos) << ErrorDetailText().view();
  ASSERT_EQ(holder->Rollback(), 0);
  EXPECT_EQ(Count(1), 3u);
  EXPECT_EQ(Put(1, {"00040", "Eva", "", ""}), 0);
}

INSTANTIATE_TEST_SUITE_P(SQLite, SqliteEngineTest, ::testing::Values(&MakeSqliteTestBackend));

}  // namespace

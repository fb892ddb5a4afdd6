// A statement's run keeps the code of its prepare, binds and steps: a failed bind runs nothing.
#include "data/sql/sql_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/sqlite/sqlite_connection.h"
#include "support/scratch_folder.h"

namespace {

// Runs prepared statements through SqlRun on a real SQLite file and checks which code comes out
// when a bind, a prepare or a step goes wrong. SetUp opens the database and makes an empty table
// t, and Rows counts what the runs left in it. Each test prepares first and passes the prepare's
// code to the run along with the statement.
class SqlRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SqlTarget target;
    target.database = folder_.native("d.db");
    SqlError error;
    ASSERT_EQ(SqliteOpen(target, connection_, error), 0) << error.detail;
    ASSERT_EQ(connection_->Execute("CREATE TABLE t (v TEXT)"), 0);
  }
  // Answers -1 when the count cannot be read, so a failure is not taken for an empty table's 0.
  int64_t Rows() {
    std::unique_ptr<SqlStatement> count;
    const ResultCode prepared = connection_->Prepare("SELECT count(*) FROM t", count);
    SqlRun run(*connection_, prepared, count.get());
    return run.Step() == SqlStep::Row ? count->ColumnInteger(0) : -1;
  }

  ScratchFolder folder_;
  // Declared after folder_ and so destroyed before it: the connection goes first, then the folder
  // object its file lives in.
  std::unique_ptr<SqlConnection> connection_;
};

TEST_F(SqlRunTest, ABindThatFailsIsTheRunsFailureAndNothingRuns) {
  std::unique_ptr<SqlStatement> insert;
  const ResultCode prepared = connection_->Prepare("INSERT INTO t VALUES (?1)", insert);
  ASSERT_EQ(prepared, 0);
  {
    SqlRun run(*connection_, prepared, insert.get());
    // The insert has one parameter, so the second Text has nothing to bind to; the chain carries
    // on and the failure shows at Step.
    run.Text("a").Text("no parameter 2");
    EXPECT_EQ(run.Step(), SqlStep::Failed);
    EXPECT_EQ(run.code(), sqlcode::kSqlError);
    EXPECT_FALSE(run.prepareFailed());
    EXPECT_NE(connection_->LastError().detail.find("range"), std::string::npos) << connection_->LastError().detail;
  }
  EXPECT_EQ(Rows(), 0);
  // The same prepared statement serves a new run, so the failed bind stayed with the first run:
  // the count goes from 0 to 1.
  SqlRun again(*connection_, prepared, insert.get());
  again.Text("a");
  EXPECT_EQ(again.Finish(), 0);
  EXPECT_EQ(Rows(), 1);
}

TEST_F(SqlRunTest, APrepareThatFailedIsKeptAndAFailureIsNeverZero) {
  std::unique_ptr<SqlStatement> bad;
  const ResultCode prepared = connection_->Prepare("SELECT nothing FROM nowhere", bad);
  ASSERT_NE(prepared, 0);
  SqlRun run(*connection_, prepared, bad.get());
  run.Text("ignored");
  EXPECT_EQ(run.Step(), SqlStep::Failed);
  EXPECT_EQ(run.code(), prepared);
  EXPECT_TRUE(run.prepareFailed());
  // A prepare that answered 0 without a statement, or a run that gave no row where it must.
  SqlRun missing(*connection_, 0, nullptr);
  EXPECT_EQ(missing.Step(), SqlStep::Failed);
  EXPECT_EQ(missing.code(), sqlcode::kSqlError);
  std::unique_ptr<SqlStatement> none;
  const ResultCode preparedNone = connection_->Prepare("SELECT v FROM t", none);
  SqlRun empty(*connection_, preparedNone, none.get());
  EXPECT_EQ(empty.Step(), SqlStep::Done);
  EXPECT_EQ(empty.code(), 0);
  // An empty table is a good run, with code 0, but failure() still gives an error for a caller
  // that needed a row.
  EXPECT_EQ(empty.failure(), sqlcode::kSqlError);
}

}  // namespace

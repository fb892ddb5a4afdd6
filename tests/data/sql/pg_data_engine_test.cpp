// pg_data_engine_test.cpp - the engine test table on PostgreSQL, and what only a server can do to a
// session: end it in the middle of the work.
#include <gtest/gtest.h>

#include "data/data_files.h"
#include "data/postgres/pg_session.h"
#include "data/postgres/pg_test_server.h"
#include "data/sql/data_engine_fixture.h"
#include "data/sql/pg_test_backend.h"
#include "kernel/error_detail.h"

INSTANTIATE_TEST_SUITE_P(PostgreSQL, DataEngineTest, ::testing::Values(&MakePostgresTestBackend));

namespace {

class PgDataEngineTest : public DataEngineTest {
 protected:
  // Ends every session on the engine's database from a session of its own, as an administrator
  // (or a server restart) would.
  void EndSessions() {
    PgSession admin;
    ASSERT_EQ(admin.Open(TestServer()), SqlFailure::None) << admin.Message();
    PgRows rows;
    ASSERT_EQ(admin.Run("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = $1",
                        {backend_->Target().database}, &rows),
              SqlFailure::None)
        << admin.Message();
    ASSERT_EQ(rows.Value(0, 0), "1") << "the engine's one session";
  }
};

TEST_P(PgDataEngineTest, SessionEndedMidWorkAnswersLostConnectionAndWritesNothingHalf) {
  FillClients();
  ASSERT_EQ(engine_->DataFileSelect("clientes"_t), 0);
  ASSERT_EQ(engine_->DataFileMove(1, movement::kTop), 0);
  ASSERT_EQ(Field(1, 1), "00010");
  ASSERT_NO_FATAL_FAILURE(EndSessions());

  // Every operation that reaches the database answers the lost connection, with the server's words.
  ErrorDetailClear();
  EXPECT_EQ(engine_->DataFileMove(1, movement::kBottom), sqlcode::kLostConnection);
  EXPECT_NE(ErrorDetailShown().find("PostgreSQL"), std::string::npos) << ErrorDetailShown();
  EXPECT_EQ(Put(1, {"00040", "Eva", "1", "20240101"}), sqlcode::kLostConnection);
  uint32_t records = 0;
  EXPECT_EQ(engine_->DataFileCounter(1, records), sqlcode::kLostConnection);
  EXPECT_FALSE(engine_->connection().Alive());

  // A new session sees the three records as they were: the insert left nothing behind.
  OpenOther();
  EXPECT_EQ(Walk(1, movement::kTop, movement::kNext, other_.get()), (std::vector<std::string>{"00010", "00020", "00030"}));
}

INSTANTIATE_TEST_SUITE_P(PostgreSQL, PgDataEngineTest, ::testing::Values(&MakePostgresTestBackend));

}  // namespace

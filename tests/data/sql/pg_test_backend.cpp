// pg_test_backend.cpp - the PostgreSQL factory of the engine tests.
#include "data/sql/pg_test_backend.h"

#include <gtest/gtest.h>

#include <string>

#include "data/postgres/pg_connection.h"
#include "data/postgres/pg_test_server.h"

namespace {

// Gives the engine tests a PostgreSQL database held by one member: Prepare tells whether it was
// made, Target joins its name to the server's account, and each Connect opens a further connection
// on that same target.
class PostgresTestBackend final : public SqlTestBackend {
 public:
  bool Prepare(std::string& why) override {
    why = database_.made() ? "" : "no test database";  // the failure is already reported
    return database_.made();
  }
  ResultCode Connect(std::unique_ptr<SqlConnection>& connection) override {
    SqlError error;
    const ResultCode code = PgOpen(Target(), connection, error);
    // A non-fatal check, since gtest's ASSERT macros return no value and this method must still
    // hand the code to its caller.
    EXPECT_EQ(code, 0) << error.detail;
    return code;
  }
  SqlTarget Target() const override {
    const SqlCredentials& server = database_.server();
    return {{server.host, database_.name(), server.user, server.password}};
  }

 private:
  PgTestDatabase database_{"kestrion_engine"};
};

}  // namespace

std::unique_ptr<SqlTestBackend> MakePostgresTestBackend() { return std::make_unique<PostgresTestBackend>(); }

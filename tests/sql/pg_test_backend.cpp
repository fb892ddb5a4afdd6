// pg_test_backend.cpp - the PostgreSQL factory of the engine tests.
#include "sql/pg_test_backend.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "postgres/pg_connection.h"
#include "postgres/pg_test_server.h"

namespace {

class PostgresTestBackend final : public SqlTestBackend {
 public:
  ~PostgresTestBackend() override {
    // Sessions still open on the database (a test's own) end with it.
    if (made_) (void)admin_.Run("DROP DATABASE IF EXISTS " + Quoted() + " WITH (FORCE)");
  }
  bool Prepare(std::string& why) override {
    static int made = 0;
    server_ = TestServer();
    database_ = "kestrion_engine_" + std::to_string(::getpid()) + "_" + std::to_string(++made);
    if (admin_.Open(server_) != PgFault::kNone) {
      why = "no test server: " + admin_.Message();
      ADD_FAILURE() << why;  // the server is started for these tests: not reaching it is a failure
      return false;
    }
    (void)admin_.Run("DROP DATABASE IF EXISTS " + Quoted() + " WITH (FORCE)");
    if (admin_.Run("CREATE DATABASE " + Quoted()) != PgFault::kNone) {
      why = "no test database: " + admin_.Message();
      ADD_FAILURE() << why;
      return false;
    }
    made_ = true;
    return true;
  }
  ResultCode Connect(std::unique_ptr<SqlConnection>& connection) override {
    SqlError error;
    const ResultCode code = PgOpen(Target(), connection, error);
    EXPECT_EQ(code, 0) << error.detail;
    return code;
  }
  SqlTarget Target() const override { return {server_.host, database_, server_.user, server_.password}; }

 private:
  std::string Quoted() const { return "\"" + database_ + "\""; }  // letters, digits and "_" only

  PgSettings server_;
  std::string database_;
  PgSession admin_;  // on the shared test database, to make and drop this one
  bool made_ = false;
};

}  // namespace

std::unique_ptr<SqlTestBackend> MakePostgresTestBackend() { return std::make_unique<PostgresTestBackend>(); }

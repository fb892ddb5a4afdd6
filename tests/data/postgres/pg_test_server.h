// pg_test_server.h - where the tests' throwaway PostgreSQL server listens, and as whom to connect.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "data/postgres/pg_session.h"

// The user, database and password scripts/pg-test-server creates; the socket folder comes from
// CTest (KESTRION_PG_FOLDER), which starts the server before these tests.
inline SqlCredentials TestServer() {
  const char* folder = std::getenv("KESTRION_PG_FOLDER");
  if (!folder || !*folder) {
    ADD_FAILURE() << "KESTRION_PG_FOLDER is not set: run these tests through ctest, which starts the server";
    return {};
  }
  return {folder, "kestrion_test", "kestrion_test", "kestrion-test-password"};
}

// A fresh database on the test server for one test, dropped (with any session still on it) when
// the object goes away.
class PgTestDatabase {
 public:
  explicit PgTestDatabase(const std::string& prefix) {
    static int made = 0;
    server_ = TestServer();
    name_ = prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(++made);
    if (admin_.Open(server_) != SqlFailure::None) {
      ADD_FAILURE() << "no test server: " << admin_.Message();
      return;
    }
    (void)admin_.Run("DROP DATABASE IF EXISTS " + Quoted() + " WITH (FORCE)");
    if (admin_.Run("CREATE DATABASE " + Quoted()) != SqlFailure::None) {
      ADD_FAILURE() << "no test database: " << admin_.Message();
      return;
    }
    made_ = true;
  }
  ~PgTestDatabase() {
    if (made_) (void)admin_.Run("DROP DATABASE IF EXISTS " + Quoted() + " WITH (FORCE)");
  }
  PgTestDatabase(const PgTestDatabase&) = delete;
  PgTestDatabase& operator=(const PgTestDatabase&) = delete;

  bool made() const { return made_; }
  const std::string& name() const { return name_; }
  const SqlCredentials& server() const { return server_; }

 private:
  std::string Quoted() const { return "\"" + name_ + "\""; }  // the prefix's letters, digits and "_"

  SqlCredentials server_;
  std::string name_;
  PgSession admin_;  // on the shared test database, to make and drop this one
  bool made_ = false;
};

// A session on a fresh database of its own (tests run side by side), open or the test fails.
class PgSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(database_.made());
    ASSERT_EQ(session_.Open(Settings()), SqlFailure::None) << session_.Message();
  }
  // Runs a statement that must succeed.
  void Must(std::string_view sql) { ASSERT_EQ(session_.Run(sql), SqlFailure::None) << sql << ": " << session_.Message(); }
  // Where the test's database is.
  SqlCredentials Settings() const {
    SqlCredentials settings = database_.server();
    settings.database = database_.name();
    return settings;
  }

  PgTestDatabase database_{"kestrion_unit"};
  PgSession session_;
};

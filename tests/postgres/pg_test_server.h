// pg_test_server.h - where the tests' throwaway PostgreSQL server listens, and as whom to connect.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "postgres/pg_session.h"

// The user, database and password scripts/pg-test-server creates; the socket folder comes from
// CTest (KESTRION_PG_FOLDER), which starts the server before these tests.
inline PgSettings TestServer() {
  const char* folder = std::getenv("KESTRION_PG_FOLDER");
  if (!folder || !*folder) {
    ADD_FAILURE() << "KESTRION_PG_FOLDER is not set: run these tests through ctest, which starts the server";
    return {};
  }
  return {folder, "kestrion_test", "kestrion_test", "kestrion-test-password"};
}

// A session on the test server, open or the test fails.
class PgSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(session_.Open(TestServer()), PgFault::kNone) << session_.Message();
  }
  // Runs a statement that must succeed.
  void Must(std::string_view sql) { ASSERT_EQ(session_.Run(sql), PgFault::kNone) << sql << ": " << session_.Message(); }

  PgSession session_;
};

// pg_server_test.cpp - the throwaway server the tests run against: reachable with libpq as the test
// user, on its Unix socket only.
#include <libpq-fe.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/postgres/pg_test_server.h"

namespace {

// Opens one connection with the credentials TestServer() supplies, then asks the server itself who
// is connected, to which database and by what route. The two deleters give the connection and the
// result back to libpq even when an ASSERT leaves the test early.
struct Finish {
  void operator()(PGconn* c) const { PQfinish(c); }
};
struct Clear {
  void operator()(PGresult* r) const { PQclear(r); }
};

TEST(PgServer, AcceptsTheTestUserOnItsSocketOnly) {
  const SqlCredentials server = TestServer();
  // Parallel arrays: the nullptr keyword ends the list, and the pointers stay valid only while
  // server lives.
  const char* keywords[] = {"host", "dbname", "user", "password", nullptr};
  const char* values[] = {server.host.c_str(), server.database.c_str(), server.user.c_str(),
                          server.password.c_str(), nullptr};
  std::unique_ptr<PGconn, Finish> connection(PQconnectdbParams(keywords, values, 0));
  ASSERT_EQ(PQstatus(connection.get()), CONNECTION_OK) << PQerrorMessage(connection.get());
  std::unique_ptr<PGresult, Clear> result(PQexec(
      connection.get(), "SELECT current_user, current_database(), current_setting('listen_addresses'), "
                        "inet_server_addr() IS NULL"));
  ASSERT_EQ(PQresultStatus(result.get()), PGRES_TUPLES_OK) << PQerrorMessage(connection.get());
  EXPECT_EQ(std::string(PQgetvalue(result.get(), 0, 0)), server.user);
  EXPECT_EQ(std::string(PQgetvalue(result.get(), 0, 1)), server.database);
  EXPECT_EQ(std::string(PQgetvalue(result.get(), 0, 2)), "") << "the server must not listen on TCP";
  // inet_server_addr() is NULL on a socket connection, and a boolean arrives as text, so true
  // reads "t".
  EXPECT_EQ(std::string(PQgetvalue(result.get(), 0, 3)), "t") << "connected through the Unix socket";
}

}  // namespace

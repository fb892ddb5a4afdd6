// sql_test_backend.h - the databases the engine tests run on: one factory per backend.
//
// The engine test table (data_engine_test.cpp) is parametrised over these factories; a backend adds
// itself with INSTANTIATE_TEST_SUITE_P(Name, DataEngineTest, ::testing::Values(&MakeItsBackend)).
#pragma once

#include <memory>
#include <string>

#include "data/sql_connection.h"

class SqlTestBackend {
 public:
  virtual ~SqlTestBackend() = default;
  // Makes a fresh, empty database. False with `why` when the backend cannot run here (skipped).
  [[nodiscard]] virtual bool Prepare(std::string& why) = 0;
  // One more connection to that database.
  [[nodiscard]] virtual ResultCode Connect(std::unique_ptr<SqlConnection>& connection) = 0;
  // Where the database is, as the DATABASE (and HOST) options name it.
  virtual SqlTarget Target() const = 0;
};

using SqlTestBackendMaker = std::unique_ptr<SqlTestBackend> (*)();

// A SQLite database file in a scratch folder of its own.
std::unique_ptr<SqlTestBackend> MakeSqliteTestBackend();

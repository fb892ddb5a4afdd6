// sqlite_test_backend.cpp - the SQLite factory of the engine tests: a file in a scratch folder.
#include "data/sql/sql_test_backend.h"
#include "data/sqlite/sqlite_connection.h"
#include "support/scratch_folder.h"

namespace {

// Gives the engine tests a SQLite file inside a scratch folder that lives as long as the backend.
// Every Connect opens the path Target builds, so several connections share one database.
class SqliteTestBackend final : public SqlTestBackend {
 public:
  bool Prepare(std::string& why) override {
    // An empty reason doubles as success: the result is read back from it.
    why = folder_.path().empty() ? "no scratch folder" : "";
    return why.empty();
  }
  ResultCode Connect(std::unique_ptr<SqlConnection>& connection) override {
    SqlError error;
    return SqliteOpen(Target(), connection, error);
  }
  SqlTarget Target() const override {
    SqlTarget target;
    target.database = folder_.native("engine.db");
    return target;
  }

 private:
  ScratchFolder folder_;
};

}  // namespace

std::unique_ptr<SqlTestBackend> MakeSqliteTestBackend() { return std::make_unique<SqliteTestBackend>(); }

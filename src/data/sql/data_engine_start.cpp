// data_engine_start.cpp - engine choice from HOST and DATABASE, and the server backend's hook.
#include "data/sql/data_engine_start.h"

#include "data/sql/data_engine.h"
#include "data/sql/sql_note.h"
#include "data/sqlite/sqlite_connection.h"
#include "files/app_paths.h"
#include "files/paths.h"
#include "kernel/command_line.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "os/native_path.h"

namespace {

SqlOpenFunction gServerBackend = nullptr;
std::unique_ptr<SqlDataEngine> gEngine;

std::string OptionText(uint16_t option) {
  PoolScope scope;
  return std::string(OptionValueAsWritten(OptionName(option)).view());
}

// The database file: a runtime path; a relative one taken in the application's data folder.
std::string DatabaseFile(const std::string& given) {
  std::string runtime = given;
  for (char& c : runtime)
    if (c == '/') c = '\\';
  if (runtime.empty() || runtime[0] == '\\' || HasDrive(runtime)) return NativePath(runtime);
  PoolScope scope;
  const TextRef joined = AppPathJoin(TextRef(runtime.data(), static_cast<uint16_t>(std::min(runtime.size(), kMaxTextLength))), apppath::kData);
  return NativePath(joined.view());
}

}  // namespace

void SqlServerBackendInstall(SqlOpenFunction open) { gServerBackend = open; }

SqlOpenFunction SqlServerBackend() { return gServerBackend; }

bool DataTargetFromOptions(SqlTarget& target, bool& server) {
  target = SqlTarget{};
  target.database = OptionText(option::kDatabase);
  if (target.database.empty()) {
    // Written with nothing usable ("DATABASE=/data/v.db" ends its value at the "/"): a target that
    // fails to open, rather than the built-in engine as if no database had been asked for.
    PoolScope scope;
    return OptionWritten(OptionName(option::kDatabase));
  }
  target.host = OptionText(option::kHost);
  {
    // HOST written with nothing usable (a socket folder unquoted) still asks for a server, never
    // for a SQLite file of the database's name.
    PoolScope scope;
    server = !target.host.empty() || OptionWritten(OptionName(option::kHost));
  }
  if (!server) {
    target.database = DatabaseFile(target.database);
    return true;
  }
  target.user = OptionText(option::kUser);
  target.password = OptionText(option::kPassword);
  return true;
}

ResultCode DataConnectionOpen(const SqlTarget& target, bool server, std::unique_ptr<SqlConnection>& connection) {
  if (target.database.empty()) {
    return SqlNoteDetail(rc::kBadCommandLine, ErrorModule::SqlConnect,
                         "DATABASE has no value: a name holding \"/\", \":\", \"&\" or a blank is written in quotes, "
                         "as DATABASE='/data/ventas.db'");
  }
  if (server && target.host.empty()) {
    return SqlNoteDetail(rc::kBadCommandLine, ErrorModule::SqlConnect,
                         "HOST has no value: a name holding \"/\", \":\", \"&\" or a blank is written in quotes, "
                         "as HOST='/srv/pgsocket'");
  }
  SqlError error;
  ResultCode failed = 0;
  if (!server) {
    failed = SqliteOpen(target, connection, error);
  } else if (!gServerBackend) {
    // HOST names a server, and this program carries no backend that reaches one.
    return SqlNoteDetail(sqlcode::kNoServerBackend, ErrorModule::SqlConnect, "no PostgreSQL backend in this program (HOST=" + target.host + ")");
  } else {
    failed = gServerBackend(target, connection, error);
  }
  if (!failed) return 0;
  return SqlNoteDetail(failed, ErrorModule::SqlConnect, error.detail);
}

ResultCode DataEngineStart() {
  SqlTarget target;
  bool server = false;
  if (!DataTargetFromOptions(target, server)) return 0;
  std::unique_ptr<SqlConnection> connection;
  ResultCode failed = DataConnectionOpen(target, server, connection);
  WipeSecret(target.password);  // not needed past the open
  if (failed) return failed;
  std::unique_ptr<SqlDataEngine> engine;
  if ((failed = SqlDataEngine::Open(std::move(connection), engine))) return failed;
  DataEngineStop();
  gEngine = std::move(engine);
  DataFilesInstall(gEngine.get());
  return 0;
}

void DataEngineStop() {
  if (!gEngine) return;
  DataFilesInstall(nullptr);
  gEngine.reset();
}

SqlDataEngine* DataEngineRunning() { return gEngine.get(); }

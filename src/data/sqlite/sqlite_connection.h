// sqlite_connection.h - the SQLite backend of the SQL connection interface.
#pragma once

#include "data/sql_connection.h"

// Opens (creating when missing) the database file target.database (a native path), in WAL mode
// with full sync and a busy wait, so every change is on disk when its answer is given.
[[nodiscard]] ResultCode SqliteOpen(const SqlTarget& target, std::unique_ptr<SqlConnection>& connection, SqlError& error);

// How long a statement waits for another connection's lock before answering Locked.
inline constexpr int kSqliteBusyWaitMs = 5000;

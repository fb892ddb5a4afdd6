// pg_connection.h - the PostgreSQL backend of the data-file engine (SqlConnection over libpq).
#pragma once

#include <memory>

#include "files/sql_connection.h"

// Opens a session on target.host (a server name or address, or the folder of its Unix socket) as
// target.user with target.password, database target.database. 0, or 138 with `error` filled when
// the server cannot be reached or refuses the login; the detail never holds the password.
[[nodiscard]] ResultCode PgOpen(const SqlTarget& target, std::unique_ptr<SqlConnection>& connection, SqlError& error);

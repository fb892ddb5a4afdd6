// pg_connection.h - the PostgreSQL backend of the data-file engine (SqlConnection over libpq).
#pragma once

#include <memory>

#include "data/sql_connection.h"

// Opens a session on target.host (a server name or address, or the folder of its Unix socket) as
// target.user with target.password, database target.database. Without a password the login is
// completed first (PgLoginComplete: kept answers, else the installed form). 0; 122 when the user
// cancelled the form; or 138 when the server cannot be reached or refuses the login; `error` filled,
// its detail never holding the password.
[[nodiscard]] ResultCode PgOpen(const SqlTarget& target, std::unique_ptr<SqlConnection>& connection, SqlError& error);

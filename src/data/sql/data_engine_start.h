// data_engine_start.h - the data-file engine chosen at start-up from the command-line options.
//
// No DATABASE option: the built-in engine without data files stays (every operation answers 148).
// DATABASE without HOST: SQLite, the value a database file (a relative name is taken in the
// application's data folder), created on first use. HOST given: the server backend a program
// installed with SqlServerBackendInstall (PostgreSQL), with DATABASE, USER and PASSW; without one,
// 148 naming the missing backend.
#pragma once

#include <memory>

#include "data/sql_connection.h"

class SqlDataEngine;

// Where the options point. False when there is no DATABASE option. A DATABASE written with an
// empty value gives a target with no database, which DataConnectionOpen refuses with 158 (the
// built-in engine must not stand in for a database that was asked for). The password is read from
// the command line into `target` only.
[[nodiscard]] bool DataTargetFromOptions(SqlTarget& target, bool& server);

// Opens a connection to the target: SQLite for a file, the server backend for a HOST. 0, or the
// failure noted (never with the password in its detail).
[[nodiscard]] ResultCode DataConnectionOpen(const SqlTarget& target, bool server, std::unique_ptr<SqlConnection>& connection);

// Chooses and installs the engine as above. 0, or the failure noted (the built-in engine stays).
[[nodiscard]] ResultCode DataEngineStart();
// Uninstalls the engine started by DataEngineStart and closes its connection.
void DataEngineStop();
// The engine DataEngineStart installed; null when none.
SqlDataEngine* DataEngineRunning();

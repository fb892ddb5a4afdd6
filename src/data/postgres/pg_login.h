// pg_login.h - the settings of a server connection whose password was not given: asked for by the
// program's own form, and kept for the rest of the session (never on disk) when the user says so.
#pragma once

#include <string>

#include "data/sql_connection.h"

// What the connection form shows and answers: the credentials (texts in UTF-8, as SqlTarget holds
// them), and whether to keep them.
struct PgLogin : SqlCredentials {
  bool remember = false;  // keep these answers for the rest of the session
};

// Asks for the connection's settings, the fields filled with what is known; 0 when accepted,
// 122 when the user cancelled, or the form's failure.
using PgLoginAsk = ResultCode (*)(PgLogin& login);

// Installs the way to ask (the designer's connection form); null: never ask. Returns the one before.
PgLoginAsk PgLoginAskInstall(PgLoginAsk ask);

// Gives a target without a password the one to connect with: answers kept for the same server,
// database and user earlier in the session, else the installed form's answers (which may change the
// server, database and user too). A target with a password, or without a way to ask, stays as it is.
// `kept` tells whether the answers came from the session's memory. 0, or 122 when the user cancelled.
[[nodiscard]] ResultCode PgLoginComplete(SqlTarget& target, bool& kept);

// Forgets the answers kept for the target's server, database and user (after they were refused).
void PgLoginForget(const SqlTarget& asked);
// Forgets every answer kept in the session.
void PgLoginForgetAll();

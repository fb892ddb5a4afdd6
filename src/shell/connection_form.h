// connection_form.h - the designer's connection form: a server connection's settings asked with
// message 0091 when the options give no password, the password typed unseen.
#pragma once

#include "data/postgres/pg_login.h"

// Shows the form ("Acceso a Datos") with the login's server, database and user filled in and the
// password empty; on acceptance the login holds the answers, and `remember` the answer to
// "Recordar (S/N)". The form's remembered answers are not kept (they would hold the password).
// 0, 122 when cancelled, or the form's failure.
[[nodiscard]] ResultCode ConnectionFormAsk(PgLogin& login);

// pg_login.cpp - asking for a missing password and keeping the answers for the session only.
#include "data/postgres/pg_login.h"

#include <list>

#include "kernel/result_codes.h"

namespace {

// The answers given when the program asked for one server, database and user (`asked`, no password).
struct Kept {
  SqlCredentials asked;
  SqlCredentials answer;
};

PgLoginAsk gAsk = nullptr;
std::list<Kept> gKept;  // process memory only; nothing of it is ever written anywhere

}  // namespace

PgLoginAsk PgLoginAskInstall(PgLoginAsk ask) {
  const PgLoginAsk before = gAsk;
  gAsk = ask;
  return before;
}

ResultCode PgLoginComplete(SqlTarget& target, bool& kept) {
  kept = false;
  if (!target.password.empty()) return rc::kOk;
  for (const Kept& entry : gKept) {
    if (!entry.asked.SameAccount(target)) continue;
    static_cast<SqlCredentials&>(target) = entry.answer;
    kept = true;
    return rc::kOk;
  }
  if (!gAsk) return rc::kOk;
  PgLogin login;
  static_cast<SqlCredentials&>(login) = target;
  if (const ResultCode code = gAsk(login)) return code;
  if (login.remember) {
    PgLoginForget(target);
    Kept entry;
    entry.asked = target;
    entry.answer = login;
    gKept.push_back(std::move(entry));
  }
  static_cast<SqlCredentials&>(target) = login;
  return rc::kOk;
}

void PgLoginForget(const SqlTarget& asked) {
  gKept.remove_if([&asked](const Kept& entry) { return entry.asked.SameAccount(asked); });
}

void PgLoginForgetAll() { gKept.clear(); }

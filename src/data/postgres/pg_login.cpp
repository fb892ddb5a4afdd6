// pg_login.cpp - asking for a missing password and keeping the answers for the session only.
#include "data/postgres/pg_login.h"

#include <string.h>

#include <list>

#include "kernel/result_codes.h"

namespace {

// Answers kept for one server, database and user as the program asked for them.
struct Kept {
  std::string host;
  std::string database;
  std::string user;
  PgLogin answer;
};

PgLoginAsk gAsk = nullptr;
std::list<Kept> gKept;  // process memory only; nothing of it is ever written anywhere

bool SameAsked(const Kept& kept, const SqlTarget& target) {
  return kept.host == target.host && kept.database == target.database && kept.user == target.user;
}

}  // namespace

PgLogin::~PgLogin() { WipeSecret(password); }

PgLoginAsk PgLoginAskInstall(PgLoginAsk ask) {
  const PgLoginAsk before = gAsk;
  gAsk = ask;
  return before;
}

ResultCode PgLoginComplete(SqlTarget& target, bool& kept) {
  kept = false;
  if (!target.password.empty()) return rc::kOk;
  for (const Kept& entry : gKept) {
    if (!SameAsked(entry, target)) continue;
    target.host = entry.answer.host;
    target.database = entry.answer.database;
    target.user = entry.answer.user;
    target.password = entry.answer.password;
    kept = true;
    return rc::kOk;
  }
  if (!gAsk) return rc::kOk;
  PgLogin login;
  login.host = target.host;
  login.database = target.database;
  login.user = target.user;
  if (const ResultCode code = gAsk(login)) return code;
  if (login.remember) {
    PgLoginForget(target);
    gKept.push_back(Kept{target.host, target.database, target.user, login});
  }
  target.host = login.host;
  target.database = login.database;
  target.user = login.user;
  target.password = login.password;
  return rc::kOk;
}

void PgLoginForget(const SqlTarget& asked) {
  gKept.remove_if([&asked](const Kept& entry) { return SameAsked(entry, asked); });
}

void PgLoginForgetAll() { gKept.clear(); }

void WipeSecret(std::string& secret) {
  if (!secret.empty()) explicit_bzero(secret.data(), secret.size());
  secret.clear();
}

// pg_session.cpp - opening a libpq session, running bound statements and sorting their failures.
#include "data/postgres/pg_session.h"

#include <poll.h>
#include <string.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>

#include <cstdlib>
#include <vector>


namespace {

// SQLSTATE codes and classes the engine answers with codes of their own.
constexpr std::string_view kUniqueViolation = "23505";
constexpr std::string_view kLockNotAvailable = "55P03";
constexpr std::string_view kDeadlock = "40P01";
constexpr std::string_view kSerializationFailure = "40001";
constexpr std::string_view kConnectionClass = "08";
constexpr std::string_view kOperatorIntervention = "57P";  // administrator ended the session, shutdown
constexpr std::string_view kStatementTimeout = "57014";  // the answer wait ran out on the server

constexpr int kConnectTimeoutSeconds = 10;
constexpr int kAnswerGraceMs = 2000;  // past the statement timeout, before a silent server counts as lost
constexpr int kTextFormat = 0;  // values and results as texts

// The library's messages end with a line feed; the detail wants the text alone.
std::string Trimmed(const char* text) {
  std::string message = text ? text : "";
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  return message;
}

SqlFailure FaultOfState(std::string_view state, bool connectionBad) {
  if (connectionBad || state.starts_with(kConnectionClass) || state.starts_with(kOperatorIntervention) || state == kStatementTimeout) {
    return SqlFailure::LostConnection;
  }
  if (state == kUniqueViolation) return SqlFailure::DuplicateKey;
  if (state == kLockNotAvailable || state == kDeadlock) return SqlFailure::Locked;
  if (state == kSerializationFailure) return SqlFailure::ChangedByAnother;
  return SqlFailure::Other;
}

}  // namespace

long PgRows::Changed() const {
  if (!result_) return 0;
  const char* count = Pq().PQcmdTuples(result_.get());
  return count && *count ? std::strtol(count, nullptr, 10) : 0;
}

SqlFailure PgSession::Fail(SqlFailure fault, std::string message, std::string state) {
  message_ = std::move(message);
  state_ = std::move(state);
  return fault;
}

SqlFailure PgSession::Open(const SqlCredentials& settings, int lockWaitMs, int answerWaitMs) {
  Close();
  answerWaitMs_ = answerWaitMs;
  const std::string timeout = std::to_string(kConnectTimeoutSeconds);
  const std::string options = "-c lock_timeout=" + std::to_string(lockWaitMs) + " -c statement_timeout=" + std::to_string(answerWaitMs);
  // Keywords and values side by side, so that no value is ever parsed as connection text.
  const char* keywords[] = {"host", "dbname", "user", "password", "client_encoding",
                            "connect_timeout", "options", "application_name", nullptr};
  std::string problem;
  if (!PqLoad(problem)) return Fail(SqlFailure::ConnectFailed, problem);
  const char* values[] = {settings.host.c_str(), settings.database.c_str(), settings.user.c_str(),
                          settings.password.c_str(), "UTF8", timeout.c_str(), options.c_str(), "kestrion",
                          nullptr};
  connection_.reset(Pq().PQconnectdbParams(keywords, values, 0));
  if (!connection_) return Fail(SqlFailure::ConnectFailed, "out of memory");
  if (Pq().PQstatus(connection_.get()) != CONNECTION_OK) {
    const SqlFailure fault = Fail(SqlFailure::ConnectFailed, Trimmed(Pq().PQerrorMessage(connection_.get())));
    Close();
    return fault;
  }
  // The server's notices ("index ... does not exist, skipping") are not failures, and the library
  // would print them on standard error; the program has no use for them.
  Pq().PQsetNoticeProcessor(connection_.get(), [](void*, const char*) {}, nullptr);
  return SqlFailure::None;
}

void PgSession::Close() { connection_.reset(); }

bool PgSession::IsOpen() const { return connection_ && Pq().PQstatus(connection_.get()) == CONNECTION_OK; }

int PgSession::ServerProcess() const { return connection_ ? Pq().PQbackendPID(connection_.get()) : 0; }

bool PgSession::InTransaction() const {
  return connection_ && Pq().PQtransactionStatus(connection_.get()) != PQTRANS_IDLE &&
         Pq().PQtransactionStatus(connection_.get()) != PQTRANS_UNKNOWN;
}

SqlFailure PgSession::Run(std::string_view sql, std::initializer_list<std::optional<std::string_view>> params,
                       PgRows* rows) {
  PgParams values;
  values.reserve(params.size());
  for (const std::optional<std::string_view>& param : params) {
    values.push_back(param ? std::optional<std::string>(*param) : std::nullopt);
  }
  return Run(sql, values, rows);
}

SqlFailure PgSession::Run(std::string_view sql, const PgParams& params, PgRows* rows) {
  std::vector<const char*> values;
  if (const SqlFailure fault = Sendable(sql, params, values); fault != SqlFailure::None) return fault;
  const std::string statement(sql);
  return Answer(Await(Pq().PQsendQueryParams(connection_.get(), statement.c_str(), static_cast<int>(values.size()), nullptr,
                                             values.data(), nullptr, nullptr, kTextFormat)),
                rows);
}

SqlFailure PgSession::RunScript(std::string_view sql) {
  std::vector<const char*> none;
  if (const SqlFailure fault = Sendable(sql, {}, none); fault != SqlFailure::None) return fault;
  const std::string statements(sql);
  return Answer(Await(Pq().PQsendQuery(connection_.get(), statements.c_str())), nullptr);
}

SqlFailure PgSession::Prepare(std::string_view sql, std::string& name) {
  std::vector<const char*> none;
  if (const SqlFailure fault = Sendable(sql, {}, none); fault != SqlFailure::None) return fault;
  name = "k" + std::to_string(++prepared_);
  const std::string statement(sql);
  return Answer(Await(Pq().PQsendPrepare(connection_.get(), name.c_str(), statement.c_str(), 0, nullptr)), nullptr);
}

SqlFailure PgSession::RunPrepared(const std::string& name, const PgParams& params, PgRows* rows) {
  std::vector<const char*> values;
  if (const SqlFailure fault = Sendable({}, params, values); fault != SqlFailure::None) return fault;
  return Answer(Await(Pq().PQsendQueryPrepared(connection_.get(), name.c_str(), static_cast<int>(values.size()), values.data(),
                                               nullptr, nullptr, kTextFormat)),
                rows);
}

SqlFailure PgSession::Sendable(std::string_view sql, const PgParams& params, std::vector<const char*>& values) {
  if (!connection_) return Fail(SqlFailure::LostConnection, "no session");
  // The library reads statements and values up to their first NUL: one inside would cut them short
  // unseen, and run a statement other than the one asked for.
  if (sql.find('\0') != std::string_view::npos) return Fail(SqlFailure::BadText, "a statement holds a NUL byte");
  values.clear();
  values.reserve(params.size());
  for (const std::optional<std::string>& param : params) {
    if (param && param->find('\0') != std::string::npos) return Fail(SqlFailure::BadText, "a value holds a NUL byte");
    values.push_back(param ? param->c_str() : nullptr);
  }
  return SqlFailure::None;
}

void PgSession::Forget(const std::string& name) {
  if (!IsOpen() || name.empty()) return;
  // DEALLOCATE takes no parameters; the name is ours ("k" and digits), never outside text.
  Pq().PQclear(Pq().PQexec(connection_.get(), ("DEALLOCATE " + name).c_str()));
}

PGresult* PgSession::Await(bool sent) {
  timedOut_ = false;
  if (!sent) return nullptr;
  PGconn* connection = connection_.get();
  // The server's own statement timeout comes first; this wait is for a server that cannot answer.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(answerWaitMs_ + kAnswerGraceMs);
  PGresult* last = nullptr;
  for (;;) {
    while (Pq().PQisBusy(connection)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      pollfd wait{Pq().PQsocket(connection), POLLIN, 0};
      const int ready = left > 0 ? ::poll(&wait, 1, static_cast<int>(std::min<long long>(left, INT32_MAX))) : 0;
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) {
        // No answer in time: the session cannot be trusted any more. Closing it makes the server
        // undo whatever the statement began once it runs again.
        Pq().PQclear(last);
        connection_.reset();
        timedOut_ = true;
        return nullptr;
      }
      if (!Pq().PQconsumeInput(connection)) break;
    }
    PGresult* next = Pq().PQgetResult(connection);
    if (!next) return last;
    Pq().PQclear(last);
    last = next;
  }
}

SqlFailure PgSession::Answer(PGresult* raw, PgRows* rows) {
  if (timedOut_) {
    timedOut_ = false;
    return Fail(SqlFailure::LostConnection, "no answer from the server within " + std::to_string(answerWaitMs_ + kAnswerGraceMs) + " ms: the session was closed");
  }
  PgRows answer(raw);
  const ExecStatusType status = raw ? Pq().PQresultStatus(raw) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
    if (rows) *rows = std::move(answer);
    return SqlFailure::None;
  }
  const char* state = raw ? Pq().PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
  const std::string stateText = state ? state : "";
  const bool connectionBad = Pq().PQstatus(connection_.get()) != CONNECTION_OK;
  const char* text = raw ? Pq().PQresultErrorMessage(raw) : nullptr;
  return Fail(FaultOfState(stateText, connectionBad),
              Trimmed(text && *text ? text : Pq().PQerrorMessage(connection_.get())), stateText);
}

SqlFailure PgSession::QuoteName(std::string_view name, std::string& quoted) {
  quoted.clear();
  if (name.empty() || name.find('\0') != std::string_view::npos) {
    return Fail(SqlFailure::BadName, "not a name: \"" + std::string(name.substr(0, name.find('\0'))) + "\"");
  }
  quoted = SqlQuoteIdentifier(name);
  return SqlFailure::None;
}

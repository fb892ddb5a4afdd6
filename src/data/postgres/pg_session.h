// pg_session.h - one connection to a PostgreSQL server through libpq, and what its statements answer.
//
// Statements always travel with their values as bound parameters ($1, $2, ...) and names are quoted
// with the backend interface's one rule (QuoteName checks and quotes them as SqlQuoteIdentifier
// does), so no outside text is ever pasted into SQL. Every failure is sorted into the backend
// interface's SqlFailure classes, so that callers answer one code per condition, with the server's
// or the library's message kept for the error detail: the password is never put into a message.
// libpq is loaded when the first session opens (pq_library.h); a machine without it fails that open
// with ConnectFailed and the loader's message.
#pragma once

#include "data/postgres/pq_library.h"
#include "data/sql_connection.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Values bound to $1, $2, ... in order; an empty optional is NULL.
using PgParams = std::vector<std::optional<std::string>>;

// The rows a statement answered (owns the library's result).
class PgRows {
 public:
  PgRows() = default;
  explicit PgRows(PGresult* result) : result_(result) {}
  [[nodiscard]] int Count() const { return result_ ? Pq().PQntuples(result_.get()) : 0; }
  [[nodiscard]] int Columns() const { return result_ ? Pq().PQnfields(result_.get()) : 0; }
  [[nodiscard]] bool IsNull(int row, int column) const { return Pq().PQgetisnull(result_.get(), row, column) != 0; }
  [[nodiscard]] std::string_view Value(int row, int column) const {
    return {Pq().PQgetvalue(result_.get(), row, column),
            static_cast<size_t>(Pq().PQgetlength(result_.get(), row, column))};
  }
  // Rows changed by an INSERT, UPDATE or DELETE.
  [[nodiscard]] long Changed() const;

 private:
  friend class PgSession;
  struct Clear {
    void operator()(PGresult* result) const { Pq().PQclear(result); }
  };
  std::unique_ptr<PGresult, Clear> result_;
};

class PgSession {
 public:
  PgSession() = default;
  ~PgSession() { Close(); }
  PgSession(const PgSession&) = delete;
  PgSession& operator=(const PgSession&) = delete;

  // Opens the session: texts exchanged in UTF-8, waits for a lock at most `lockWaitMs`, and for
  // any answer at most `answerWaitMs` (the server ends a statement running longer; a server that
  // stops answering altogether loses the session, so nothing is left half done).
  // The password goes to the library as a parameter of its own, never inside a connection text.
  [[nodiscard]] SqlFailure Open(const SqlCredentials& credentials, int lockWaitMs = kDefaultLockWaitMs, int answerWaitMs = kDefaultAnswerWaitMs);
  void Close();
  [[nodiscard]] bool IsOpen() const;

  // Runs one statement with its parameters bound in order ($1, $2, ...); a null optional is NULL.
  [[nodiscard]] SqlFailure Run(std::string_view sql, std::initializer_list<std::optional<std::string_view>> params,
                            PgRows* rows = nullptr);
  [[nodiscard]] SqlFailure Run(std::string_view sql, PgRows* rows = nullptr) { return Run(sql, {}, rows); }
  [[nodiscard]] SqlFailure Run(std::string_view sql, const PgParams& params, PgRows* rows);
  // Runs statements without parameters, several separated by ";" (schema changes).
  [[nodiscard]] SqlFailure RunScript(std::string_view sql);
  // Prepares a statement on the server under a new name (the parameters' types inferred there),
  // and runs it with its parameters; Forget drops it.
  [[nodiscard]] SqlFailure Prepare(std::string_view sql, std::string& name);
  [[nodiscard]] SqlFailure RunPrepared(const std::string& name, const PgParams& params, PgRows* rows);
  void Forget(const std::string& name);
  // Whether a transaction is open (also one a failed statement spoiled).
  [[nodiscard]] bool InTransaction() const;
  // `name` as a quoted identifier for a statement; BadName for an empty name or one holding a NUL.
  [[nodiscard]] SqlFailure QuoteName(std::string_view name, std::string& quoted);

  // The server process serving this session (for ending it from another session).
  [[nodiscard]] int ServerProcess() const;
  // The text of the last failure: the server's or the library's message (neither holds the password).
  [[nodiscard]] const std::string& Message() const { return message_; }
  // SQLSTATE of the last failure reported by the server; empty when there was none.
  [[nodiscard]] const std::string& State() const { return state_; }

  static constexpr int kDefaultLockWaitMs = 5000;
  static constexpr int kDefaultAnswerWaitMs = SqlTarget::kDefaultAnswerWaitMs;

 private:
  SqlFailure Fail(SqlFailure fault, std::string message, std::string state = {});
  // Checks that a statement and its values can travel whole; `values` points into `params`.
  SqlFailure Sendable(std::string_view sql, const PgParams& params, std::vector<const char*>& values);
  // Sorts what the server answered; rows kept when it succeeded.
  SqlFailure Answer(PGresult* result, PgRows* rows);
  // Waits for the answer of what was just sent (`sent`: the send call succeeded), at most the
  // answer wait; past it the session is closed and lost. The last result, or null.
  PGresult* Await(bool sent);

  struct Finish {
    void operator()(PGconn* connection) const { Pq().PQfinish(connection); }
  };
  std::unique_ptr<PGconn, Finish> connection_;
  std::string message_;
  std::string state_;
  unsigned prepared_ = 0;  // statements named so far
  int answerWaitMs_ = kDefaultAnswerWaitMs;
  bool timedOut_ = false;  // the last wait ran out
};

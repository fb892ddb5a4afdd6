// sqlite_connection.cpp - SqlConnection and SqlStatement over the sqlite3 C API.
#include "data/sqlite/sqlite_connection.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "kernel/result_codes.h"

namespace {

// The class of an SQLite failure, from its extended code.
SqlFailure FailureOf(int code) {
  switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: return SqlFailure::DuplicateKey;
    default: break;
  }
  switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return SqlFailure::Locked;
    // A disk's failure is the database's, not the network's: its own words say which.
    case SQLITE_IOERR: return SqlFailure::Other;
    default: return SqlFailure::Other;
  }
}

class SqliteConnection;

class SqliteStatement final : public SqlStatement {
 public:
  SqliteStatement(SqliteConnection& connection, sqlite3_stmt* statement) : connection_(connection), statement_(statement) {}
  ~SqliteStatement() override { sqlite3_finalize(statement_); }
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  ResultCode BindText(int index, std::string_view text) override {
    return Bound(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
  }
  ResultCode BindInteger(int index, int64_t value) override { return Bound(sqlite3_bind_int64(statement_, index, value)); }
  ResultCode BindNull(int index) override { return Bound(sqlite3_bind_null(statement_, index)); }
  SqlStep Step() override;
  int ColumnCount() override { return sqlite3_column_count(statement_); }
  bool ColumnIsNull(int column) override { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
  std::string_view ColumnText(int column) override {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (!text) return {};
    return std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
  }
  int64_t ColumnInteger(int column) override { return sqlite3_column_int64(statement_, column); }
  bool ColumnIsInteger(int column) override { return sqlite3_column_type(statement_, column) == SQLITE_INTEGER; }
  void Reset() override { (void)sqlite3_reset(statement_); }

 private:
  // A bind's answer: 0, or its failure recorded (an index out of range, a text too big).
  ResultCode Bound(int code);

  SqliteConnection& connection_;
  sqlite3_stmt* statement_;
};

class SqliteConnection final : public SqlConnection {
 public:
  explicit SqliteConnection(sqlite3* db) : db_(db) {}
  ~SqliteConnection() override { sqlite3_close_v2(db_); }
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  std::string_view BackendName() const override { return "SQLite"; }

  ResultCode Prepare(std::string_view sql, std::unique_ptr<SqlStatement>& statement) override {
    sqlite3_stmt* prepared = nullptr;
    const int code = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &prepared, nullptr);
    if (code != SQLITE_OK) return Fail(code);
    statement = std::make_unique<SqliteStatement>(*this, prepared);
    return Succeed();
  }
  ResultCode Execute(std::string_view sql) override {
    const std::string text(sql);
    const int code = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr);
    return code == SQLITE_OK ? Succeed() : Fail(code);
  }
  ResultCode Begin() override { return Execute("BEGIN IMMEDIATE"); }
  ResultCode Commit() override { return Execute("COMMIT"); }
  ResultCode Rollback() override {
    // A failed statement may already have ended the transaction; then there is nothing to undo.
    if (sqlite3_get_autocommit(db_)) return Succeed();
    return Execute("ROLLBACK");
  }
  ResultCode TableColumns(std::string_view table, std::vector<std::string>& columns) override {
    return ColumnNames("SELECT name FROM pragma_table_info(?1) ORDER BY cid", table, columns);
  }
  bool Alive() override { return true; }
  ResultCode InexactNumberColumns(std::string_view table, std::vector<std::string>& columns) override {
    return ColumnNames("SELECT name FROM pragma_table_info(?1) WHERE upper(type) = 'NUMERIC' ORDER BY cid", table, columns);
  }

  std::string Placeholder(int index) const override { return "?" + std::to_string(index); }
  std::string ColumnType(SqlColumnKind kind) const override {
    switch (kind) {
      // No affinity: a scaled integer stays an integer, and a decimal text too long for one stays
      // the text (NUMERIC would turn it into a 15-digit floating point number).
      case SqlColumnKind::Number: return "";
      case SqlColumnKind::Integer: return "INTEGER";
      case SqlColumnKind::Text: break;
    }
    return "TEXT";
  }
  std::string RowIdColumnType() const override { return "INTEGER PRIMARY KEY"; }
  SqlNumberForm NumberForm() const override { return SqlNumberForm::ScaledInteger; }
  std::string_view NullSafeEqual() const override { return "IS"; }
  const SqlError& LastError() const override { return error_; }

  // The names a query over a table's columns (the table its parameter 1) gives.
  ResultCode ColumnNames(std::string_view sql, std::string_view table, std::vector<std::string>& columns) {
    columns.clear();
    std::unique_ptr<SqlStatement> statement;
    if (ResultCode failed = Prepare(sql, statement)) return failed;
    if (ResultCode failed = statement->BindText(1, table)) return failed;
    SqlStep step;
    while ((step = statement->Step()) == SqlStep::Row) columns.emplace_back(statement->ColumnText(0));
    return step == SqlStep::Done ? Succeed() : SqlFailureCode(error_.failure);
  }

  // Records the failure of an API call and answers its code.
  ResultCode Fail(int code) {
    error_.failure = FailureOf(sqlite3_extended_errcode(db_) ? sqlite3_extended_errcode(db_) : code);
    error_.detail = std::string("SQLite: ") + sqlite3_errmsg(db_);
    return SqlFailureCode(error_.failure);
  }
  ResultCode Succeed() {
    error_ = SqlError{};
    return 0;
  }

 private:
  sqlite3* db_;
  SqlError error_;
};

ResultCode SqliteStatement::Bound(int code) { return code == SQLITE_OK ? 0 : connection_.Fail(code); }

SqlStep SqliteStatement::Step() {
  const int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return SqlStep::Row;
  if (code == SQLITE_DONE) {
    (void)connection_.Succeed();
    return SqlStep::Done;
  }
  (void)connection_.Fail(code);
  (void)sqlite3_reset(statement_);
  return SqlStep::Failed;
}

// The settings every connection runs with: durable on each answer, waiting on another's lock.
constexpr const char* kConnectionSettings = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;";
// A read-only connection leaves the journal as it is.
constexpr const char* kReadSettings = "PRAGMA foreign_keys=ON;";

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// A path as a URI's path: "%", "?" and "#" escaped.
std::string UriPath(const std::string& path) {
  std::string uri;
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri;
}

}  // namespace

ResultCode SqliteOpen(const SqlTarget& target, std::unique_ptr<SqlConnection>& connection, SqlError& error) {
  sqlite3* db = nullptr;
  int flags = SQLITE_OPEN_NOMUTEX | (target.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  std::string name = target.database;
  if (target.readOnly && ::access(FolderOf(name).c_str(), W_OK) != 0) {
    // Nobody can write a WAL database in a folder where its log cannot be made, so the file is
    // read as it stands, without the shared-memory file it cannot have.
    name = "file:" + UriPath(name) + "?immutable=1";
    flags |= SQLITE_OPEN_URI;
  }
  const int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (code != SQLITE_OK) {
    error.failure = SqlFailure::Other;
    error.detail = std::string("SQLite: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)) + " (" + target.database + ")";
    sqlite3_close_v2(db);
    return rc::kOpenError;
  }
  (void)sqlite3_extended_result_codes(db, 1);
  (void)sqlite3_busy_timeout(db, kSqliteBusyWaitMs);
  auto opened = std::make_unique<SqliteConnection>(db);
  if (ResultCode failed = opened->Execute(target.readOnly ? kReadSettings : kConnectionSettings)) {
    error = opened->LastError();
    error.detail += " (" + target.database + ")";
    return failed;
  }
  connection = std::move(opened);
  error = SqlError{};
  return 0;
}

// sql_connection.h - what the data-file engine asks of an SQL database (the backend interface).
//
// A backend (SQLite, PostgreSQL) implements SqlConnection and SqlStatement; the engine above it
// builds every statement from quoted identifiers and numbered placeholders, so no outside text
// ever becomes part of a statement. Texts cross this interface as UTF-8. Nothing here knows Qt.
//
// Every failing call answers a ResultCode and leaves the connection's LastError: the class of the
// failure and a detail for the user. A detail never holds a password or a connection string.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_files.h"
#include "data/secret.h"
#include "kernel/text_ref.h"

// Codes the engine answers for database conditions. The statuses below 128 are the data-file
// statuses a procedure can test (the items of message 0023); the others are errors.
namespace sqlcode {
inline constexpr ResultCode kNotFound = kDataNotFound;  // no record there; positioned after the key
inline constexpr ResultCode kDuplicateKey = 6;        // "Clave Repetida"
inline constexpr ResultCode kChangedByAnother = 7;    // the record changed since it was read
inline constexpr ResultCode kLostConnection = 139;    // the server or file went away mid-session
inline constexpr ResultCode kConnectFailed = 138;     // no connection opened (the open error)
inline constexpr ResultCode kSqlError = 162;          // any other failure of the database
inline constexpr ResultCode kLocked = 171;            // locked by another user past the wait
inline constexpr ResultCode kBadValue = 163;          // a name or value the database cannot take
}  // namespace sqlcode

// The class of a backend failure: one list for every backend and the sessions beneath them.
enum class SqlFailure : uint8_t {
  None,
  DuplicateKey,      // a unique index refused the row
  ChangedByAnother,  // a concurrent change (serialisation failure) refused the operation
  LostConnection,    // the connection is gone; the engine must reconnect before going on
  Locked,            // the database or row stayed locked by another connection
  ConnectFailed,     // no connection could be opened (server, database, user or password refused)
  BadName,           // a name that cannot be a table or column name (empty, or holding a NUL)
  BadText,           // a statement or value holding a NUL byte, which the database cannot take
  Other,             // any other refusal by the database
};

// The ResultCode of a failure class (sqlcode above). A failure whose class was never recorded
// (None) is still a failure: 162, never 0.
[[nodiscard]] constexpr ResultCode SqlFailureCode(SqlFailure failure) {
  switch (failure) {
    case SqlFailure::DuplicateKey: return sqlcode::kDuplicateKey;
    case SqlFailure::ChangedByAnother: return sqlcode::kChangedByAnother;
    case SqlFailure::LostConnection: return sqlcode::kLostConnection;
    case SqlFailure::Locked: return sqlcode::kLocked;
    case SqlFailure::ConnectFailed: return sqlcode::kConnectFailed;
    case SqlFailure::BadName:
    case SqlFailure::BadText: return sqlcode::kBadValue;
    case SqlFailure::None:
    case SqlFailure::Other: break;
  }
  return sqlcode::kSqlError;
}

struct SqlError {
  SqlFailure failure = SqlFailure::None;
  std::string detail;  // the backend's own message, for the user; never a password
};

// `name` in double quotes, each double quote in it doubled ("a""b"), so that any text is taken as a
// name: the one quoting of identifiers for every backend.
std::string SqlQuoteIdentifier(std::string_view name);

// The kinds of columns the engine makes; the backend names its types for them.
enum class SqlColumnKind : uint8_t {
  Text,     // compared byte by byte (binary collation)
  Number,   // decimal numbers, exact, sorted by value (see SqlNumberForm)
  Integer,  // 64-bit integers
};

// How a backend keeps decimal numbers exactly: as decimal texts in an exact decimal type, or (where
// the database's own decimal type is not exact) as integers scaled by the field's decimals, with
// the decimal text itself for a value no 64-bit integer holds.
enum class SqlNumberForm : uint8_t { Decimal, ScaledInteger };

// Outcome of SqlStatement::Step.
enum class SqlStep : uint8_t { Row, Done, Failed };

// One prepared statement. Parameters are numbered from 1, columns from 0.
class SqlStatement {
 public:
  virtual ~SqlStatement() = default;
  // Binding answers 0, or a code with the failure left as the connection's LastError.
  [[nodiscard]] virtual ResultCode BindText(int index, std::string_view text) = 0;
  [[nodiscard]] virtual ResultCode BindInteger(int index, int64_t value) = 0;
  [[nodiscard]] virtual ResultCode BindNull(int index) = 0;
  // Runs the statement (first call) or moves to its next row. Failed: the connection's LastError.
  [[nodiscard]] virtual SqlStep Step() = 0;
  // Columns of the current row; a text stays valid until the next Step or Reset.
  virtual int ColumnCount() = 0;
  virtual bool ColumnIsNull(int column) = 0;
  virtual std::string_view ColumnText(int column) = 0;
  virtual int64_t ColumnInteger(int column) = 0;
  // True when the column's value is held as an integer (a backend keeping scaled numbers).
  virtual bool ColumnIsInteger(int) { return false; }
  // Makes the statement ready to run again; the bound parameters stay.
  virtual void Reset() = 0;
};

// One open connection to one database.
class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  // "SQLite", "PostgreSQL": named in error details.
  virtual std::string_view BackendName() const = 0;

  // Prepares one statement; placeholders are written as Placeholder(n) gives them.
  [[nodiscard]] virtual ResultCode Prepare(std::string_view sql, std::unique_ptr<SqlStatement>& statement) = 0;
  // Runs statements without parameters or rows (schema changes).
  [[nodiscard]] virtual ResultCode Execute(std::string_view sql) = 0;
  // Transactions. Begin takes the write lock at once where the backend can (SQLite: IMMEDIATE).
  [[nodiscard]] virtual ResultCode Begin() = 0;
  [[nodiscard]] virtual ResultCode Commit() = 0;
  [[nodiscard]] virtual ResultCode Rollback() = 0;
  // The columns of a table in order; empty (and 0) when there is no such table.
  [[nodiscard]] virtual ResultCode TableColumns(std::string_view table, std::vector<std::string>& columns) = 0;
  // Is the connection still usable (false after a lost connection)?
  virtual bool Alive() = 0;

  // An identifier quoted so that any text is taken as a name (SqlQuoteIdentifier): every backend
  // quotes alike.
  std::string QuoteIdentifier(std::string_view name) const { return SqlQuoteIdentifier(name); }
  // Dialect.
  // The placeholder of parameter n (1-based): "?1" or "$1".
  virtual std::string Placeholder(int index) const = 0;
  // The column type of a kind, with what makes it sort right (collation).
  virtual std::string ColumnType(SqlColumnKind kind) const = 0;
  // The type of the engine's own row-number column: an integer key the database gives out.
  virtual std::string RowIdColumnType() const = 0;
  // How number columns keep their values.
  virtual SqlNumberForm NumberForm() const { return SqlNumberForm::Decimal; }
  // The columns of a table made in an earlier, inexact number form, which `data create` converts
  // (SQLite: declared NUMERIC). None for a backend whose numbers were always exact.
  [[nodiscard]] virtual ResultCode InexactNumberColumns(std::string_view, std::vector<std::string>& columns) {
    columns.clear();
    return 0;
  }
  // The equality that also holds between two NULLs ("IS", "IS NOT DISTINCT FROM").
  virtual std::string_view NullSafeEqual() const = 0;

  // The last failure (class and detail); None after a success. A call that failed without
  // recording a class still answered a code (SqlFailureCode(None) is 162).
  virtual const SqlError& LastError() const = 0;
};

// Where to connect: the command-line options HOST, DATABASE, USER and PASSW. The password lives
// only here and in the backend's own connection call; it is never put into a text for the user
// (no message is built from it, so none has to be searched for it), and it is overwritten when
// the credentials go away.
struct SqlCredentials {
  std::string host;      // a server name or address, or a folder holding the server's socket
  std::string database;  // SQLite: the path of the database file, resolved by the caller
  std::string user;
  std::string password;
  ~SqlCredentials() { WipeSecret(password); }
  // The same server, database and user (the password aside).
  [[nodiscard]] bool SameAccount(const SqlCredentials& other) const {
    return host == other.host && database == other.database && user == other.user;
  }
};

// A connection to open: its credentials and how to work on it.
struct SqlTarget : SqlCredentials {
  // Work that only reads (an export): SQLite opens the file read-only, so that it works in a
  // folder where the write-ahead log's files cannot be made.
  bool readOnly = false;
  // A server's longest wait for an answer to one statement (its statement timeout, and the wait
  // after which a server that stopped answering counts as lost).
  int answerWaitMs = kDefaultAnswerWaitMs;
  static constexpr int kDefaultAnswerWaitMs = 30000;
};

// Opens a backend's connection; answers 0 or a code with `error` filled (no password in it).
using SqlOpenFunction = ResultCode (*)(const SqlTarget& target, std::unique_ptr<SqlConnection>& connection,
                                       SqlError& error);

// The backend for targets with a HOST (PostgreSQL): a program that links one installs its open
// function at start-up; without one, a HOST target answers kNoServerBackend.
void SqlServerBackendInstall(SqlOpenFunction open);
SqlOpenFunction SqlServerBackend();
namespace sqlcode {
inline constexpr ResultCode kNoServerBackend = 148;  // HOST given, no server backend in this build
}  // namespace sqlcode

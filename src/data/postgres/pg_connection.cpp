// pg_connection.cpp - SqlConnection and SqlStatement over a libpq session: statements prepared on the
// server, values bound as texts, every failure sorted into the engine's failure classes.
#include "data/postgres/pg_connection.h"

#include <string.h>

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "data/postgres/pg_login.h"
#include "data/postgres/pg_session.h"
#include "kernel/result_codes.h"
#include "os/codepage.h"

namespace {

// Runs SQL for the engine over one PostgreSQL session. PgOpen completes the login, opens the
// session and hands it out as a PgConnection, whose Prepare creates PgStatement objects named on
// the server. A statement collects its parameters locally, sends them when Step runs it, and then
// walks the rows it holds. Session results pass through Answer, Fail or Succeed, which share one
// error record per connection, so LastError tells of the latest such call. Statements keep a
// reference to their connection and must be destroyed before it.
constexpr std::string_view kBackendName = "PostgreSQL";

// Having no default lets compilers that check enum switches warn when a new PgFault is not sorted
// here.
SqlFailure FailureOf(PgFault fault) {
  switch (fault) {
    case PgFault::kNone: return SqlFailure::None;
    case PgFault::kDuplicateKey: return SqlFailure::DuplicateKey;
    case PgFault::kChangedByAnother: return SqlFailure::ChangedByAnother;
    case PgFault::kConnectionLost: return SqlFailure::LostConnection;
    case PgFault::kLocked: return SqlFailure::Locked;
    case PgFault::kConnectFailed:
    case PgFault::kBadName:
    case PgFault::kBadText:
    case PgFault::kFailed: break;
  }
  return SqlFailure::Other;
}

class PgConnection;

class PgStatement final : public SqlStatement {
 public:
  PgStatement(PgConnection& connection, std::string name) : connection_(connection), name_(std::move(name)) {}
  ~PgStatement() override;
  // A copy would make two destructors forget the same server-side name.
  PgStatement(const PgStatement&) = delete;
  PgStatement& operator=(const PgStatement&) = delete;

  // Values are kept here and sent with the run, so a bind itself cannot fail.
  ResultCode BindText(int index, std::string_view text) override { return Kept(index, std::string(text)); }
  ResultCode BindInteger(int index, int64_t value) override { return Kept(index, std::to_string(value)); }
  ResultCode BindNull(int index) override { return Kept(index, std::nullopt); }
  SqlStep Step() override;
  int ColumnCount() override { return rows_.Columns(); }
  // Off a row, or for a column out of range, the answer is NULL instead of a read outside the
  // rows.
  bool ColumnIsNull(int column) override { return !OnRow(column) || rows_.IsNull(row_, column); }
  // The view borrows from rows_, so use it before Reset or another run replaces them.
  std::string_view ColumnText(int column) override { return OnRow(column) ? rows_.Value(row_, column) : std::string_view(); }
  int64_t ColumnInteger(int column) override;
  // The bound values stay in params_, so the next Step sends them again unless they are bound
  // anew.
  void Reset() override {
    rows_ = PgRows();
    row_ = kNotRun;
  }

 private:
  static constexpr int kNotRun = -1;
  // The parameter of index n (1-based); those skipped over stay NULL, as unbound parameters are.
  std::optional<std::string>& Slot(int index) {
    // Binding index 3 first gives at = 2 and grows the list to three slots, the first two still
    // NULL. An index below 1 lands in the first slot.
    const size_t at = index > 0 ? static_cast<size_t>(index - 1) : 0;
    if (params_.size() <= at) params_.resize(at + 1);
    return params_[at];
  }
  ResultCode Kept(int index, std::optional<std::string> value) {
    Slot(index) = std::move(value);
    return 0;
  }
  bool OnRow(int column) const { return row_ >= 0 && row_ < rows_.Count() && column >= 0 && column < rows_.Columns(); }

  PgConnection& connection_;
  std::string name_;
  PgParams params_;
  PgRows rows_;
  // Is kNotRun before a run and after a failed one, 0 to Count() - 1 on a row, and Count() once
  // the rows are used up.
  int row_ = kNotRun;
};

class PgConnection final : public SqlConnection {
 public:
  PgConnection() = default;
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  PgSession& session() { return session_; }
  std::string_view BackendName() const override { return kBackendName; }

  // The caller's statement is assigned only on success; after a failure it still holds what it
  // held before.
  ResultCode Prepare(std::string_view sql, std::unique_ptr<SqlStatement>& statement) override {
    std::string name;
    if (const PgFault fault = session_.Prepare(sql, name); fault != PgFault::kNone) return Fail(fault);
    statement = std::make_unique<PgStatement>(*this, std::move(name));
    return Succeed();
  }
  ResultCode Execute(std::string_view sql) override { return Answer(session_.RunScript(sql)); }
  ResultCode Begin() override { return Answer(session_.Run("BEGIN")); }
  ResultCode Commit() override { return Answer(session_.Run("COMMIT")); }
  ResultCode Rollback() override {
    // A lost session has undone everything itself; an ended transaction leaves nothing to undo.
    if (!session_.InTransaction()) return Succeed();
    return Answer(session_.Run("ROLLBACK"));
  }
  ResultCode TableColumns(std::string_view table, std::vector<std::string>& columns) override {
    // Cleared first, so a failure leaves no old names behind. A table the current schema lacks is
    // no failure: the answer is 0 with an empty list. The name is compared as a value, so its case
    // matters.
    columns.clear();
    PgRows rows;
    const PgFault fault = session_.Run(
        "SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema() "
        "AND table_name = $1 ORDER BY ordinal_position",
        {table}, &rows);
    if (fault != PgFault::kNone) return Fail(fault);
    for (int r = 0; r < rows.Count(); ++r) columns.emplace_back(rows.Value(r, 0));
    return Succeed();
  }
  bool Alive() override { return session_.IsOpen(); }

  // A quote inside the name is doubled, as SQL asks: a"b becomes "a""b".
  std::string QuoteIdentifier(std::string_view name) const override {
    std::string quoted = "\"";
    for (const char c : name) {
      quoted += c;
      if (c == '"') quoted += '"';
    }
    return quoted + '"';
  }
  std::string Placeholder(int index) const override { return "$" + std::to_string(index); }
  std::string ColumnType(SqlColumnKind kind) const override {
    switch (kind) {
      case SqlColumnKind::Number: return "numeric";
      case SqlColumnKind::Integer: return "bigint";
      case SqlColumnKind::Text: break;
    }
    // The "C" collation compares bytes, as the keys are meant to sort.
    return "text COLLATE \"C\"";
  }
  // BY DEFAULT numbers new rows but still accepts an id supplied by an INSERT.
  std::string RowIdColumnType() const override { return "bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"; }
  // Unlike "=", this holds when both sides are NULL.
  std::string_view NullSafeEqual() const override { return "IS NOT DISTINCT FROM"; }
  // Refers to the live record, which the next Prepare, Execute or Step overwrites; copy it to keep
  // it.
  const SqlError& LastError() const override { return error_; }

  ResultCode Answer(PgFault fault) { return fault == PgFault::kNone ? Succeed() : Fail(fault); }
  // Call it straight after the failing session call, because the detail is taken from the
  // session's current message.
  ResultCode Fail(PgFault fault) {
    error_.failure = FailureOf(fault);
    error_.detail = std::string(kBackendName) + ": " + session_.Message();
    return SqlFailureCode(error_.failure);
  }
  ResultCode Succeed() {
    error_ = SqlError{};
    return 0;
  }

 private:
  PgSession session_;
  SqlError error_;
};

// Defined down here because it needs PgConnection complete.
PgStatement::~PgStatement() { connection_.session().Forget(name_); }

SqlStep PgStatement::Step() {
  // With two rows, row_ goes 0, 1, then 2 with Done; a further Step finds row_ at Count() and
  // executes the statement again, so an INSERT stepped past Done inserts once more.
  if (row_ == kNotRun || row_ >= rows_.Count()) {
    // First step, or a step after the end: the statement runs (again) with its bound values.
    rows_ = PgRows();
    if (connection_.Answer(connection_.session().RunPrepared(name_, params_, &rows_))) {
      // Makes the next Step run the statement again instead of moving on through rows that never
      // came.
      row_ = kNotRun;
      return SqlStep::Failed;
    }
    row_ = 0;
  } else {
    ++row_;
  }
  if (row_ < rows_.Count()) return SqlStep::Row;
  row_ = rows_.Count();
  return SqlStep::Done;
}

int64_t PgStatement::ColumnInteger(int column) {
  const std::string_view text = ColumnText(column);
  // Stays 0 for NULL, for text that does not start as a number and for one beyond int64_t; "12.50"
  // gives 12, since parsing stops at the point.
  int64_t value = 0;
  (void)std::from_chars(text.data(), text.data() + text.size(), value);  // not a number: 0
  return value;
}

}  // namespace

ResultCode PgOpen(const SqlTarget& target, std::unique_ptr<SqlConnection>& connection, SqlError& error) {
  // Work goes on in a copy, so the caller's target keeps its original fields and PgLoginForget
  // gets the same target the caller passed.
  SqlTarget completed = target;
  bool kept = false;
  if (const ResultCode code = PgLoginComplete(completed, kept)) {
    error.failure = SqlFailure::Other;
    error.detail = std::string(kBackendName) + ": no connection to " + target.host + " (the login was not given)";
    return code;
  }
  // The runtime's texts are Windows-1252; the server is spoken to in UTF-8, names and password alike.
  const auto utf8 = [](const std::string& text) { return Utf16ToUtf8(WindowText(text)); };
  const PgSettings settings{utf8(completed.host), utf8(completed.database), utf8(completed.user), utf8(completed.password)};
  // Must follow the conversion into settings, which reads the password. A plain memset could be
  // dropped by the compiler, as the buffer is not read again.
  explicit_bzero(completed.password.data(), completed.password.size());
  auto opened = std::make_unique<PgConnection>();
  if (opened->session().Open(settings, PgSession::kDefaultLockWaitMs, target.answerWaitMs) != PgFault::kNone) {
    // Answers kept for the session that the server refuses are asked for again next time.
    if (kept) PgLoginForget(target);
    error.failure = SqlFailure::Other;
    // Copied out now, because the session and its message end with opened on return.
    error.detail = std::string(kBackendName) + ": " + opened->session().Message();
    return rc::kOpenError;
  }
  // Reached only with an open session; on the failure paths the caller's connection is left as it
  // was.
  connection = std::move(opened);
  error = SqlError{};
  return 0;
}

// pg_connection_test.cpp - the PostgreSQL backend of the data-file engine: statements, transactions,
// the dialect's types and quoting, and the code each failure answers.
#include "data/postgres/pg_connection.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>

#include <string>
#include <vector>

#include "data/postgres/pg_test_server.h"
#include "kernel/result_codes.h"

namespace {

// Runs the PostgreSQL connection against a live test server. The fixture gives each test its own
// database and opens db_ to it through PgOpen; tests then send SQL through Execute, or prepare a
// statement, bind values, step it and read columns. Further connections to the same database play
// the other user in tests of visibility, locks and lost sessions. Execute returns a failure's code
// directly, while a statement's Step answers only Failed and leaves the cause in the connection's
// LastError.
SqlTarget TestTarget() {
  SqlTarget target;
  // The cast assigns only the credentials part of the target; its other settings, such as the
  // answer wait, keep their defaults.
  static_cast<SqlCredentials&>(target) = TestServer();
  return target;
}

// A connection to a fresh database of its own (tests run side by side).
class PgConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(database_.made());
    // An ASSERT inside Connect returns from Connect alone, so this wrapper is what stops SetUp
    // when the connection fails.
    ASSERT_NO_FATAL_FAILURE(Connect(db_));
  }
  // One more connection to the test's database.
  void Connect(std::unique_ptr<SqlConnection>& connection) const {
    SqlTarget target = TestTarget();
    target.database = database_.name();
    SqlError error;
    ASSERT_EQ(PgOpen(target, connection, error), 0) << error.detail;
    ASSERT_TRUE(connection);
  }
  // A failure here marks the test as failed but returns only from this helper; the calling test
  // goes on to its next line.
  void Must(const std::string& sql) { ASSERT_EQ(db_->Execute(sql), 0) << sql << ": " << db_->LastError().detail; }
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The result may
  // therefore be null, and callers check it before stepping.
  std::unique_ptr<SqlStatement> Prepared(const std::string& sql) {
    std::unique_ptr<SqlStatement> statement;
    EXPECT_EQ(db_->Prepare(sql, statement), 0) << sql << ": " << db_->LastError().detail;
    return statement;
  }
  // The first column of every row of a query, joined by commas ("NULL" for a null).
  std::string Column(const std::string& sql) {
    // Failures come back as text in angle brackets, so the caller's comparison fails and shows the
    // reason. Rows holding 1, null and 3 give "1,NULL,3".
    std::unique_ptr<SqlStatement> statement = Prepared(sql);
    if (!statement) return "<not prepared>";
    std::string joined;
    SqlStep step;
    while ((step = statement->Step()) == SqlStep::Row) {
      joined += (joined.empty() ? "" : ",") +
                (statement->ColumnIsNull(0) ? std::string("NULL") : std::string(statement->ColumnText(0)));
    }
    return step == SqlStep::Done ? joined : "<failed: " + db_->LastError().detail + ">";
  }

  // Declared before db_ because members are destroyed in reverse order: the connection closes
  // before the database object goes away.
  PgTestDatabase database_{"kestrion_unit"};
  std::unique_ptr<SqlConnection> db_;
};

TEST_F(PgConnectionTest, StatementRunsAgainWithNewValuesAndReadsItsRows) {
  Must("DROP TABLE IF EXISTS stepped");
  Must("CREATE TABLE stepped (id " + db_->RowIdColumnType() + ", name " + db_->ColumnType(SqlColumnKind::Text) +
       ", amount " + db_->ColumnType(SqlColumnKind::Number) + ")");
  std::unique_ptr<SqlStatement> insert =
      Prepared("INSERT INTO stepped (name, amount) VALUES (" + db_->Placeholder(1) + ", " + db_->Placeholder(2) + ")");
  ASSERT_TRUE(insert);
  const std::vector<std::pair<std::string, int64_t>> rows = {{"uno", 1}, {"dos", 22}, {"tres", -3}};
  for (const auto& [name, amount] : rows) {
    // Every round resets before it binds, the first included, so a statement that has already run
    // can take new values.
    insert->Reset();
    ASSERT_EQ(insert->BindText(1, name), 0);
    ASSERT_EQ(insert->BindInteger(2, amount), 0);
    ASSERT_EQ(insert->Step(), SqlStep::Done) << db_->LastError().detail;
  }
  insert->Reset();
  // A fourth row with a null name, which the reading loop below checks apart from the three in
  // rows.
  ASSERT_EQ(insert->BindNull(1), 0);
  ASSERT_EQ(insert->BindInteger(2, 0), 0);
  ASSERT_EQ(insert->Step(), SqlStep::Done) << db_->LastError().detail;

  std::unique_ptr<SqlStatement> select = Prepared("SELECT id, name, amount FROM stepped ORDER BY id");
  ASSERT_TRUE(select);
  for (int pass = 0; pass < 2; ++pass) {  // after Done the statement runs again
    for (size_t r = 0; r < rows.size(); ++r) {
      ASSERT_EQ(select->Step(), SqlStep::Row) << pass << " " << r;
      ASSERT_EQ(select->ColumnCount(), 3);
      // The id column is left out of the INSERT, so the database numbers the rows from 1 in the
      // order they went in: uno 1, dos 2, tres 3.
      EXPECT_EQ(select->ColumnInteger(0), static_cast<int64_t>(r + 1)) << "row ids given out by the database";
      EXPECT_EQ(select->ColumnText(1), rows[r].first);
      EXPECT_EQ(select->ColumnInteger(2), rows[r].second);
      EXPECT_FALSE(select->ColumnIsNull(1));
    }
    ASSERT_EQ(select->Step(), SqlStep::Row);
    EXPECT_TRUE(select->ColumnIsNull(1));
    // Stepping up to Done matters for the first pass: the second one calls Step with no Reset and
    // must begin at the first row again.
    EXPECT_EQ(select->Step(), SqlStep::Done);
  }
}

TEST_F(PgConnectionTest, TextSortsByBytesAndNumbersByValue) {
  Must("DROP TABLE IF EXISTS sorted");
  Must("CREATE TABLE sorted (t " + db_->ColumnType(SqlColumnKind::Text) + ", n " +
       db_->ColumnType(SqlColumnKind::Number) + ")");
  std::unique_ptr<SqlStatement> insert = Prepared("INSERT INTO sorted VALUES ($1, $2)");
  ASSERT_TRUE(insert);
  // The numbers are bound as text, which lets -1.5 and 100.25 keep fractions that BindInteger
  // could not carry.
  for (const auto& [t, n] : std::vector<std::pair<std::string, std::string>>{
           {"a", "10"}, {"Z", "9"}, {"\xC3\xB1", "-1.5"}, {"B", "100.25"}, {"b ", "0"}}) {
    insert->Reset();
    ASSERT_EQ(insert->BindText(1, t), 0);
    ASSERT_EQ(insert->BindText(2, n), 0);
    ASSERT_EQ(insert->Step(), SqlStep::Done) << db_->LastError().detail;
  }
  // Byte order puts B (42 hex) and Z (5A) before a (61) and b (62), and the accented letter last
  // because it begins with C3. A language's own collation would mix the cases.
  EXPECT_EQ(Column("SELECT t FROM sorted ORDER BY t"), "B,Z,a,b ,\xC3\xB1");
  // Sorted as text, 10 and 100.25 would come before 9.
  EXPECT_EQ(Column("SELECT n FROM sorted ORDER BY n"), "-1.5,0,9,10,100.25");
}

TEST_F(PgConnectionTest, NullSafeEqualityHoldsBetweenNulls) {
  // Plain equality with a null gives null, neither true nor false. The outer cast to text makes
  // the server spell the result "true" or "false"; an uncast boolean reads as "t", as in the
  // terminate test below.
  EXPECT_EQ(Column("SELECT (NULL::text " + std::string(db_->NullSafeEqual()) + " NULL::text)::text"), "true");
  EXPECT_EQ(Column("SELECT ('a'::text " + std::string(db_->NullSafeEqual()) + " NULL::text)::text"), "false");
}

TEST_F(PgConnectionTest, QuotedIdentifierTakesAnyTextAsAName) {
  // The third name would close the identifier and start a DROP of its own if its double quote were
  // not escaped. The last literal is split because the "a" after \xB1 would otherwise be read as
  // one more hex digit.
  for (const std::string name : {"CLIENTES", "a\"b", "x\"; DROP TABLE stepped; --", "ma\xC3\xB1" "ana"}) {
    const std::string quoted = db_->QuoteIdentifier(name);
    Must("DROP TABLE IF EXISTS " + quoted);
    Must("CREATE TABLE " + quoted + " (" + db_->QuoteIdentifier(name) + " text)");
    std::vector<std::string> columns;
    // TableColumns takes the bare name, not the quoted one, and must answer column names without
    // quotes too.
    ASSERT_EQ(db_->TableColumns(name, columns), 0) << db_->LastError().detail;
    EXPECT_EQ(columns, std::vector<std::string>{name});
    Must("DROP TABLE " + quoted);
  }
}

TEST_F(PgConnectionTest, TableColumnsInOrderAndNoneForAMissingTable) {
  Must("DROP TABLE IF EXISTS described");
  // The names are out of alphabetical order, so the expected list can only come from the order of
  // declaration.
  Must("CREATE TABLE described (zeta text, alpha numeric, mid bigint)");
  // The stale entry proves that the list is replaced, not added to.
  std::vector<std::string> columns = {"left over"};
  ASSERT_EQ(db_->TableColumns("described", columns), 0);
  EXPECT_EQ(columns, (std::vector<std::string>{"zeta", "alpha", "mid"}));
  // A missing table is not a failure: the call answers 0 and empties the list, so callers tell the
  // two apart by the columns.
  ASSERT_EQ(db_->TableColumns("no_table_of_that_name", columns), 0);
  EXPECT_TRUE(columns.empty());
}

TEST_F(PgConnectionTest, RollbackUndoesAndCommitKeepsForOthersToSee) {
  Must("DROP TABLE IF EXISTS transacted");
  Must("CREATE TABLE transacted (k text PRIMARY KEY)");
  std::unique_ptr<SqlConnection> other;
  // A second session sees only what has been committed, which makes it the judge of the final
  // state.
  ASSERT_NO_FATAL_FAILURE(Connect(other));

  ASSERT_EQ(db_->Begin(), 0);
  Must("INSERT INTO transacted VALUES ('undone')");
  ASSERT_EQ(db_->Rollback(), 0);
  ASSERT_EQ(db_->Begin(), 0);
  Must("INSERT INTO transacted VALUES ('kept')");
  // A failed statement spoils the transaction; the rollback still ends it cleanly.
  EXPECT_EQ(db_->Execute("INSERT INTO transacted VALUES ('kept')"), sqlcode::kDuplicateKey);
  // This also undoes the first 'kept' row, which is why the same primary key can be inserted again
  // below.
  ASSERT_EQ(db_->Rollback(), 0) << db_->LastError().detail;
  ASSERT_EQ(db_->Begin(), 0);
  Must("INSERT INTO transacted VALUES ('kept')");
  ASSERT_EQ(db_->Commit(), 0);
  EXPECT_EQ(db_->Rollback(), 0) << "nothing open: nothing to undo";

  std::unique_ptr<SqlStatement> seen;
  // The aggregate folds all rows into one text, so a surviving 'undone' would show up beside
  // 'kept'.
  ASSERT_EQ(other->Prepare("SELECT string_agg(k, ',') FROM transacted", seen), 0);
  ASSERT_EQ(seen->Step(), SqlStep::Row);
  EXPECT_EQ(seen->ColumnText(0), "kept");
}

TEST_F(PgConnectionTest, ScriptRunsSeveralStatements) {
  // Execute must accept several statements in one text, which PostgreSQL does not allow in a
  // prepared statement.
  Must("DROP TABLE IF EXISTS scripted; CREATE TABLE scripted (n integer); INSERT INTO scripted VALUES (1), (2)");
  EXPECT_EQ(Column("SELECT sum(n) FROM scripted"), "3");
}

// Each condition answers its own code, with the server's words as the detail.
struct FailureCase {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores.
  const char* what;
  std::string statement;  // the one that fails
  SqlFailure failure;
  ResultCode code;
};

// GoogleTest finds this overload by itself and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.what; }

class PgFailureTest : public PgConnectionTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PgFailureTest, AnswersItsOwnCode) {
  const FailureCase& c = GetParam();
  Must("DROP TABLE IF EXISTS failing");
  Must("CREATE TABLE failing (k text PRIMARY KEY, v text)");
  Must("INSERT INTO failing VALUES ('A', 'one')");
  // Preparing succeeds even for these statements; the error arises only when the statement runs.
  std::unique_ptr<SqlStatement> statement = Prepared(c.statement);
  ASSERT_TRUE(statement);
  EXPECT_EQ(statement->Step(), SqlStep::Failed);
  EXPECT_EQ(db_->LastError().failure, c.failure) << db_->LastError().detail;
  EXPECT_EQ(SqlFailureCode(db_->LastError().failure), c.code);
  // Searching backwards from position 0 can match only at the start, so this checks for a prefix.
  EXPECT_EQ(db_->LastError().detail.rfind("PostgreSQL: ", 0), 0u) << db_->LastError().detail;
  // A refused statement must not be taken for a lost session.
  EXPECT_TRUE(db_->Alive());
  // The failure is forgotten with the next success.
  EXPECT_EQ(db_->Execute("SELECT 1"), 0);
  EXPECT_EQ(db_->LastError().failure, SqlFailure::None);
}

// The two DO blocks raise their conditions by name, so no second session is needed to cause them.
// The null key breaks a constraint but has no code of its own, so it falls to the general SQL
// error.
INSTANTIATE_TEST_SUITE_P(
    Conditions, PgFailureTest,
    ::testing::Values(
        FailureCase{"duplicate_key", "INSERT INTO failing VALUES ('A', 'two')", SqlFailure::DuplicateKey,
                    sqlcode::kDuplicateKey},
        FailureCase{"other", "INSERT INTO failing VALUES (NULL, 'no key')", SqlFailure::Other, sqlcode::kSqlError},
        FailureCase{"serialisation",
                    "DO $$BEGIN RAISE EXCEPTION USING ERRCODE = 'serialization_failure'; END$$",
                    SqlFailure::ChangedByAnother, sqlcode::kChangedByAnother},
        FailureCase{"lock_not_granted",
                    "DO $$BEGIN RAISE EXCEPTION USING ERRCODE = 'lock_not_available'; END$$", SqlFailure::Locked,
                    sqlcode::kLocked}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.what); });

TEST_F(PgConnectionTest, RowLockedByAnotherAnswersLockedAfterTheWait) {
  Must("DROP TABLE IF EXISTS held");
  Must("CREATE TABLE held (k text PRIMARY KEY, v text)");
  Must("INSERT INTO held VALUES ('A', 'one')");
  std::unique_ptr<SqlConnection> holder;
  ASSERT_NO_FATAL_FAILURE(Connect(holder));
  ASSERT_EQ(holder->Begin(), 0);
  // The update is left uncommitted, so the holder keeps the row locked until its rollback.
  ASSERT_EQ(holder->Execute("UPDATE held SET v = 'held' WHERE k = 'A'"), 0);
  // In milliseconds, and for this session only. The holder's rollback comes later on this same
  // thread, so the update below can end only by running out of time.
  Must("SET lock_timeout = 100");
  EXPECT_EQ(db_->Execute("UPDATE held SET v = 'mine' WHERE k = 'A'"), sqlcode::kLocked);
  EXPECT_EQ(db_->LastError().failure, SqlFailure::Locked);
  ASSERT_EQ(holder->Rollback(), 0);
  EXPECT_EQ(db_->Execute("UPDATE held SET v = 'mine' WHERE k = 'A'"), 0) << db_->LastError().detail;
}

// The session to be ended is a separate one, so db_ can end it from outside and then show that it
// is itself unharmed.
TEST_F(PgConnectionTest, ConnectionEndedByTheServerAnswersLostConnection) {
  std::unique_ptr<SqlConnection> victim;
  ASSERT_NO_FATAL_FAILURE(Connect(victim));
  std::unique_ptr<SqlStatement> pid;
  ASSERT_EQ(victim->Prepare("SELECT pg_backend_pid()", pid), 0);
  ASSERT_EQ(pid->Step(), SqlStep::Row);
  const std::string process(pid->ColumnText(0));
  std::unique_ptr<SqlStatement> read;
  // With the statement already prepared, it is Step that first meets the ended session.
  ASSERT_EQ(victim->Prepare("SELECT 1", read), 0) << "prepared before the session ends";

  std::unique_ptr<SqlStatement> terminate = Prepared("SELECT pg_terminate_backend(" + db_->Placeholder(1) + "::integer)");
  ASSERT_TRUE(terminate);
  ASSERT_EQ(terminate->BindText(1, process), 0);
  ASSERT_EQ(terminate->Step(), SqlStep::Row);
  ASSERT_EQ(terminate->ColumnText(0), "t");

  EXPECT_EQ(read->Step(), SqlStep::Failed);
  EXPECT_EQ(victim->LastError().failure, SqlFailure::LostConnection) << victim->LastError().detail;
  EXPECT_EQ(SqlFailureCode(victim->LastError().failure), sqlcode::kLostConnection);
  EXPECT_FALSE(victim->Alive());
  // The connection does not reopen itself: later calls keep answering that it is lost.
  EXPECT_EQ(victim->Execute("SELECT 1"), sqlcode::kLostConnection);
  EXPECT_EQ(victim->Rollback(), 0) << "the server undid the open work when it ended the session";
  read.reset();  // a statement of a lost session goes away quietly
  pid.reset();
  EXPECT_TRUE(db_->Alive());
}

TEST(PgOpen, RefusedLoginAnswersOpenErrorWithoutThePassword) {
  SqlTarget target = TestTarget();
  target.password = "Pw-not-right-42";
  std::unique_ptr<SqlConnection> connection;
  SqlError error;
  EXPECT_EQ(PgOpen(target, connection, error), rc::kOpenError);
  EXPECT_FALSE(connection);
  EXPECT_EQ(error.detail.rfind("PostgreSQL: ", 0), 0u) << error.detail;
  // The name must match the user that TestServer() supplies.
  EXPECT_NE(error.detail.find("kestrion_test"), std::string::npos) << "names the user: " << error.detail;
  EXPECT_EQ(error.detail.find(target.password), std::string::npos) << error.detail;
}

// Roles belong to the whole server, not to one database, so this test has to make and remove its
// own.
TEST_F(PgConnectionTest, AccentedUserAndPasswordReachTheServerAsUtf8) {
  // The role made by the server's administrator (the test server's own, with the test password).
  SqlCredentials admin = TestServer();
  admin.user = "kestrion_admin";
  PgSession session;
  ASSERT_EQ(session.Open(admin), SqlFailure::None) << session.Message();
  // The process id keeps test runs going on side by side from sharing a role.
  const std::string role = "usu\xC3\xA1rio_" + std::to_string(::getpid());  // UTF-8, as the server keeps it
  (void)session.Run("DROP ROLE IF EXISTS \"" + role + "\"");
  ASSERT_EQ(session.Run("CREATE ROLE \"" + role + "\" LOGIN PASSWORD 'contrase\xC3\xB1" "a'"), SqlFailure::None) << session.Message();
  {
    // The runtime's texts are Windows-1252.
    SqlTarget target = TestTarget();
    target.database = database_.name();
    // The same name in the other encoding: the accented a is the single byte E1 here and the pair
    // C3 A1 in the role above, so the login works only if PgOpen converts it.
    target.user = "usu\xE1rio_" + std::to_string(::getpid());
    target.password = "contrase\xF1" "a";
    std::unique_ptr<SqlConnection> connection;
    SqlError error;
    // EXPECT rather than ASSERT, so that a refused login still reaches the DROP ROLE below.
    EXPECT_EQ(PgOpen(target, connection, error), 0) << error.detail;
  }
  EXPECT_EQ(session.Run("DROP ROLE \"" + role + "\""), SqlFailure::None) << session.Message();
}

TEST_F(PgConnectionTest, AServerThatStopsAnsweringIsLostAfterTheAnswerWaitAndKeepsNothingHalfDone) {
  Must("CREATE TABLE lines (v text)");
  SqlTarget target = TestTarget();
  target.database = database_.name();
  // Milliseconds: short enough to cut off the three-second sleep below.
  target.answerWaitMs = 300;
  std::unique_ptr<SqlConnection> importer;
  SqlError error;
  ASSERT_EQ(PgOpen(target, importer, error), 0) << error.detail;
  // A statement running past the wait is ended by the server.
  EXPECT_EQ(importer->Execute("SELECT pg_sleep(3)"), sqlcode::kLostConnection);
  EXPECT_NE(importer->LastError().detail.find("statement timeout"), std::string::npos) << importer->LastError().detail;
  importer.reset();
  // The first session now counts as lost, so the second half of the test needs a new one.
  ASSERT_EQ(PgOpen(target, importer, error), 0) << error.detail;
  std::unique_ptr<SqlStatement> pid;
  ASSERT_EQ(importer->Prepare("SELECT pg_backend_pid()", pid), 0);
  ASSERT_EQ(pid->Step(), SqlStep::Row);
  // The signals below need this process id to be on the same machine and open to signals from the
  // test's user.
  const pid_t server = static_cast<pid_t>(pid->ColumnInteger(0));
  ASSERT_EQ(importer->Begin(), 0);
  ASSERT_EQ(importer->Execute("INSERT INTO lines VALUES ('one')"), 0);
  // The server's process stops: the next statement gets no answer at all.
  ASSERT_EQ(::kill(server, SIGSTOP), 0);
  const auto started = std::chrono::steady_clock::now();
  // The answer is only stored here and checked after the process has been continued; a failing
  // ASSERT at this point would leave the server process stopped.
  const ResultCode answer = importer->Execute("INSERT INTO lines VALUES ('two')");
  const auto waited = std::chrono::steady_clock::now() - started;
  ::kill(server, SIGCONT);
  EXPECT_EQ(answer, sqlcode::kLostConnection);
  // Far above the 300 ms wait, to allow for a slow machine, yet it still catches an endless wait.
  EXPECT_LT(waited, std::chrono::seconds(5));
  EXPECT_FALSE(importer->Alive());
  // The first insert was never committed, so db_ counts no rows even if the continued process has
  // not finished undoing its work.
  EXPECT_EQ(Column("SELECT count(*) FROM lines"), "0");
}

}  // namespace

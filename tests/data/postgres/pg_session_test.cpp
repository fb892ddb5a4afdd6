// pg_session_test.cpp - the libpq session: bound values and quoted names survive any text, each
// failure is sorted into its own fault, and no message ever carries the password.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/postgres/pg_test_server.h"

namespace {

// Runs statements on a real server and checks three things after each: the SqlFailure returned,
// the session's Message() and State(), and the rows read back through PgRows. The PgSessionTest
// cases share the fixture's open session_ and build their tables with Must, while the lock and
// lost-connection cases open a second session beside it. The login cases do without the fixture:
// they alter the settings from TestServer() and expect Open to fail.
TEST_F(PgSessionTest, ValuesTravelBoundWhateverTheyHold) {
  Must("DROP TABLE IF EXISTS bound_values");
  Must("CREATE TABLE bound_values (n integer, v text)");
  // Quotes, a statement separator, a comment, a backslash and UTF-8 letters (n with tilde, euro sign).
  const std::vector<std::string> texts = {"O'Brien", "x'); DROP TABLE bound_values; --", "a\\b\"c",
                                          "Espa\xC3\xB1" "a \xE2\x82\xAC", ""};
  // The index goes in as n, so ORDER BY n gives the rows back in the order of texts and row i can
  // be compared with texts[i].
  for (size_t i = 0; i < texts.size(); ++i) {
    ASSERT_EQ(session_.Run("INSERT INTO bound_values VALUES ($1, $2)", {std::to_string(i), texts[i]}),
              SqlFailure::None)
        << session_.Message();
  }
  PgRows rows;
  ASSERT_EQ(session_.Run("SELECT v, char_length(v) FROM bound_values ORDER BY n", &rows),
            SqlFailure::None)
      << session_.Message();
  ASSERT_EQ(rows.Count(), static_cast<int>(texts.size()));
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(rows.Value(static_cast<int>(i), 0), texts[i]) << i;
  // The server takes the bytes as UTF-8 text: 11 bytes, 8 letters.
  EXPECT_EQ(rows.Value(3, 1), "8");
}

TEST_F(PgSessionTest, NulByteInStatementOrValueIsRefusedNotCut) {
  Must("DROP TABLE IF EXISTS nul_values");
  Must("CREATE TABLE nul_values (v text)");
  // Cut at the NUL, the first would run as a DELETE of every row.
  Must("INSERT INTO nul_values VALUES ('kept')");
  // The length 40 is what carries the text past the NUL: 22 bytes before it, the NUL, and 17
  // after. Built from the bare literal, the string would end at the NUL.
  EXPECT_EQ(session_.Run(std::string("DELETE FROM nul_values\0 WHERE v = 'none'", 40)), SqlFailure::BadText);
  EXPECT_EQ(session_.Run("INSERT INTO nul_values VALUES ($1)", {std::string_view("ab\0cd", 5)}), SqlFailure::BadText);
  EXPECT_NE(session_.Message().find("NUL"), std::string::npos) << session_.Message();
  PgRows rows;
  // One aggregate checks both refusals: a DELETE that ran would leave NULL here, and an INSERT
  // that ran would add a second value after the comma.
  ASSERT_EQ(session_.Run("SELECT string_agg(v, ',') FROM nul_values", &rows), SqlFailure::None);
  EXPECT_EQ(rows.Value(0, 0), "kept");
}

TEST_F(PgSessionTest, PreparedStatementRunsAgainWithNewValues) {
  Must("DROP TABLE IF EXISTS prepared_rows");
  Must("CREATE TABLE prepared_rows (k integer PRIMARY KEY, v text)");
  std::string name;
  ASSERT_EQ(session_.Prepare("INSERT INTO prepared_rows VALUES ($1, $2)", name), SqlFailure::None) << session_.Message();
  for (int k = 1; k <= 3; ++k) {
    ASSERT_EQ(session_.RunPrepared(name, {std::to_string(k), "v" + std::to_string(k)}, nullptr), SqlFailure::None)
        << session_.Message();
  }
  // Key 2 is already there from the loop. The failed run must not spoil the later ones, and the
  // final "v1,v2,v3" shows that it wrote nothing.
  EXPECT_EQ(session_.RunPrepared(name, {"2", "again"}, nullptr), SqlFailure::DuplicateKey);
  session_.Forget(name);
  EXPECT_EQ(session_.RunPrepared(name, {"4", "v4"}, nullptr), SqlFailure::Other) << "forgotten statements are gone";
  PgRows rows;
  ASSERT_EQ(session_.Run("SELECT string_agg(v, ',' ORDER BY k) FROM prepared_rows", &rows), SqlFailure::None);
  EXPECT_EQ(rows.Value(0, 0), "v1,v2,v3");
}

TEST_F(PgSessionTest, NullParameterIsNull) {
  PgRows rows;
  // The casts give each parameter a type, which IS NULL alone does not. std::nullopt must arrive
  // as NULL and "" as a text of no length, told apart both by the server (columns 0 and 1) and by
  // IsNull (columns 2 and 3).
  ASSERT_EQ(session_.Run("SELECT $1::text IS NULL, $2::text IS NULL, $1::text, $2::text", {std::nullopt, ""}, &rows),
            SqlFailure::None)
      << session_.Message();
  EXPECT_EQ(rows.Value(0, 0), "t");
  EXPECT_EQ(rows.Value(0, 1), "f");
  EXPECT_TRUE(rows.IsNull(0, 2));
  EXPECT_FALSE(rows.IsNull(0, 3));
}

TEST_F(PgSessionTest, QuotedNamesServeAsTableAndColumnNames) {
  // Each name breaks if it is used unquoted or badly quoted: an inner double quote, a statement
  // separator, a reserved word, and capitals that PostgreSQL would fold to lower case.
  for (const std::string name : {"we\"ird name", "x; DROP TABLE y", "SELECT", "Mixed\xC3\x91"}) {
    std::string table;
    std::string column;
    ASSERT_EQ(session_.QuoteName(name, table), SqlFailure::None) << session_.Message();
    // The suffix joins the raw name before quoting; added to the quoted form it would fall outside
    // the closing quote.
    ASSERT_EQ(session_.QuoteName(name + "_col", column), SqlFailure::None) << session_.Message();
    Must("DROP TABLE IF EXISTS " + table);
    Must("CREATE TABLE " + table + " (" + column + " text)");
    ASSERT_EQ(session_.Run("INSERT INTO " + table + " VALUES ($1)", {name}), SqlFailure::None) << session_.Message();
    PgRows rows;
    ASSERT_EQ(session_.Run("SELECT " + column + " FROM " + table, &rows), SqlFailure::None) << session_.Message();
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows.Value(0, 0), name);
    // The table's name in the catalog is the name itself, not a mangled form of it.
    ASSERT_EQ(session_.Run("SELECT count(*) FROM pg_tables WHERE tablename = $1", {name}, &rows),
              SqlFailure::None)
        << session_.Message();
    EXPECT_EQ(rows.Value(0, 0), "1") << name;
    Must("DROP TABLE " + table);
  }
}

TEST_F(PgSessionTest, EmptyNameOrOneHoldingNulIsRefused) {
  // Starts filled so that the next check proves a refused call empties the output instead of
  // leaving the old text for a caller to use.
  std::string quoted = "left over";
  EXPECT_EQ(session_.QuoteName("", quoted), SqlFailure::BadName);
  EXPECT_EQ(quoted, "");
  EXPECT_EQ(session_.QuoteName(std::string_view("ab\0cd", 5), quoted), SqlFailure::BadName);
  EXPECT_NE(session_.Message().find("ab"), std::string::npos) << session_.Message();
}

TEST_F(PgSessionTest, DuplicateKeyIsItsOwnFault) {
  Must("DROP TABLE IF EXISTS unique_keys");
  Must("CREATE TABLE unique_keys (k text PRIMARY KEY)");
  ASSERT_EQ(session_.Run("INSERT INTO unique_keys VALUES ($1)", {"A"}), SqlFailure::None);
  EXPECT_EQ(session_.Run("INSERT INTO unique_keys VALUES ($1)", {"A"}), SqlFailure::DuplicateKey);
  // 23505 is PostgreSQL's SQLSTATE for a unique violation.
  EXPECT_EQ(session_.State(), "23505");
  EXPECT_NE(session_.Message().find("unique_keys"), std::string::npos) << session_.Message();
  // The session goes on after the refusal.
  EXPECT_EQ(session_.Run("INSERT INTO unique_keys VALUES ($1)", {"B"}), SqlFailure::None) << session_.Message();
}

TEST_F(PgSessionTest, OtherRefusalsAreFailures) {
  EXPECT_EQ(session_.Run("SELECT * FROM no_such_table_anywhere"), SqlFailure::Other);
  // 42P01 is the SQLSTATE for an undefined table. It has no SqlFailure of its own, so callers tell
  // it from the syntax error below by State().
  EXPECT_EQ(session_.State(), "42P01");
  EXPECT_EQ(session_.Run("SELEC 1"), SqlFailure::Other);
  EXPECT_TRUE(session_.IsOpen());
}

TEST_F(PgSessionTest, RowHeldByAnotherSessionAnswersLockedInTime) {
  Must("DROP TABLE IF EXISTS held_rows");
  Must("CREATE TABLE held_rows (k text PRIMARY KEY, v text)");
  Must("INSERT INTO held_rows VALUES ('A', 'one')");
  // The row lock lasts until the transaction ends. Without BEGIN, the SELECT ... FOR UPDATE would
  // release it as soon as the statement finished and the other session would never wait.
  Must("BEGIN");
  Must("SELECT * FROM held_rows WHERE k = 'A' FOR UPDATE");
  PgSession other;
  constexpr int kShortWaitMs = 200;
  // The short wait makes the blocked UPDATE give up while this same thread still holds the lock;
  // with an endless wait the test would hang, since COMMIT comes only after that UPDATE returns.
  ASSERT_EQ(other.Open(Settings(), kShortWaitMs), SqlFailure::None) << other.Message();
  EXPECT_EQ(other.Run("UPDATE held_rows SET v = $1 WHERE k = 'A'", {"two"}), SqlFailure::Locked);
  // 55P03 is the SQLSTATE for a lock that is not available.
  EXPECT_EQ(other.State(), "55P03");
  Must("COMMIT");
  EXPECT_EQ(other.Run("UPDATE held_rows SET v = $1 WHERE k = 'A'", {"two"}), SqlFailure::None) << other.Message();
}

TEST_F(PgSessionTest, SessionEndedByTheServerAnswersConnectionLost) {
  PgSession victim;
  ASSERT_EQ(victim.Open(Settings()), SqlFailure::None) << victim.Message();
  PgRows rows;
  ASSERT_EQ(session_.Run("SELECT pg_terminate_backend($1::integer)", {std::to_string(victim.ServerProcess())}, &rows),
            SqlFailure::None)
      << session_.Message();
  ASSERT_EQ(rows.Value(0, 0), "t");
  EXPECT_EQ(victim.Run("SELECT 1"), SqlFailure::LostConnection) << victim.Message();
  // Unlike a refused statement, which leaves the session open, a lost connection closes it.
  EXPECT_FALSE(victim.IsOpen());
  EXPECT_FALSE(victim.Message().empty());
  // The surviving session is untouched.
  EXPECT_EQ(session_.Run("SELECT 1"), SqlFailure::None);
}

struct RefusedLogin {
  const char* what;
  std::string user;
  std::string database;
  std::string password;
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it the struct would
// be shown as raw bytes.
void PrintTo(const RefusedLogin& login, std::ostream* out) { *out << login.what; }

class PgRefusedLogin : public ::testing::TestWithParam<RefusedLogin> {};

TEST_P(PgRefusedLogin, MessageExplainsWithoutThePassword) {
  const RefusedLogin& login = GetParam();
  SqlCredentials settings = TestServer();
  // The host stays the real one, so the server is reached and the refusal comes from
  // authentication, not from a missing socket.
  settings.user = login.user;
  settings.database = login.database;
  settings.password = login.password;
  PgSession session;
  EXPECT_EQ(session.Open(settings), SqlFailure::ConnectFailed);
  EXPECT_FALSE(session.IsOpen());
  EXPECT_NE(session.Message().find("authentication failed"), std::string::npos) << session.Message();
  EXPECT_EQ(session.Message().find(login.password), std::string::npos) << session.Message();
}

INSTANTIATE_TEST_SUITE_P(
    Logins, PgRefusedLogin,
    ::testing::Values(RefusedLogin{"wrong password", "kestrion_test", "kestrion_test", "Zx9-not-the-password"},
                      RefusedLogin{"wrong user", "Qw7nobody", "kestrion_test", "Qw7secret"}),
    [](const ::testing::TestParamInfo<RefusedLogin>& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter's test name, so
      // "wrong password" becomes "wrong_password".
      std::string name = info.param.what;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

// No message is searched for the password, so a short one garbles nothing: the server's words and
// the names it quotes come through as it wrote them.
TEST(PgConnect, AShortPasswordLeavesTheMessageWhole) {
  SqlCredentials settings = TestServer();
  // The one-letter password occurs both in the user name and in the word "password", so masking
  // each "p" would turn the latter into "***assword".
  settings.user = "x*p";
  settings.password = "p";
  PgSession session;
  EXPECT_EQ(session.Open(settings), SqlFailure::ConnectFailed);
  EXPECT_NE(session.Message().find("password authentication failed for user \"x*p\""), std::string::npos) << session.Message();
  // The user name holds a single asterisk, so three in a row could only come from masking.
  EXPECT_EQ(session.Message().find("***"), std::string::npos) << session.Message();
}

TEST(PgConnect, ServerNotThereIsAConnectFailure) {
  SqlCredentials settings = TestServer();
  // libpq takes a host that starts with a slash as a socket folder, so no name lookup or TCP
  // attempt is involved.
  settings.host = "/nonexistent-socket-folder";
  PgSession session;
  EXPECT_EQ(session.Open(settings), SqlFailure::ConnectFailed);
  EXPECT_NE(session.Message().find("/nonexistent-socket-folder"), std::string::npos) << session.Message();
  EXPECT_EQ(session.Message().find(settings.password), std::string::npos);
}

}  // namespace

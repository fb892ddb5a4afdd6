// pg_login_test.cpp - a connection without a password asks for it, keeps the answers for the session
// when told to, and forgets them when the server refuses them.
#include "data/postgres/pg_login.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/postgres/pg_connection.h"
#include "data/postgres/pg_test_server.h"
#include "kernel/result_codes.h"

namespace {

// What the scripted form answers, and what it was shown.
struct Script {
  ResultCode answer = 0;
  std::string password;
  std::string user;  // empty: leave the user shown
  bool remember = false;
  std::vector<PgLogin> shown;
};
// ScriptedAsk receives only the login, so it reaches the running test's script through this
// pointer.
Script* gScript = nullptr;

ResultCode ScriptedAsk(PgLogin& login) {
  // Copied before the answers are filled in, so shown holds what the form was given.
  gScript->shown.push_back(login);
  // A non-zero answer leaves the login untouched, as a cancelled form would.
  if (gScript->answer) return gScript->answer;
  login.password = gScript->password;
  if (!gScript->user.empty()) login.user = gScript->user;
  login.remember = gScript->remember;
  return 0;
}

class PgLoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gScript = &script_;
    // Installing returns the form that was there before, which TearDown puts back.
    before_ = PgLoginAskInstall(ScriptedAsk);
    // Kept answers outlive a connection, so they are cleared before and after each test to stop
    // one test from serving another.
    PgLoginForgetAll();
    const SqlCredentials server = TestServer();
    // The password is left empty, which is what makes PgOpen ask; the right one goes into the
    // script instead.
    target_ = {{server.host, server.database, server.user, ""}};
    script_.password = server.password;
  }
  void TearDown() override {
    PgLoginForgetAll();
    PgLoginAskInstall(before_);
    gScript = nullptr;
  }
  ResultCode Open(SqlError& error) {
    std::unique_ptr<SqlConnection> connection;
    const ResultCode code = PgOpen(target_, connection, error);
    // Checked on every open: there is a connection exactly when the code is 0. It closes on
    // return, so remembered answers cannot live in it.
    EXPECT_EQ(code == 0, connection != nullptr);
    return code;
  }

  Script script_;
  SqlTarget target_;
  PgLoginAsk before_ = nullptr;
};

TEST_F(PgLoginTest, MissingPasswordIsAskedWithTheKnownSettingsShown) {
  SqlError error;
  ASSERT_EQ(Open(error), 0) << error.detail;
  ASSERT_EQ(script_.shown.size(), 1u);
  EXPECT_EQ(script_.shown[0].host, target_.host);
  EXPECT_EQ(script_.shown[0].database, target_.database);
  EXPECT_EQ(script_.shown[0].user, target_.user);
  EXPECT_EQ(script_.shown[0].password, "");
  // Not kept: the next connection asks again.
  ASSERT_EQ(Open(error), 0) << error.detail;
  EXPECT_EQ(script_.shown.size(), 2u);
}

TEST_F(PgLoginTest, GivenPasswordIsNotAskedFor) {
  target_.password = script_.password;
  SqlError error;
  ASSERT_EQ(Open(error), 0) << error.detail;
  EXPECT_TRUE(script_.shown.empty());
}

TEST_F(PgLoginTest, RememberedAnswersServeTheRestOfTheSession) {
  script_.remember = true;
  target_.user = "";  // the form supplies the user too
  script_.user = TestServer().user;
  SqlError error;
  ASSERT_EQ(Open(error), 0) << error.detail;
  ASSERT_EQ(Open(error), 0) << error.detail;
  EXPECT_EQ(script_.shown.size(), 1u) << "the second connection used the kept answers";
  // Another database is another question.
  target_.database = "postgres";
  // Host and user are unchanged here, so the new question comes from the database name alone.
  ASSERT_EQ(Open(error), 0) << error.detail;
  EXPECT_EQ(script_.shown.size(), 2u);
  PgLoginForgetAll();
  target_.database = TestServer().database;
  ASSERT_EQ(Open(error), 0) << error.detail;
  // Although this database was answered for earlier, forgetting removed its entry, which makes the
  // third question.
  EXPECT_EQ(script_.shown.size(), 3u);
}

TEST_F(PgLoginTest, RefusedRememberedAnswersAreAskedForAgain) {
  script_.remember = true;
  const std::string right = script_.password;
  script_.password = "Wrong-but-kept-7";
  SqlError error;
  // The wrong password is kept although the server refuses it on this first try.
  EXPECT_EQ(Open(error), rc::kOpenError);
  EXPECT_EQ(error.detail.find("Wrong-but-kept-7"), std::string::npos) << error.detail;
  EXPECT_EQ(script_.shown.size(), 1u);
  // The kept answers are refused again once, then forgotten: the next connection asks.
  EXPECT_EQ(Open(error), rc::kOpenError);
  // Still one question, so the second refusal came from the kept answers.
  EXPECT_EQ(script_.shown.size(), 1u);
  script_.password = right;
  ASSERT_EQ(Open(error), 0) << error.detail;
  EXPECT_EQ(script_.shown.size(), 2u);
}

TEST_F(PgLoginTest, CancelledFormAnswersCancelledAndConnectsNothing) {
  script_.answer = rc::kCancelled;
  SqlError error;
  EXPECT_EQ(Open(error), rc::kCancelled);
  // A cancelled form has no failure kind of its own; callers recognise it by the returned code.
  EXPECT_EQ(error.failure, SqlFailure::Other);
  EXPECT_NE(error.detail.find(target_.host), std::string::npos) << error.detail;
}

TEST_F(PgLoginTest, WithoutAFormTheEmptyPasswordIsTried) {
  // Only this test runs without a form; TearDown restores the earlier one.
  PgLoginAskInstall(nullptr);
  SqlError error;
  EXPECT_EQ(Open(error), rc::kOpenError);
  // Holds only while the test server demands a password from this user.
  EXPECT_NE(error.detail.find("password"), std::string::npos) << error.detail;
  EXPECT_TRUE(script_.shown.empty());
}

}  // namespace

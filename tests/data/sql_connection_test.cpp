// The backend interface: each failure class answers its code (a failure whose class was never
// recorded still fails), identifiers are quoted by one rule, and credentials wipe their password.
#include "data/sql_connection.h"

#include <gtest/gtest.h>

#include <string>

#include "kernel/result_codes.h"

namespace {

// Checks, with no database open, how failure classes become result codes, how names become quoted
// identifiers, and how credentials are wiped and compared. The first two tests walk tables of
// cases; no state passes between tests.
TEST(SqlFailureCodes, EveryClassAnswersACodeThatFails) {
  const struct {
    SqlFailure failure;
    ResultCode code;
  } cases[] = {
      {SqlFailure::DuplicateKey, sqlcode::kDuplicateKey}, {SqlFailure::ChangedByAnother, sqlcode::kChangedByAnother},
      {SqlFailure::LostConnection, sqlcode::kLostConnection}, {SqlFailure::Locked, sqlcode::kLocked},
      {SqlFailure::ConnectFailed, rc::kOpenError}, {SqlFailure::BadName, rc::kDataError},
      {SqlFailure::BadText, rc::kDataError}, {SqlFailure::Other, sqlcode::kSqlError},
      {SqlFailure::None, sqlcode::kSqlError},
  };
  for (const auto& c : cases) EXPECT_EQ(SqlFailureCode(c.failure), c.code) << static_cast<int>(c.failure);
}

TEST(SqlQuoteIdentifier, AnyTextIsTakenAsAName) {
  const struct {
    const char* name;
    const char* quoted;
  } cases[] = {{"a", "\"a\""}, {"a\"b", "\"a\"\"b\""}, {"", "\"\""}, {"x\"; DROP TABLE t; --", "\"x\"\"; DROP TABLE t; --\""}};
  // An inner quote is doubled and the whole is wrapped in quotes, so a"b becomes "a""b" and the
  // DROP TABLE text stays part of one name. An empty name still gives a pair of quotes.
  for (const auto& c : cases) EXPECT_EQ(SqlQuoteIdentifier(c.name), c.quoted) << c.name;
}

TEST(SqlCredentials, APasswordWipedIsEmpty) {
  std::string secret = "Pw-42";
  WipeSecret(secret);
  EXPECT_TRUE(secret.empty());
  SqlCredentials credentials;
  credentials.password = "Pw-43";
  SqlCredentials copy = credentials;
  EXPECT_TRUE(copy.SameAccount(credentials));
  // Only the user differs from here on, so the changed answer comes from it alone.
  copy.user = "other";
  EXPECT_FALSE(copy.SameAccount(credentials));
}

}  // namespace

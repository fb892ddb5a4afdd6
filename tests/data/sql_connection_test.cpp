// The backend interface's failure classes: each answers its code, and a failure whose class was
// never recorded still fails.
#include "data/sql_connection.h"

#include <gtest/gtest.h>

namespace {

TEST(SqlFailureCodes, EveryClassAnswersACodeThatFails) {
  const struct {
    SqlFailure failure;
    ResultCode code;
  } cases[] = {
      {SqlFailure::DuplicateKey, sqlcode::kDuplicateKey}, {SqlFailure::ChangedByAnother, sqlcode::kChangedByAnother},
      {SqlFailure::LostConnection, sqlcode::kLostConnection}, {SqlFailure::Locked, sqlcode::kLocked},
      {SqlFailure::Other, sqlcode::kSqlError}, {SqlFailure::None, sqlcode::kSqlError},
  };
  for (const auto& c : cases) EXPECT_EQ(SqlFailureCode(c.failure), c.code) << static_cast<int>(c.failure);
}

}  // namespace

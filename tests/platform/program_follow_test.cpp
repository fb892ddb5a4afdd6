// Following a program started without waiting: its exit status, or the signal that ended it, is
// told from the event loop once it ends.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <optional>
#include <string>

#include "os/process.h"
#include "platform/program_follow.h"

namespace {

struct FollowCase {
  const char* script;
  int status;
};

class ProgramFollowTest : public ::testing::TestWithParam<FollowCase> {};

TEST_P(ProgramFollowTest, TheStatusIsToldOnceTheProgramEnds) {
  int pid = 0;
  ASSERT_EQ(OsProcessStartFollowed({"/bin/sh", "-c", GetParam().script}, pid), OsProcessError::None);
  std::optional<int> told;
  int calls = 0;
  ProgramFollow(pid, [&](int status) {
    told = status;
    ++calls;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return told.has_value(); }, kProgramFollowMillis));
  QTest::qWait(3 * kProgramFollowStepMillis);
  EXPECT_EQ(*told, GetParam().status);
  EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Ends, ProgramFollowTest,
                         ::testing::Values(FollowCase{"exit 0", 0}, FollowCase{"exit 3", 3},
                                           FollowCase{"kill -9 $$", 128 + 9}));

}  // namespace

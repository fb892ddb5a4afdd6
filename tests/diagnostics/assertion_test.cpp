// Tests of the assertion log entries and of failed assertions, which end their process.
#include "diagnostics/assertion.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "diagnostics/log_write.h"
#include "format/date.h"
#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/result_codes.h"
#include "os/scripted_dialogs.h"
#include "support/kernel_fixture.h"

namespace {

namespace fs = std::filesystem;

// Kept at namespace scope so that the clock function set in SetUp, a lambda without captures, can
// read it. A test moves the time by changing its fields.
LocalTime gNow;

// Writes every box to standard error, where the parent of a process ended by an assertion sees it.
BoxAnswer BoxToStderr(std::string_view text, std::string_view caption, int kind) {
  // The views need not end in a null character, so their lengths go along as precisions, which
  // printf takes as int.
  std::fprintf(stderr, "box %d [%.*s] %.*s\n", kind, static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
  return BoxAnswer::Ok;
}

// The exact bytes expected for one entry. The time has hours and minutes only, and the default
// date is the fixture's 3 April with the day first. An entry ends in a blank line, so several can
// simply be joined.
std::string Entry(const std::string& time, const std::string& text, const std::string& date = "03-04-2024") {
  return "*****************************\r\n Date:" + date + " - Time:" + time + " - User:0\r\n" + text +
         "\r\n**********************\r\n\r\n";
}

std::string ReadFile(const fs::path& path) {
  // Binary mode keeps the \r\n pairs as they are in the file. A file that cannot be opened reads
  // as empty text.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh kernel in a fresh current folder, with Spanish day order, a fixed clock (3 April 2024,
// 09:05:59) and every box written to standard error.
class AssertionTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    ErrorDetailClear();
    // mkdtemp writes the folder's real name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/kestrion-assert-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    // Saved before the change of folder, so that TearDown can return to it. The tests use bare
    // file names, which therefore land in the scratch folder.
    previousFolder_ = fs::current_path();
    fs::current_path(folder_);
    ASSERT_EQ(EnvSet(env::kAppGroup, env::kLangModule, "ES"_t), 0);
    gNow = LocalTime{2024, 4, 3, 9, 5, 59};
    DateClockSet([] { return gNow; });
    // Starts from the current host, so that the message box alone is replaced.
    DialogHost host = DialogHostCurrent();
    host.messageBox = BoxToStderr;
    previousHost_ = DialogHostInstall(host);
  }
  void TearDown() override {
    DialogHostInstall(previousHost_);
    DateClockSet(nullptr);
    // The process leaves the scratch folder before it is removed.
    fs::current_path(previousFolder_);
    fs::remove_all(folder_);
    KernelTest::TearDown();
  }

  fs::path folder_;
  fs::path previousFolder_;
  DialogHost previousHost_;
};

using AssertionDeathTest = AssertionTest;

TEST_F(AssertionTest, LogWriteAppendsTheEntryAfterWhatTheFileHeld) {
  std::ofstream("diagnostics.log", std::ios::binary) << "older\r\n";
  ASSERT_EQ(LogWrite("first line\r\nsecond line"_t, "diagnostics.log"_t), rc::kOk);
  // The clock is read anew for each entry, so the second is stamped 17:00. The first, at 09:05:59,
  // was stamped 09:05: seconds are dropped, not rounded.
  gNow.hour = 17;
  gNow.minute = 0;
  ASSERT_EQ(LogWrite("third"_t, "diagnostics.log"_t), rc::kOk);
  EXPECT_EQ(ReadFile("diagnostics.log"),
            "older\r\n" + Entry("09:05", "first line\r\nsecond line") + Entry("17:00", "third"));
}

TEST_F(AssertionTest, LogWriteDatesTheEntryInTheLanguagesOrder) {
  // English puts the month first, so 3 April becomes 04-03-2024.
  ASSERT_EQ(EnvSet(env::kAppGroup, env::kLangModule, "EN"_t), 0);
  ASSERT_EQ(LogWrite("x"_t, "diagnostics.log"_t), rc::kOk);
  EXPECT_EQ(ReadFile("diagnostics.log"), Entry("09:05", "x", "04-03-2024"));
}

TEST_F(AssertionTest, LogWriteThatCannotOpenTheFileAnswers164WithTheName) {
  std::ofstream("plain_file") << "not a folder";
  // Two ways for the open to fail: the folder does not exist, or a plain file stands where the
  // folder should be.
  for (const char* name : {"no_such_folder/assertions.log", "plain_file/assertions.log"}) {
    SCOPED_TRACE(name);
    // Cleared for each name, or the record left by the first could satisfy the checks of the
    // second.
    ErrorLastResetForTests();
    ErrorDetailClear();
    EXPECT_EQ(LogWrite("AcceptWinSelect"_t, TextRef(name, static_cast<uint16_t>(std::strlen(name)))),
              rc::kFileNotFound);
    EXPECT_EQ(ErrorLast().code, rc::kFileNotFound);
    EXPECT_EQ(ErrorLast().module, ErrorModule::Streams);
    EXPECT_EQ(Bytes(ErrorDetailText()), name);
  }
  EXPECT_EQ(ReadFile("plain_file"), "not a folder");
}

TEST_F(AssertionTest, LogWriteOfAFailedTextWritesNothing) {
  // The code carried by the failed text comes back unchanged, and the log is not even created.
  EXPECT_EQ(LogWrite(TextRef::Fail(rc::kStringTooLong), "diagnostics.log"_t), rc::kStringTooLong);
  EXPECT_FALSE(fs::exists("diagnostics.log"));
}

TEST_F(AssertionTest, HoldingConditionDoesNothing) {
  ScriptedDialogs dialogs;
  Assert(true, "ScreenSetWin"_t);
  EXPECT_TRUE(dialogs.asked().empty());
  EXPECT_FALSE(fs::exists("assertions.log"));
}

TEST_F(AssertionDeathTest, TwoFailuresInTwoRunsLeaveTwoEntriesOldestFirst) {
  // EXPECT_EXIT runs the statement in a child process and matches the pattern against that child's
  // standard error, which is why the fixture sends boxes there. The brackets are escaped because
  // the pattern is a regular expression.
  EXPECT_EXIT(Assert(false, "AcceptWinSelect"_t), testing::ExitedWithCode(kAssertionExitCode),
              "box 3 \\[Assertion Fail\\] AcceptWinSelect");
  // Changed in the parent, since a change made inside a child would be lost when it ends. The log
  // on disk is what the two runs share.
  gNow.minute = 6;
  EXPECT_EXIT(Assert(false, "ScreenActionSet"_t), testing::ExitedWithCode(kAssertionExitCode),
              "box 3 \\[Assertion Fail\\] ScreenActionSet");
  EXPECT_EQ(ReadFile("assertions.log"), Entry("09:05", "AcceptWinSelect") + Entry("09:06", "ScreenActionSet"));
}

TEST_F(AssertionDeathTest, ProcessEndsEvenWhenTheLogCannotBeOpened) {
  // A folder with the log's name makes opening it for writing fail. The box and the exit code must
  // still come, so a log that fails cannot keep the program running.
  fs::create_directory("assertions.log");
  EXPECT_EXIT(Assert(false, "ScreenActionWinDefault"_t), testing::ExitedWithCode(kAssertionExitCode),
              "box 3 \\[Assertion Fail\\] ScreenActionWinDefault");
  EXPECT_TRUE(fs::is_directory("assertions.log"));
}

}  // namespace

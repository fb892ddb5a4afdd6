// External programs from the runtime: arguments kept whole, captured output, failures as codes.
#include "files/process_run.h"

#include <gtest/gtest.h>

#include <string>

#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "kernel/whole_files.h"
#include "support/kernel_fixture.h"

namespace {

// Starts real programs through ProcessCommand and checks what they receive, what they write and
// which code comes back. A command is built word by word, then run with a handler for its output,
// run into a file, or just started. Collect is the usual handler and gathers the output in a
// string.
class ProcessRunTest : public KernelTest {};

TextRef T(const char* s) { return StrFromC(s); }

// The context is the string given to ProcessRun. Output may arrive in several chunks, so each is
// appended; the answer 0 lets the run go on.
ResultCode Collect(void* context, TextRef chunk) {
  static_cast<std::string*>(context)->append(chunk.view());
  return 0;
}

TEST_F(ProcessRunTest, WordsAndPathsReachTheProgramWhole) {
  ProcessCommand command;
  // A Windows-1252 word arrives as UTF-8; a runtime path arrives with forward slashes.
  command.Word(T("printf")).Word(T("<%s>\\n")).Word(T("a b; 'c' \"d\"")).Word(T("ni\xF1o")).Path(T("dir\\file name.txt"));
  std::string out;
  EXPECT_EQ(ProcessRun(command, &out, Collect), 0);
  EXPECT_EQ(out, "<a b; 'c' \"d\">\n<ni\xC3\xB1o>\n<dir/file name.txt>\n");
}

// The path gets "./" in front, so a program cannot take "-rf" for options.
TEST_F(ProcessRunTest, PathsThatLookLikeOptionsStayFileNames) {
  ProcessCommand command;
  command.Word(T("printf")).Word(T("%s\\n")).Path(T("-rf"));
  std::string out;
  EXPECT_EQ(ProcessRun(command, &out, Collect), 0);
  EXPECT_EQ(out, "./-rf\n");
}

// yes writes without end, so the run can return only because the handler's answer, 122, stops it,
// and that answer becomes the result.
TEST_F(ProcessRunTest, HandlerAnswerEndsTheRun) {
  ProcessCommand command;
  command.Word(T("yes"));
  auto stop = [](void*, TextRef) -> ResultCode { return 122; };
  EXPECT_EQ(ProcessRun(command, nullptr, stop), 122);
}

TEST_F(ProcessRunTest, MissingProgramAnswers164WithItsNameAsDetail) {
  ProcessCommand command;
  command.Word(T("kestrion-no-such-program")).Word(T("x"));
  std::string out;
  EXPECT_EQ(ProcessRun(command, &out, Collect), rc::kFileNotFound);
  EXPECT_EQ(ErrorLast().code, rc::kFileNotFound);
  EXPECT_EQ(ErrorLast().module, ErrorModule::ExecRunTime);
  EXPECT_EQ(Bytes(ErrorDetailText()), "kestrion-no-such-program");
  // Starting without waiting reports a missing program too, with the same code.
  EXPECT_EQ(ProcessStart(command), rc::kFileNotFound);
  ProcessCommand started;
  started.Word(T("true"));
  EXPECT_EQ(ProcessStart(started), 0);
}

TEST_F(ProcessRunTest, RunToFileKeepsEveryByte) {
  struct Case {
    std::vector<const char*> argv;
    size_t size;
  };
  const Case cases[] = {
      {{"true"}, 0},                                    // nothing written: an empty file all the same
      {{"head", "-c", "200000", "/dev/zero"}, 200000},  // more than a pipe holds
  };
  for (const Case& c : cases) {
    PoolScope scope;
    ProcessCommand command;
    for (const char* word : c.argv) command.Word(T(word));
    // The result is the name of a file that the caller has to delete, as done below.
    TextRef name = ProcessRunToFile(command);
    ASSERT_TRUE(name.ok()) << c.argv[0];
    EXPECT_EQ(FileSize(name), c.size) << c.argv[0];
    EXPECT_EQ(FileDelete(name), 0);
  }
}

TEST_F(ProcessRunTest, RunToFileOfAMissingProgramAnswersItsCode) {
  ProcessCommand command;
  command.Word(T("kestrion-no-such-program"));
  EXPECT_EQ(ProcessRunToFile(command).code(), rc::kFileNotFound);
}

}  // namespace

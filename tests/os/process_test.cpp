// Starting programs from argument vectors: captured output, large output, early stop, failures.
#include "os/process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Captured {
  std::string bytes;
  size_t chunks = 0;
  size_t largestChunk = 0;
};

// Runs argv with a sink that copies each chunk, since the view is only used during the call, and
// answers 0 so the run goes on to its end.
OsRunOutcome RunCapturing(const std::vector<std::string>& argv, Captured& out) {
  return OsProcessRun(argv, [&out](std::string_view chunk) {
    out.bytes.append(chunk);
    ++out.chunks;
    out.largestChunk = std::max(out.largestChunk, chunk.size());
    return 0;
  });
}

TEST(Process, ArgumentsReachTheProgramAsOneWordEach) {
  // A shell would split, expand or run these words, and could lose the empty one. printf repeats
  // its format for every argument, so each word comes back in its own brackets on its own line.
  const std::vector<std::string> words = {"two words", "it's \"quoted\"", "a;rm -rf x", "$HOME", "*", ""};
  std::vector<std::string> argv = {"printf", "[%s]\\n"};
  argv.insert(argv.end(), words.begin(), words.end());
  Captured out;
  OsRunOutcome outcome = RunCapturing(argv, out);
  EXPECT_EQ(outcome.error, OsProcessError::None);
  EXPECT_EQ(outcome.stoppedBy, 0);
  std::string expected;
  for (const std::string& w : words) expected += "[" + w + "]\n";
  EXPECT_EQ(out.bytes, expected);
}

TEST(Process, ProgramThatWritesNothingGivesNoChunk) {
  Captured out;
  EXPECT_EQ(RunCapturing({"true"}, out).error, OsProcessError::None);
  EXPECT_EQ(out.chunks, 0u);
}

TEST(Process, OutputLargerThanAPipeIsDrainedInSmallChunks) {
  Captured out;
  // 300000 bytes are more than a Linux pipe holds by default (65536), so head would block for ever
  // unless its output is read while it runs.
  EXPECT_EQ(RunCapturing({"head", "-c", "300000", "/dev/zero"}, out).error, OsProcessError::None);
  EXPECT_EQ(out.bytes.size(), 300000u);
  EXPECT_LE(out.largestChunk, kOsChunkSize);
}

TEST(Process, StandardErrorIsCapturedAndStandardInputIsEmpty) {
  Captured out;
  // cat reads the empty input and ends; ls reports the missing file on standard error.
  EXPECT_EQ(RunCapturing({"cat"}, out).error, OsProcessError::None);
  EXPECT_EQ(out.bytes, "");
  // ls ends with a failure status, yet the outcome is None: the error tells whether the run
  // worked, not what the program thought of its arguments.
  EXPECT_EQ(RunCapturing({"ls", "/no/such/file/here"}, out).error, OsProcessError::None);
  EXPECT_NE(out.bytes.find("/no/such/file/here"), std::string::npos);
}

TEST(Process, SinkAnswerStopsAnEndlessProgram) {
  size_t seen = 0;
  // yes never ends by itself. The first non-zero answer, given once more than 10000 bytes were
  // seen, stops the run and is handed back in stoppedBy.
  OsRunOutcome outcome = OsProcessRun({"yes"}, [&seen](std::string_view chunk) {
    seen += chunk.size();
    return seen > 10000 ? 7 : 0;
  });
  EXPECT_EQ(outcome.error, OsProcessError::None);
  EXPECT_EQ(outcome.stoppedBy, 7);
}

TEST(Process, RunEndsWithTheProgramEvenWhenABackgroundChildKeepsTheOutput) {
  Captured out;
  // The background sleep inherits the pipe; the run must not wait for it.
  EXPECT_EQ(RunCapturing({"sh", "-c", "sleep 10 & echo started"}, out).error, OsProcessError::None);
  // The text must arrive although the pipe has not reached its end, because sleep still holds the
  // writing side open.
  EXPECT_EQ(out.bytes, "started\n");
}

TEST(Process, MissingProgramsCannotBeStarted) {
  Captured out;
  EXPECT_EQ(RunCapturing({"kestrion-no-such-program"}, out).error, OsProcessError::Spawn);
  // An empty vector names no program and is answered like one that cannot be found.
  EXPECT_EQ(RunCapturing({}, out).error, OsProcessError::Spawn);
  EXPECT_EQ(OsProcessStart({"kestrion-no-such-program"}), OsProcessError::Spawn);
  EXPECT_EQ(OsProcessStart({"/no/such/dir/prog"}), OsProcessError::Spawn);
  EXPECT_EQ(OsProcessStart({"true"}), OsProcessError::None);
}

TEST(Process, FindProgramSearchesThePath) {
  std::string sh = OsFindProgram("sh");
  // The assertion has to stop the test here: on an empty string, size() - 3 would wrap round and
  // substr would throw.
  ASSERT_FALSE(sh.empty());
  EXPECT_EQ(sh.substr(sh.size() - 3), "/sh");
  // A name that already has a path comes back unchanged, provided it can be executed.
  EXPECT_EQ(OsFindProgram(sh), sh);
  EXPECT_EQ(OsFindProgram("kestrion-no-such-program"), "");
  EXPECT_EQ(OsFindProgram("/etc/passwd"), "");  // not executable
  EXPECT_EQ(OsFindProgram(""), "");
}

}  // namespace

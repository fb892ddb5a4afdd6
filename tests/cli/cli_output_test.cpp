// kestrion-cli output: standard output that cannot be written, -o naming special files, and files
// that cannot be written or read, each a failure naming the file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/cli_run.h"
#include "support/scratch_folder.h"

namespace {

const std::string kDemoDictionary = std::string(KESTRION_SOURCE_DIR) + "/examples/demo/ABDICC.DAT";

bool IsCharacterDevice(const char* path) {
  struct stat info;
  return ::lstat(path, &info) == 0 && S_ISCHR(info.st_mode);
}

TEST(CliOutput, AFullStandardOutputIsAFailure) {
  ASSERT_TRUE(IsCharacterDevice("/dev/full"));
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"eval", "1+1"}, {"report", "structure", kDemoDictionary}}) {
    const CliRun r = RunCli(args, CliSetting().OutputTo("/dev/full"));
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_NE(r.err.find("standard output"), std::string::npos) << r.err;
  }
  ScratchFolder folder;
  folder.write("p.prx", "1+1");
  const CliRun run = RunCli({"run", folder.native("p.prx")}, CliSetting().OutputTo("/dev/full"));
  EXPECT_EQ(run.status, 1);
}

// A device is written into, never replaced by a regular file; a full one is a failure naming it.
TEST(CliOutput, ADeviceUnderOIsWrittenIntoAndStaysADevice) {
  const CliRun null = RunCli({"report", "structure", kDemoDictionary, "-o", "/dev/null"});
  EXPECT_EQ(null.status, 0) << null.err;
  EXPECT_TRUE(IsCharacterDevice("/dev/null"));
  const CliRun full = RunCli({"report", "structure", kDemoDictionary, "-o", "/dev/full"});
  EXPECT_EQ(full.status, 1);
  EXPECT_NE(full.err.find("/dev/full"), std::string::npos) << full.err;
  EXPECT_TRUE(IsCharacterDevice("/dev/full"));
}

// A FIFO receives the report; a link to a regular file stays a link and its file is replaced.
TEST(CliOutput, AFifoIsWrittenIntoAndALinkKeptAsALink) {
  ScratchFolder folder;
  const std::string fifo = folder.native("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Held open for reading and writing here, the FIFO takes the report without a reader waiting.
  const int held = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(held, 0);
  const CliRun toFifo = RunCli({"report", "screen", std::string(KESTRION_SOURCE_DIR) + "/examples/demo/ABPANT", "--screen",
                                "1", "-o", fifo});
  EXPECT_EQ(toFifo.status, 0) << toFifo.err;
  char first[2] = {};
  EXPECT_EQ(::read(held, first, 1), 1);
  ::close(held);
  struct stat info;
  ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));

  folder.write("target.txt", "old");
  std::filesystem::create_symlink("target.txt", folder.native("link.txt"));
  const CliRun viaLink = RunCli({"report", "structure", kDemoDictionary, "-o", folder.native("link.txt")});
  EXPECT_EQ(viaLink.status, 0) << viaLink.err;
  EXPECT_TRUE(std::filesystem::is_symlink(folder.native("link.txt")));
  EXPECT_NE(folder.read("target.txt").find("Report"), std::string::npos);
}

// /dev/stdout leads to the standard output, whatever that is: written into, never replaced.
TEST(CliOutput, DevStdoutIsWrittenIntoAsTheStandardOutput) {
  const CliRun r = RunCli({"report", "structure", kDemoDictionary, "-o", "/dev/stdout"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Report"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_symlink("/dev/stdout"));
}

// A file the process may not open is "not allowed", not "not found"; both name the file. (Run by
// an ordinary user, whom the file's permissions stop.)
TEST(CliOutput, NotAllowedIsToldFromNotFound) {
  ScratchFolder folder;
  folder.write("locked.prx", "1");
  ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(folder.native("locked.prx").c_str(), 0), 0);
  const CliRun locked =
      RunCli({"compare", folder.native("locked.prx"), folder.native("locked.prx")}, CliSetting().Unprivileged());
  EXPECT_EQ(locked.status, 1);
  EXPECT_NE(locked.err.find("Permiso denegado"), std::string::npos) << locked.err;
  EXPECT_NE(locked.err.find(folder.native("locked.prx")), std::string::npos) << locked.err;
  folder.write("a.txt", "a=1\r\n");
  const CliRun missing = RunCli({"compare", folder.native("a.txt"), folder.native("none.txt")});
  EXPECT_NE(missing.err.find("Fichero no encontrado"), std::string::npos) << missing.err;
  EXPECT_NE(missing.err.find(folder.native("none.txt")), std::string::npos) << missing.err;
}

}  // namespace

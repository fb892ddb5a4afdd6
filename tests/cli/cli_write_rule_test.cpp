// kestrion-cli outputs: an output that is one of the command's inputs is refused before anything is
// written; every output follows one rule (links written through, read-only files refused, nothing
// in /dev made or replaced); command-line names and texts are UTF-8 or refused.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "support/scratch_folder.h"

namespace {

const std::string kDemo = std::string(KESTRION_SOURCE_DIR) + "/examples/demo/";

struct OverInputCase {
  const char* what;
  std::vector<std::string> args;  // "@" stands for the scratch folder
  const char* victim;             // the input named as the output
};

std::string InFolder(const std::string& arg, const ScratchFolder& folder) {
  return arg.starts_with("@") ? folder.native(arg.substr(1)) : arg;
}

TEST(CliWriteRule, AnOutputThatIsAnInputIsRefusedAndTheInputKept) {
  const OverInputCase cases[] = {
      {"structure", {"report", "structure", "@ABDICC.DAT", "-o", "@ABDICC.DAT"}, "ABDICC.DAT"},
      {"relations", {"report", "structure", "@ABDICC.DAT", "-o", "@ABREL.DAT"}, "ABREL.DAT"},
      {"screen", {"report", "screen", "@ABPANT", "--screen", "1", "-o", "@ABPANT.PPN"}, "ABPANT.PPN"},
      {"compare", {"compare", "@s1.txt", "@s2.txt", "-o", "@s1.txt"}, "s1.txt"},
      {"compare via link", {"compare", "@s1.txt", "@s2.txt", "-o", "@to-s2"}, "s2.txt"},
      {"export", {"data", "export", "@ABDICC.DAT", "--cmdline", "DATABASE='@v.db'", "--file", "clientes", "-o", "@v.db"}, "v.db"},
  };
  for (const OverInputCase& c : cases) {
    ScratchFolder folder;
    for (const char* name : {"ABDICC.DAT", "ABREL.DAT", "ABPANT.PPN", "ABPANT.PAN"})
      std::filesystem::copy_file(kDemo + name, folder.native(name));
    folder.write("s1.txt", "A=1\r\n");
    folder.write("s2.txt", "A=2\r\n");
    std::filesystem::create_symlink("s2.txt", folder.native("to-s2"));
    std::vector<std::string> args;
    for (const std::string& arg : c.args) {
      std::string given = InFolder(arg, folder);
      if (const size_t at = given.find("'@"); at != std::string::npos) given.replace(at + 1, 1, folder.path() + "/");
      args.push_back(given);
    }
    if (std::string(c.what) == "export") {
      ASSERT_EQ(RunCli({"data", "create", args[2], "--cmdline", args[4]}).status, 0);
    }
    const std::string before = folder.read(c.victim);
    const CliRun r = RunCli(args);
    EXPECT_EQ(r.status, 1) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find("Fichero Existente"), std::string::npos) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.what == std::string("compare via link") ? "to-s2" : c.victim), std::string::npos) << r.err;
    EXPECT_EQ(folder.read(c.victim), before) << c.what;
  }
}

TEST(CliWriteRule, AMissingSavedListingIsAFailureNamingIt) {
  ScratchFolder folder;
  folder.write("s2.txt", "A=2\r\n");
  const CliRun r = RunCli({"compare", folder.native("nope.txt"), folder.native("s2.txt")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("nope.txt"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

// A link to nothing makes the file it leads to; the link stays a link.
TEST(CliWriteRule, ADanglingLinkIsWrittenThroughToItsTarget) {
  ScratchFolder folder;
  std::filesystem::create_symlink("made.txt", folder.native("link.txt"));
  const CliRun r = RunCli({"report", "structure", kDemo + "ABDICC.DAT", "-o", folder.native("link.txt")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::is_symlink(folder.native("link.txt")));
  EXPECT_NE(folder.read("made.txt").find("Report"), std::string::npos);
}

// A read-only file is not replaced because its folder can be written, for -o and for a set's PAN.
TEST(CliWriteRule, AReadOnlyTargetIsRefusedNamingIt) {
  ScratchFolder folder;
  folder.write("ro.txt", "keep");
  folder.write("page.html", "<body>Name <input maxlength=5></body>");
  std::filesystem::copy_file(kDemo + "ABPANT.PAN", folder.native("SET.PAN"));
  const std::string pan = folder.read("SET.PAN");
  ASSERT_EQ(::chmod(folder.native("ro.txt").c_str(), 0444), 0);
  ASSERT_EQ(::chmod(folder.native("SET.PAN").c_str(), 0444), 0);
  const CliRun out = RunCli({"report", "structure", kDemo + "ABDICC.DAT", "-o", folder.native("ro.txt")});
  EXPECT_EQ(out.status, 1);
  EXPECT_NE(out.err.find("Permiso denegado"), std::string::npos) << out.err;
  EXPECT_NE(out.err.find("ro.txt"), std::string::npos) << out.err;
  EXPECT_EQ(folder.read("ro.txt"), "keep");
  const CliRun set = RunCli({"import-html", folder.native("page.html"), folder.native("SET"), "--screen", "1"});
  EXPECT_EQ(set.status, 1);
  EXPECT_NE(set.err.find("Permiso denegado"), std::string::npos) << set.err;
  EXPECT_EQ(folder.read("SET.PAN"), pan);
}

// A read-only file is replaced when its owner asks for it with --force, and keeps its permissions;
// another user's file stays refused all the same.
TEST(CliWriteRule, AReadOnlyFileIsReplacedOnlyWhenItsOwnerForcesIt) {
  ScratchFolder folder;
  folder.write("page.html", "<body>Name <input maxlength=5></body>");
  folder.write("saved.txt", "a=1\r\n");
  folder.write("new.txt", "a=2\r\n");
  const std::string report = RunCli({"report", "structure", kDemo + "ABDICC.DAT"}).out;
  ASSERT_FALSE(report.empty());
  struct Case {
    std::vector<std::string> args;  // writing `file`
    std::string file;
    std::string written;  // a part of what the command writes
  };
  const Case cases[] = {
      {{"report", "structure", kDemo + "ABDICC.DAT", "-o", folder.native("out.txt")}, "out.txt", report},
      {{"compare", folder.native("saved.txt"), folder.native("new.txt"), "-o", folder.native("out.txt")}, "out.txt", "a=2"},
      {{"import-html", folder.native("page.html"), folder.native("SET"), "--screen", "1"}, "SET.PAN", "Name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    std::filesystem::copy_file(kDemo + "ABPANT.PAN", folder.native(c.file), std::filesystem::copy_options::overwrite_existing);
    const std::string before = folder.read(c.file);
    ASSERT_EQ(::chmod(folder.native(c.file).c_str(), 0444), 0);
    EXPECT_EQ(RunCli(c.args).status, 1);
    EXPECT_EQ(folder.read(c.file), before) << "refused without --force";
    std::vector<std::string> forced = c.args;
    forced.push_back("--force");
    const CliRun r = RunCli(forced);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(folder.read(c.file).find(c.written), std::string::npos);
    EXPECT_EQ(std::filesystem::status(folder.native(c.file)).permissions(), std::filesystem::perms(0444));
    std::filesystem::permissions(folder.native(c.file), std::filesystem::perms(0644));
  }
  // Another user's read-only file (only the superuser can give one away to test it).
  folder.write("theirs.txt", "keep");
  ASSERT_EQ(::chmod(folder.native("theirs.txt").c_str(), 0444), 0);
  if (::chown(folder.native("theirs.txt").c_str(), 65534, 65534) == 0) {
    const CliRun r = RunCli({"report", "structure", kDemo + "ABDICC.DAT", "-o", folder.native("theirs.txt"), "--force"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Permiso denegado"), std::string::npos) << r.err;
    EXPECT_EQ(folder.read("theirs.txt"), "keep");
  }
}

// A set's PAN that is a link is written through: the link stays and its file gets the screen.
TEST(CliWriteRule, ASetLinkedToItsPanIsWrittenThrough) {
  ScratchFolder folder;
  folder.write("page.html", "<body>Name <input maxlength=5></body>");
  std::filesystem::create_directory(folder.native("real"));
  std::filesystem::copy_file(kDemo + "ABPANT.PAN", folder.native("real/SET.PAN"));
  std::filesystem::create_symlink("real/SET.PAN", folder.native("SET.PAN"));
  const CliRun r = RunCli({"import-html", folder.native("page.html"), folder.native("SET"), "--screen", "9"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::is_symlink(folder.native("SET.PAN")));
  EXPECT_NE(folder.read("real/SET.PAN").find("Name"), std::string::npos);
}

// A read-only folder is named as such, not reported as a missing file.
// (Run by an ordinary user, whom the folder's permissions stop.)
TEST(CliWriteRule, AReadOnlyFolderIsNotAMissingFile) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder.native("ro"));
  folder.write("page.html", "<body>Name <input maxlength=5></body>");
  ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(folder.native("ro").c_str(), 0555), 0);
  const CliRun r = RunCli({"import-html", folder.native("page.html"), folder.native("ro/SET"), "--screen", "1"},
                          CliSetting().Unprivileged());
  ::chmod(folder.native("ro").c_str(), 0755);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.find("no encontrado"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Permiso denegado"), std::string::npos) << r.err;
}

// Names and --cmdline texts come in UTF-8: held in Windows-1252 as the same name, or refused.
TEST(CliWriteRule, CommandLineTextsAreUtf8OrRefused) {
  ScratchFolder folder;
  std::filesystem::copy_file(kDemo + "ABDICC.DAT", folder.native("ABDICC.DAT"));
  const CliRun made = RunCli({"data", "create", folder.native("ABDICC.DAT"), "--cmdline",
                              "DATABASE='" + folder.path() + "/caf\xC3\xA9.db'"});
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_TRUE(std::filesystem::exists(folder.native("caf\xC3\xA9.db")));
  EXPECT_FALSE(std::filesystem::exists(folder.native("caf\xC3\x83\xC2\xA9.db")));

  folder.write("r\xC3\xA9.txt", "keep");
  const CliRun latin = RunCli({"report", "structure", kDemo + "ABDICC.DAT", "-o", folder.native("r\xE9.txt")});
  EXPECT_NE(latin.status, 0);
  EXPECT_NE(latin.err.find("r\\xE9.txt"), std::string::npos) << latin.err;
  EXPECT_EQ(folder.read("r\xC3\xA9.txt"), "keep");
  const CliRun latinText = RunCli({"data", "create", folder.native("ABDICC.DAT"), "--cmdline", "DATABASE='x\xE9.db'"});
  EXPECT_NE(latinText.status, 0);
  EXPECT_NE(latinText.err.find("x\\xE9.db"), std::string::npos) << latinText.err;
}

// The prefix of a dictionary is what stands before DICC.DAT, for every command.
TEST(CliWriteRule, ADictionaryPrefixIsWhatStandsBeforeDicc) {
  ScratchFolder folder;
  std::filesystem::copy_file(kDemo + "ABDICC.DAT", folder.native("XYZDICC.DAT"));
  const std::string dictionary = folder.native("XYZDICC.DAT");
  EXPECT_EQ(RunCli({"check", dictionary}).status, 0);
  const CliRun report = RunCli({"report", "structure", dictionary});
  EXPECT_EQ(report.status, 0) << report.err;
  const CliRun made = RunCli({"data", "create", dictionary, "--cmdline", "DATABASE='" + folder.native("x.db") + "'"});
  EXPECT_EQ(made.status, 0) << made.err;
}

TEST(CliWriteRule, AnUnknownScanParameterIsNamedOnStandardError) {
  ScratchFolder folder;
  folder.write("page.html", "<table><tr><td>x</td></tr></table>");
  const CliRun r = RunCli({"scan", folder.native("page.html"), folder.native("out.txt"), "SELEKT_TAGS=td", "OUTTAGTEXT=yes"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("SELEKT_TAGS"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("OUTTAGTEXT"), std::string::npos) << r.err;
}

// Readers take only regular files: a FIFO named as a screen layout, or a procedure, is a finding
// naming it and never blocks; a PAN that is a folder is named as such.
TEST(CliWriteRule, ReadersTakeOnlyRegularFiles) {
  ScratchFolder folder;
  std::filesystem::copy_file(kDemo + "ABPANT.PPN", folder.native("ABF.PPN"));
  ASSERT_EQ(::mkfifo(folder.native("ABF.PAN").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(folder.native("P.PRX").c_str(), 0600), 0);
  for (const std::string& path : {folder.path(), folder.native("P.PRX")}) {
    const CliRun r = RunCli({"check", path});
    EXPECT_EQ(r.status, 1) << path;
    EXPECT_NE(r.out.find(path == folder.path() ? "ABF.PAN" : "P.PRX"), std::string::npos) << r.out;
  }
  ScratchFolder other;
  other.write("page.html", "<body>Name <input maxlength=5></body>");
  std::filesystem::create_directory(other.native("SET.PAN"));
  const CliRun r = RunCli({"import-html", other.native("page.html"), other.native("SET"), "--screen", "1"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("a folder"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("SET.PAN"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("STRCONCATERR"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Field:"), std::string::npos) << "said once, without the lookups of the page's fields: " << r.err;
  const CliRun compare = RunCli({"compare", other.path(), other.native("page.html")});
  EXPECT_EQ(compare.status, 1);
  EXPECT_NE(compare.err.find("a folder"), std::string::npos) << compare.err;
}

// check names what it cannot read by name instead of passing over it: a name that is not UTF-8, a
// name Windows-1252 cannot hold, a link loop.
TEST(CliWriteRule, CheckNamesFilesItCannotReachByName) {
  ScratchFolder folder;
  folder.write("OK\xE9.PRX", "1+1");
  folder.write("Z\xD0\xAF.PRX", "1+1");
  std::filesystem::create_symlink("LOOP.PRX", folder.native("LOOP.PRX"));
  const CliRun r = RunCli({"check", folder.path()});
  EXPECT_EQ(r.status, 1);
  for (const char* named : {"OK\\xE9.PRX", "Z\\xD0\\xAF.PRX", "LOOP.PRX"}) EXPECT_NE(r.out.find(named), std::string::npos) << named << ": " << r.out;
}

// Starts kestrion-cli with `args`, its output thrown away; the process id.
pid_t StartCli(const std::vector<std::string>& args) {
  const std::string program = std::string(KESTRION_BINARY_DIR) + "/app/kestrion-cli";
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int ExitStatus(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Two imports into one set at once: the second reads the first's result, so both screens are kept.
TEST(CliWriteRule, TwoImportsIntoOneSetAtOnceKeepBothScreens) {
  constexpr int kTries = 12;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    ScratchFolder folder;
    folder.write("one.html", "<body>First <input maxlength=5></body>");
    folder.write("two.html", "<body>Second <input maxlength=5></body>");
    const std::string set = folder.native("SET");
    const pid_t one = StartCli({"import-html", folder.native("one.html"), set, "--screen", "1"});
    const pid_t two = StartCli({"import-html", folder.native("two.html"), set, "--screen", "2"});
    ASSERT_EQ(ExitStatus(one), 0);
    ASSERT_EQ(ExitStatus(two), 0);
    const std::string pan = folder.read("SET.PAN");
    ASSERT_NE(pan.find("First"), std::string::npos) << "try " << attempt << ": " << pan;
    ASSERT_NE(pan.find("Second"), std::string::npos) << "try " << attempt << ": " << pan;
  }
}

}  // namespace

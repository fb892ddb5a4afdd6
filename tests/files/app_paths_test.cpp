// Application folders by kind, %NAME% expansion, start-up set-up and the folder choice.
#include "files/app_paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>

#include "files/app_folder_choice.h"
#include "files/path_expand.h"
#include "files/paths.h"
#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "support/kernel_fixture.h"
#include "support/scratch_folder.h"

namespace {

// Checks how application folders are derived from the environment slots, how %NAME% references in
// paths expand, and how start-up and the folder choice fill those slots. A test writes slots with
// Set, calls the path functions and reads back either their result or the slots. The working
// folder and TMPDIR belong to the whole process, so the fixture moves into a scratch folder and
// fixes TMPDIR before each test and puts both back afterwards. Expected paths are built from the
// scratch folder because several defaults depend on the working folder.
class AppPaths : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    const char* tmpdir = std::getenv("TMPDIR");
    // The value is copied before setenv, which may invalidate the pointer that getenv returned.
    if (tmpdir) oldTmpdir = tmpdir;
    ::setenv("TMPDIR", "/var/tmp", 1);
    ::unsetenv("TEMP");
    ASSERT_EQ(::chdir(scratch.path().c_str()), 0);
  }
  // The working folder is restored first, while the scratch folder still exists: members are
  // destroyed after TearDown. An empty oldTmpdir stands for a variable that was not set, so TMPDIR
  // is removed again in that case.
  void TearDown() override {
    std::filesystem::current_path(startFolder);
    oldTmpdir.empty() ? ::unsetenv("TMPDIR") : ::setenv("TMPDIR", oldTmpdir.c_str(), 1);
    KernelTest::TearDown();
  }
  // A failed ASSERT leaves only this helper, not the test that called it. The length is narrowed
  // to 16 bits, so values must stay below 65536 bytes.
  static void Set(uint16_t slot, const std::string& value) {
    ASSERT_EQ(EnvSet(env::kAppGroup, slot, TextRef(value.data(), static_cast<uint16_t>(value.size()))), 0);
  }
  static std::string Slot(uint16_t slot) { return Bytes(EnvGet(env::kAppGroup, slot)); }
  // This is the scratch folder in runtime form, not a query of the process: it keeps its value
  // after a test has moved to another folder.
  std::string Cwd() const { return scratch.runtime(); }

  // Member initialisers run before SetUp, so this still records the folder from before the chdir.
  std::filesystem::path startFolder = std::filesystem::current_path();
  std::string oldTmpdir;
  ScratchFolder scratch;
  PoolScope scope;
};

// The document folder comes from kDataPath and the help and backup folders hang below their
// parents. Here "..\data" is resolved against D:\docs, which gives D:\data. Kinds 0 and 8 lie
// outside the range and give an empty text.
TEST_F(AppPaths, KindsFromTheSlots) {
  Set(env::kCommandLine, "\"C:\\Program Files\\kestrion.exe\" CLIENTES.PPN");
  Set(env::kDocPath, "C:\\apps\\app1");
  Set(env::kDataPath, "D:\\docs");
  const struct {
    uint16_t kind;
    std::string expected;
  } cases[] = {
      {apppath::kRunPath, "C:\\Program Files"},
      {apppath::kDefault, "C:\\apps\\app1"},
      {apppath::kData, "D:\\data"},  // "C" is below "F": "..\data" against kind 4, which is (0,6)
      {apppath::kDocs, "D:\\docs"},
      {apppath::kHelp, "C:\\apps\\app1\\Help"},
      {apppath::kBackup, "D:\\docs\\Backups"},
      {apppath::kBackRel, Cwd() + "\\Backups"},
      {0, ""},
      {8, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Bytes(AppPath(c.kind)), c.expected) << c.kind;
}

// The first character of the run path picks the base of the data folder. With "\" the base is the
// application folder, so \srv\apps\app1 gives \srv\apps\data.
TEST_F(AppPaths, DataFolderFromTheApplicationFolderWhenRunFromFOrAbove) {
  Set(env::kCommandLine, "\\usr\\bin\\kestrion");  // "\" is above "F"
  Set(env::kDocPath, "\\srv\\apps\\app1");
  EXPECT_EQ(Bytes(AppPath(apppath::kData)), "\\srv\\apps\\data");
  EXPECT_EQ(Bytes(AppPath(apppath::kRunPath)), "\\usr\\bin");
}

// With no slots set, the documents fall back to the working folder, while the default folder stays
// empty and the backup folder stays relative.
TEST_F(AppPaths, EmptySlots) {
  EXPECT_EQ(Bytes(AppPath(apppath::kBackup)), "Backups");
  EXPECT_EQ(Bytes(AppPath(apppath::kDocs)), Cwd());
  EXPECT_EQ(Bytes(AppPath(apppath::kDefault)), "");
  Set(env::kDatabase, "srv1, ventas ,ana,secret");
  // Just the first two items of the database slot, server and database, become folders, and the
  // blanks around the second are dropped. The other two must not show up in a path.
  EXPECT_EQ(Bytes(AppPath(apppath::kBackRel)), Cwd() + "\\Backups\\SRV1\\ventas");  // normalised: bare names upper-cased
  // The database slot is still set here, yet kBackup does not use it; it affects kBackRel.
  EXPECT_EQ(Bytes(AppPathJoin("x.PPN"_t, apppath::kBackup)), "Backups\\x.PPN");
}

// TEMP is unset by the fixture, so %TEMP% takes its value from TMPDIR, with the slashes turned
// round. An unknown name expands to nothing, but "%%" ends the expansion and leaves even a later
// %TEMP% as written.
TEST_F(AppPaths, ExpandTable) {
  Set(env::kHelpPath, "C:\\ayuda");
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"%TEMP%\\x", "\\var\\tmp\\x"},
      {"%temp%\\x", "\\var\\tmp\\x"},
      {"%Temp%\\x%TEMP%", "\\var\\tmp\\x\\var\\tmp"},
      {"%APPPATH_HELP%", "C:\\ayuda"},
      {"%apppath_help%", ""},  // folder names are exact: this one goes to EnvExpand, which knows none
      {"%HELPPATH%\\i.html", "C:\\ayuda\\i.html"},
      {"a%NOSUCH%b", "ab"},
      {"a%%b%TEMP%", "a%%b%TEMP%"},
      {"%SYSTEMDRIVE%\\x", "\\x"},
      {"no references", "no references"},
  };
  for (const auto& c : cases) EXPECT_EQ(Bytes(PathExpand(StrFromC(c.text))), c.expected) << c.text;
}

// The slot contains a reference to itself. What counts is that the expansion stops and succeeds;
// the resulting text is not fixed here.
TEST_F(AppPaths, ASelfReferenceEnds) {
  Set(env::kDocPath, "%APPPATH_DEFAULT%x");
  EXPECT_TRUE(PathExpand("%APPPATH_DEFAULT%"_t).ok());
}

TEST_F(AppPaths, InitFromTheRunPathCreatesTheBackupFolder) {
  Set(env::kCommandLine, "C:\\bin\\kestrion.exe");
  Set(env::kDataPath, scratch.runtime("docs"));
  EXPECT_EQ(AppPathInit(apppathinit::kDesigner), 0);
  EXPECT_EQ(Slot(env::kDocPath), "C:\\bin");
  EXPECT_EQ(Slot(env::kHelpPath), "C:\\bin\\Help");
  EXPECT_TRUE(std::filesystem::is_directory(scratch.native("docs/Backups")));
  // A folder that is already set wins over the run path, so this second call must not put C:\bin
  // back.
  Set(env::kDocPath, "kept");
  EXPECT_EQ(AppPathInit(apppathinit::kFromRunPath), 0);
  EXPECT_EQ(Slot(env::kDocPath), "kept");
}

TEST_F(AppPaths, InitFromTheOption) {
  Set(env::kCommandLine, "kestrion /DPATH:'C:\\Apps\\Mine'");
  EXPECT_EQ(AppPathInit(apppathinit::kFromOption), 0);
  EXPECT_EQ(Slot(env::kDocPath), "C:\\Apps\\Mine");
  EXPECT_EQ(Slot(env::kHelpPath), "C:\\Apps\\Mine\\Help");
  // The slot still holds C:\Apps\Mine from the first call. kFromOption replaces it even when the
  // option is absent, using APPS beside the working folder.
  Set(env::kCommandLine, "kestrion");
  EXPECT_EQ(AppPathInit(apppathinit::kFromOption), 0);
  // Parts 3 keeps drive and directory and drops the last name. The temporaries from Cwd live until
  // the end of the statement, so Bytes has to copy the result within it.
  const std::string parent = Bytes(PathSplit(TextRef(Cwd().data(), static_cast<uint16_t>(Cwd().size())), 3));
  EXPECT_EQ(Slot(env::kDocPath), parent + "\\APPS");
}

TEST_F(AppPaths, FolderChoiceRemembersAndEntersTheChosenFolder) {
  std::filesystem::create_directories(scratch.native("app1"));
  const std::string chosen = scratch.runtime("app1");
  std::string offered, title;
  // The returned reference points into chosen, which outlives both calls of AppFolderChoose.
  const auto ask = [&](TextRef start, TextRef t) {
    offered = Bytes(start), title = Bytes(t);
    return TextRef(chosen.data(), static_cast<uint16_t>(chosen.size()));
  };
  EXPECT_EQ(AppFolderChoose(ask), 0);
  EXPECT_EQ(offered, Cwd());  // no config.txt yet
  EXPECT_EQ(title, "Kestrion. Seleccionar Carpeta de Aplicaci\xF3n");
  // The choice is stored in the folder the program started from, and only then does the working
  // folder change, so the next start finds it there.
  EXPECT_EQ(scratch.read("config.txt"), chosen);
  EXPECT_EQ(std::filesystem::current_path(), scratch.native("app1"));
  EXPECT_TRUE(std::filesystem::is_directory(scratch.native("app1/Backups")));

  // Next start from the same folder: the remembered folder is offered.
  ASSERT_EQ(::chdir(scratch.path().c_str()), 0);
  EXPECT_EQ(AppFolderChoose(ask), 0);
  EXPECT_EQ(offered, chosen);
}

// A cancelled choice passes its code through. Choosing the current folder succeeds but changes
// nothing: config.txt keeps its text and no Backups folder is made.
TEST_F(AppPaths, FolderChoiceCancelledOrUnchanged) {
  scratch.write("config.txt", "somewhere");
  EXPECT_EQ(AppFolderChoose([](TextRef, TextRef) { return TextRef::Fail(rc::kCancelled); }), rc::kCancelled);
  const std::string same = Cwd();
  EXPECT_EQ(AppFolderChoose([&](TextRef, TextRef) { return TextRef(same.data(), static_cast<uint16_t>(same.size())); }), 0);
  EXPECT_EQ(scratch.read("config.txt"), "somewhere");
  EXPECT_FALSE(std::filesystem::exists(scratch.native("Backups")));
}

// A variable whose value Windows-1252 cannot hold expands to no path: narrowed, "/tmp/Я" would
// read as "/tmp//", another folder.
TEST_F(AppPaths, AVariableTheCodePageCannotHoldIsRefused) {
  ::setenv("TMPDIR", "/tmp/\xD0\xAF", 1);
  // The failure covers the whole path, not just the variable, and the error detail names the
  // reference that caused it.
  const TextRef expanded = PathExpand("%TEMP%\\r.txt"_t);
  EXPECT_EQ(expanded.code(), rc::kBadStringType);
  EXPECT_NE(Bytes(ErrorDetailText()).find("%TEMP%"), std::string::npos);
}

}  // namespace

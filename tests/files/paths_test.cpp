// Taking runtime paths apart and putting them together.
#include "files/paths.h"

#include <gtest/gtest.h>

#include "kernel/pool.h"
#include "kernel/text.h"
#include "support/kernel_fixture.h"

namespace {

// Feeds literal paths to the functions that split, join and resolve them, and compares the text
// that comes back. It works on text alone, so the paths need not exist. Most cases stand in tables
// whose rows pair the inputs with the expected result; the last test also shows that failures pass
// through as codes.
class Paths : public KernelTest {
 protected:
  PoolScope scope;
};

// The parts add up as bits: 1 drive, 2 directory, 4 name, 8 extension. So 7 is the path without
// its extension, and 12 is the name with it; the dot appears only when the name is asked for too.
// A file in the root has no directory part, which is why C:\FILE.DAT with 7 gives C:FILE.
TEST_F(Paths, SplitTable) {
  const struct {
    const char* path;
    uint16_t parts;
    const char* expected;
  } cases[] = {
      {"C:\\apps\\app1\\FILE.DAT", 7, "C:\\apps\\app1\\FILE"},
      {"C:\\apps\\app1\\FILE.DAT", 8, "DAT"},
      {"C:\\apps\\app1\\FILE.DAT", 4, "FILE"},
      {"C:\\apps\\app1\\FILE.DAT", 3, "C:\\apps\\app1"},
      {"C:\\apps\\app1\\FILE.DAT", 2, "\\apps\\app1"},
      {"C:\\apps\\app1\\FILE.DAT", 6, "\\apps\\app1\\FILE"},
      {"C:\\apps\\app1\\FILE.DAT", 12, "FILE.DAT"},
      {"a.b\\c", 8, ""},
      {"a.b\\c", 4, "c"},
      {"C:\\FILE.DAT", 3, "C:"},
      {"C:\\FILE.DAT", 7, "C:FILE"},
      {"C:FILE.DAT", 5, "C:FILE"},
      {"FILE.DAT", 3, ""},
      {"FILE.DAT", 15, "FILE.DAT"},
      {"\"x.y\\z\"\\n.e", 4, "n"},  // the dot and backslash inside quotes do not count
      {"", 15, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Bytes(PathSplit(StrFromC(c.path), c.parts)), c.expected) << c.path << " " << c.parts;
}

// One separator is put in where the folder does not end with one, but separators already there are
// not merged: "C:\x\" with "\y" keeps both. If either side is empty, none is added.
TEST_F(Paths, JoinTable) {
  const struct {
    const char* folder;
    const char* name;
    const char* expected;
  } cases[] = {
      {"C:", "data", "C:\\data"},
      {"C:\\x", "y/z", "C:\\x\\y\\z"},
      {"C:\\x\\", "\\y", "C:\\x\\\\y"},
      {"C:\\x\\", "y", "C:\\x\\y"},
      {"", "y", "y"},
      {"x", "", "x"},
      {"/home/ana", "apps", "\\home\\ana\\apps"},
  };
  for (const auto& c : cases) EXPECT_EQ(Bytes(PathJoin(StrFromC(c.folder), StrFromC(c.name))), c.expected) << c.folder;
}

// Each ".." takes away one folder of the base and each "." is dropped, so "..\..\data" climbs from
// C:\apps\app1 to C:\data.
TEST_F(Paths, ResolveTable) {
  const struct {
    const char* base;
    const char* relative;
    const char* expected;
  } cases[] = {
      {"C:\\apps\\app1", "..\\data", "C:\\apps\\data"},
      {"C:\\apps\\app1", "..\\..\\data", "C:\\data"},
      {"C:\\apps\\app1", "Help", "C:\\apps\\app1\\Help"},
      {"C:\\apps\\app1", ".\\x\\.\\.\\y", "C:\\apps\\app1\\x\\y"},
      {"C:\\apps\\app1", "..", "C:\\apps"},
      {"", "Backups", "Backups"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Bytes(PathResolve(StrFromC(c.base), StrFromC(c.relative))), c.expected) << c.relative;
}

TEST_F(Paths, ExtensionsAndSlashes) {
  EXPECT_EQ(Bytes(PathAddExt("name"_t, "PPN"_t)), "name.PPN");
  EXPECT_EQ(Bytes(PathAddExt("name"_t, ""_t)), "name");
  EXPECT_EQ(Bytes(PathAddExt(""_t, "PPN"_t)), "PPN");
  EXPECT_EQ(Bytes(PathSlashes("a/b\\c/"_t)), "a\\b\\c\\");
  // 0x82 is type 2 with the high bit set, which gives the same extension in lower case.
  EXPECT_EQ(Bytes(DataFileExt(0x82)), "fd");
  EXPECT_EQ(Bytes(DataFileExt(2)), "FD");
  EXPECT_EQ(Bytes(DataFileExt(6)), "TXT");
  EXPECT_EQ(Bytes(DataFileExt(1)), "");
  // A failed input is handed on with its own code, so calls can be nested and checked once at the
  // end.
  EXPECT_EQ(PathSplit(TextRef::Fail(145), 7).code(), 145);
  EXPECT_EQ(PathJoin("a"_t, TextRef::Fail(145)).code(), 145);
}

}  // namespace

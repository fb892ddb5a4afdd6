// Files asked for in another case than they have on disk are still found, step by step.
#include "os/case_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "os/folder_scan.h"
#include "os/os_files.h"
#include "support/scratch_folder.h"

namespace {

// The folders have mixed case and the file lower case, so requests in other spellings can only
// succeed by matching, on a file system that tells case apart.
class CaseLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(scratch.native("Apps/Ventas"));
    scratch.write("Apps/Ventas/clientes.ppn", "x");
  }
  ScratchFolder scratch;
};

// Collects the names a pattern lists. They are sorted because a folder gives its entries in no
// fixed order, and the tests compare whole vectors.
std::vector<std::string> Scan(const std::string& pattern) {
  std::vector<std::string> names;
  FolderScan(pattern, [&](std::string_view name) {
    names.emplace_back(name);
    return true;
  });
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST_F(CaseLookup, EveryStepIsMatchedWithoutCase) {
  EXPECT_EQ(NativeCaseResolve(scratch.native("APPS/ventas/CLIENTES.PPN")), scratch.native("Apps/Ventas/clientes.ppn"));
  // The runtime form goes through both stages: backslashes become slashes, then each step is
  // matched against the disk.
  EXPECT_EQ(NativeFileName(scratch.runtime("apps\\VENTAS\\Clientes.Ppn")), scratch.native("Apps/Ventas/clientes.ppn"));
}

TEST_F(CaseLookup, AnExactNameIsTakenAsItIs) {
  // Two files now differ only in case, so a search without case could answer either; the exact
  // spelling has to win.
  scratch.write("Apps/Ventas/CLIENTES.PPN", "y");
  EXPECT_EQ(NativeCaseResolve(scratch.native("Apps/Ventas/CLIENTES.PPN")), scratch.native("Apps/Ventas/CLIENTES.PPN"));
}

TEST_F(CaseLookup, AMissingTailKeepsItsSpellingInTheMatchedFolder) {
  EXPECT_EQ(NativeCaseResolve(scratch.native("APPS/ventas/Nuevo.PPN")), scratch.native("Apps/Ventas/Nuevo.PPN"));
  // "apps" is matched to "Apps", but "Otra" does not exist, so it and everything after it stay as
  // asked.
  EXPECT_EQ(NativeCaseResolve(scratch.native("apps/Otra/x/y")), scratch.native("Apps/Otra/x/y"));
}

TEST_F(CaseLookup, OpeningForReadFindsTheFile) {
  FILE* f = OsOpenStream(scratch.runtime("APPS\\VENTAS\\CLIENTES.PPN"), "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::fgetc(f), 'x');
  std::fclose(f);
}

TEST_F(CaseLookup, FolderScanMatchesWildcardsWithoutCase) {
  scratch.write("Apps/Ventas/facturas.PAN", "z");
  EXPECT_EQ(Scan(scratch.runtime("apps\\ventas\\*.PPN")), std::vector<std::string>{"clientes.ppn"});
  // A bare star also lists "." and "..", which "*.PPN" above does not.
  EXPECT_EQ(Scan(scratch.runtime("Apps\\Ventas\\*")),
            (std::vector<std::string>{".", "..", "clientes.ppn", "facturas.PAN"}));
  EXPECT_EQ(Scan(scratch.runtime("APPS\\Ventas\\.")), std::vector<std::string>{"."});
  EXPECT_EQ(Scan(scratch.runtime("Apps\\Ventas\\CLIENTES.PPN")), std::vector<std::string>{"clientes.ppn"});
  EXPECT_TRUE(Scan(scratch.runtime("Apps\\Ventas\\*.DAT")).empty());
  EXPECT_TRUE(Scan(scratch.runtime("Nada\\*")).empty());
  // After the final separator the pattern is empty, and an empty pattern lists nothing.
  EXPECT_TRUE(Scan(scratch.runtime("Apps\\")).empty());
}

// A name on disk that Windows-1252 cannot hold is no entry of a listing and never the match of a
// runtime name: cut to its low byte, "aЯ.txt" would list as "a/.txt".
TEST_F(CaseLookup, NamesTheCodePageCannotHoldAreLeftOut) {
  scratch.write("Apps/a\xD0\xAF.txt", "x");
  scratch.write("Apps/b.txt", "x");
  EXPECT_EQ(Scan(scratch.runtime("Apps") + "\\*.txt"), std::vector<std::string>{"b.txt"});
  // With unknown characters narrowed to "?", the name on disk would read "a?.txt" and equal this
  // request without case. It must not match, so the request keeps its own spelling.
  EXPECT_EQ(NativeFileName(scratch.runtime("Apps") + "\\A?.TXT"), scratch.native("Apps") + "/A?.TXT");
}

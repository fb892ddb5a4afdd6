// The applications of a ZRA: read from the file or its folder, found by identifier, faults named.
#include "runner/run_apps.h"

#include <gtest/gtest.h>

#include "kernel/result_codes.h"
#include "runner/runner_fixture.h"

namespace {

using RunAppsTest = RunnerTest;

// Reads application lists from the scratch copy of the demo, looks entries up in them and provokes
// the faults. RunAppsRead accepts the file or the folder that holds it and fills a RunApps;
// RunAppFind then points into that list. A failure answers a code and leaves its wording in the
// shared error detail.
TEST_F(RunAppsTest, ReadsEveryApplicationOfTheFileOrOfTheFolderThatHoldsIt) {
  for (const std::string& path : {scratch_.runtime("VENTAS.ZRA"), scratch_.runtime()}) {
    SCOPED_TRACE(path);
    RunApps apps;
    ASSERT_EQ(RunAppsRead(path, apps), 0) << Detail();
    EXPECT_EQ(apps.file, scratch_.runtime("VENTAS.ZRA"));
    EXPECT_EQ(apps.folder, scratch_.runtime());
    ASSERT_EQ(apps.apps.size(), 2u);
    const RunApp& ventas = apps.apps[0];
    EXPECT_EQ(ventas.id + "|" + ventas.name + "|" + ventas.menuFile + "|" + ventas.dataFolder, "AB|Ventas|ABMENU.PPN|DATOS");
    EXPECT_EQ(apps.apps[1].id + "|" + apps.apps[1].menuFile, "AC|");
    EXPECT_EQ(apps.apps[1].line, 2);
    EXPECT_EQ(RunAppChoices(apps), "AB Ventas,AC Contabilidad");
  }
}

TEST_F(RunAppsTest, FindsAnApplicationByItsIdentifierOrTheOnlyOneWithout) {
  RunApps apps;
  ASSERT_EQ(RunAppsRead(scratch_.runtime("VENTAS.ZRA"), apps), 0);
  const RunApp* app = nullptr;
  // Case does not matter: ac finds AC.
  ASSERT_EQ(RunAppFind(apps, "ac", app), 0);
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->id, "AC");
  // Code 0 with a null pointer is a valid answer, so a caller must test the pointer as well as the
  // code.
  ASSERT_EQ(RunAppFind(apps, "", app), 0);
  EXPECT_EQ(app, nullptr);  // two listed: the user chooses
  // Dropping AC leaves AB alone, and the same empty identifier now finds it.
  apps.apps.pop_back();
  ASSERT_EQ(RunAppFind(apps, "", app), 0);
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->id, "AB");
  EXPECT_EQ(RunAppFind(apps, "ZZ", app), rc::kDataError);
  EXPECT_EQ(Detail(), scratch_.native("VENTAS.ZRA") + ": no application ZZ");  // the file as on this system
}

TEST_F(RunAppsTest, AMissingFileAFolderWithoutOneAndAFileListingNothingAreNamed) {
  // The file holds just one empty line, so it can be read but lists nothing.
  scratch_.write("VACIO.TXT", "\r\n");
  std::filesystem::create_directory(scratch_.native("vacia"));
  std::filesystem::create_directory(scratch_.native("dos"));
  // Two application files in one folder are refused, since neither can be preferred.
  scratch_.write("dos/A.ZRA", "A,Uno\r\n");
  scratch_.write("dos/B.ZRA", "B,Dos\r\n");
  struct Case {
    std::string path;
    ResultCode code;
    std::string detail;
  };
  const Case cases[] = {
      {scratch_.runtime("NADA.ZRA"), rc::kFileNotFound, scratch_.runtime("NADA.ZRA")},
      {scratch_.runtime("vacia"), rc::kFileNotFound, "no application file (*.ZRA) in " + scratch_.runtime("vacia")},
      {scratch_.runtime("dos"), rc::kDataError, "several application files (*.ZRA) in " + scratch_.runtime("dos") + ": name one"},
      {scratch_.runtime("VACIO.TXT"), rc::kDataError, scratch_.runtime("VACIO.TXT") + ": no application listed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Cleared for each case, or the search below could match the wording of the previous fault.
    ErrorDetailClear();
    RunApps apps;
    EXPECT_EQ(RunAppsRead(c.path, apps), c.code);
    EXPECT_NE(Bytes(ErrorDetailText()).find(c.detail), std::string::npos) << Bytes(ErrorDetailText());
  }
}

}  // namespace

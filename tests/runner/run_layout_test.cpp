// A screen to run: its layout's fields and visible texts, and the data files OPEN$ opens.
#include "runner/run_layout.h"

#include <gtest/gtest.h>

#include "kernel/env_table.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "runner/run_files.h"
#include "runner/run_start.h"
#include "runner/runner_fixture.h"

namespace {

using RunLayoutTest = RunnerTest;

// Reads screen layouts into a RunLayout, and opens the data files named in a screen's parameter
// text. A RunPlace gives the screen set and the number within it. Opening files needs a started
// application, because the OPEN$ numbers are looked up in its dictionary.
TEST_F(RunLayoutTest, TheClientCardHasItsTenFieldsAndItsTextsWithoutTheHeader) {
  scratch_.write("CABE.PAN", "\" 10 1 1<html>\"\r\n\" 10 2 5Hola\"\r\n\" 11 3 5 1 110A\"\r\n");
  RunLayout layout;
  ASSERT_EQ(RunLayoutRead(RunPlace{scratch_.runtime("ABPANT"), 1}, layout), 0) << Detail();
  ASSERT_EQ(layout.fields.size(), 10u);
  EXPECT_EQ(layout.fields[1].row, 5);
  EXPECT_EQ(layout.fields[1].column, 17);
  EXPECT_EQ(layout.fields[1].fieldNo, 2);
  ASSERT_FALSE(layout.texts.empty());
  EXPECT_EQ(layout.texts[0].text, "Ficha de Cliente");
  EXPECT_EQ(layout.texts[0].row, 2);
  EXPECT_EQ(layout.texts[0].column, 3);
  // The same RunLayout is used again: one text and one field show that its old contents are
  // replaced, and that the <html> text is left out.
  ASSERT_EQ(RunLayoutRead(RunPlace{scratch_.runtime("CABE"), 1}, layout), 0) << Detail();
  ASSERT_EQ(layout.texts.size(), 1u);
  EXPECT_EQ(layout.texts[0].text, "Hola");
  EXPECT_EQ(layout.fields.size(), 1u);
  // This field line stops before its last item, so it cannot be read as a field.
  scratch_.write("ROTA.PAN", "\" 11 3 5 1\"\r\n");
  EXPECT_EQ(RunLayoutRead(RunPlace{scratch_.runtime("ROTA"), 1}, layout), rc::kSyntaxError);
  EXPECT_NE(Bytes(ErrorDetailText()).find("the layout of " + scratch_.runtime("ROTA") + " #1"), std::string::npos) << Bytes(ErrorDetailText());
}

TEST_F(RunLayoutTest, OpenSelectsTheListedFilesAndNamesANumberWithoutFile) {
  RunApps apps;
  ASSERT_EQ(RunAppsRead(scratch_.runtime("VENTAS.ZRA"), apps), 0);
  RunData data;
  ASSERT_EQ(RunAppStart(apps, apps.apps[0], data), 0) << Detail();
  EXPECT_EQ(RunFilesOpen("OPEN$=1,2:EDIT$=A"_t), 0) << Detail();
  // Starts at 1 so that the 0 below must come from the counter.
  uint32_t records = 1;
  EXPECT_EQ(DataFiles().DataFileCounter(2, records), 0) << Detail();
  EXPECT_EQ(records, 0u);
  // File 1 exists, so the detail names item 2, the position in the list, along with number 9.
  EXPECT_EQ(RunFilesOpen("OPEN$=1,9"_t), rc::kFileOutBound);
  EXPECT_EQ(Bytes(ErrorDetailText()), "OPEN$ item 2: the dictionary has no file 9");
}

}  // namespace

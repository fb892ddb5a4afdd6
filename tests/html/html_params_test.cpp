// Scan parameters: their case rules and special names, scan definitions, and the list syntax.
#include <gtest/gtest.h>

#include "expr/sys_vars.h"
#include "html/html_fixture.h"
#include "html/html_scan.h"
#include "html/html_scanner.h"
#include "kernel/command_line.h"
#include "kernel/env_table.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/value_arrays.h"

namespace {

using HtmlParamTest = HtmlTest;

// The value is turned into a std::string while the pool scope is still open, so callers can
// compare it after the scope has closed.
std::string Param(const char* name) {
  PoolScope scope;
  return Bytes(HtmlParam(StrFromC(name)));
}

TEST_F(HtmlParamTest, ValuesFollowTheCaseRulesAndTheSpecialNames) {
  // Both = and : separate a name from its value. The bare none is upper-cased like any bare value,
  // which is how it comes to count as NONE.
  ASSERT_EQ(EnvSet(env::kAppGroup, env::kCommandLine,
                   "prog SELECT_TAGS=td avoid_tags='a,b' begin_text:x OUTTEXT_EXP='_$()' SELECT_FORM=none"_t),
            0);
  const struct {
    const char* name;
    const char* value;
  } cases[] = {
      {"SELECT_TAGS", "TD"},             // bare values are upper-cased
      {"AVOID_TAGS", "a,b"},             // quoted: case kept; found under the other case
      {"begin_text", "X"},               // lower-case name, written in lower case
      {"BEGIN_TEXT", "X"},               // upper-case name finds the lower-case one
      {"OUTTEXT_EXP", "_$()"},           // returned unevaluated
      {"SELECT_FORM", ""},               // NONE: no prefix
      {"SEPARATOR", "\r\n"},             // absent: a line end
      {"END_TEXT", ""},                  // absent
  };
  for (const auto& c : cases) EXPECT_EQ(Param(c.name), c.value) << c.name;
}

TEST_F(HtmlParamTest, FormDefaultsAndSeparatorIsEvaluated) {
  // The double quotes only delimit the value; what is evaluated is '<'+'>', which joins to "<>".
  ASSERT_EQ(EnvSet(env::kAppGroup, env::kCommandLine, "SEPARATOR=\"'<'+'>'\""_t), 0);
  EXPECT_EQ(Param("SELECT_FORM"), "%$(%x)[%t,%r,%c](%i):");
  EXPECT_EQ(Param("SEPARATOR"), "<>");
  ASSERT_EQ(EnvSet(env::kAppGroup, env::kCommandLine, "SEPARATOR='1+'"_t), 0);
  // HtmlParam is called directly here, because the test needs the failed state of the result and
  // not its bytes.
  PoolScope scope;
  EXPECT_TRUE(HtmlParam("SEPARATOR"_t).failed());
}

TEST_F(HtmlParamTest, DefinitionLinesJoinTheCommandLineAndRunSet) {
  ASSERT_EQ(CommandLineSet("prog"_t), 0);
  // Three lines are queued but a count of 2 is loaded: the first two join the command line in
  // queue order, each after a colon, and the third must stay for whoever reads the queue next.
  ASSERT_EQ(EnvPush(env::kLineQueue, "SELECT_TAGS='p'"_t), 0);
  ASSERT_EQ(EnvPush(env::kLineQueue, "SET$='_USER03=7'"_t), 0);
  ASSERT_EQ(EnvPush(env::kLineQueue, "left in the queue"_t), 0);
  EXPECT_EQ(HtmlDefinitionLoad(2), 0);
  EXPECT_EQ(CommandLine().view(), "prog:SELECT_TAGS='p':SET$='_USER03=7'");
  EXPECT_EQ(IntVarGet(sysvar::kUser03), 7);
  EXPECT_EQ(EnvCount(env::kLineQueue), 1);
  EXPECT_EQ(EnvTop(env::kLineQueue).view(), "left in the queue");
}

TEST_F(HtmlParamTest, DefinitionFailures) {
  // A negative count is refused with 131, the code a scan also gives when its definition file is
  // missing.
  EXPECT_EQ(HtmlDefinitionLoad(-1), 131);
  EXPECT_EQ(ErrorLast().code, 131);
  EXPECT_EQ(ErrorLast().module, ErrorModule::HtmlScan);
  ASSERT_EQ(EnvPush(env::kLineQueue, "SET$='1+'"_t), 0);
  // The unfinished expression in SET$ makes the whole load fail; only the lower bound of the code
  // is fixed here.
  EXPECT_GE(HtmlDefinitionLoad(1), 128);
}

// A range ending in 0 holds just its first number, so 5-0 takes 5 but neither 4 nor 6. An empty
// list holds nothing, not even 0.
TEST(HtmlLists, RangeLists) {
  const struct {
    const char* ranges;
    int64_t number;
    bool holds;
  } cases[] = {
      {"2-4,7", 1, false}, {"2-4,7", 2, true},  {"2-4,7", 3, true}, {"2-4,7", 4, true},
      {"2-4,7", 5, false}, {"2-4,7", 7, true},  {"2-4,7", 8, false}, {"5-0", 4, false},
      {"5-0", 5, true},    {"5-0", 6, false},   {"5-", 5, true},    {"", 0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlRangeListHolds(StrFromC(c.ranges), c.number), c.holds) << c.ranges << " " << c.number;
}

TEST(HtmlLists, CellLists) {
  // Entry 0 plays no part in these cells, which are written table;row;column and matched against
  // entries 1 to 3.
  const uint16_t counters[4] = {0, 1, 2, 3};  // table 1, row 2, column 3
  EXPECT_TRUE(HtmlCellListHolds("1;2;3"_t, counters));
  // The first cell fails on table 9; the second holds, as row 2 lies in 1-2 and column 3 in 2-5.
  EXPECT_TRUE(HtmlCellListHolds("9;9;9,1;1-2;2-5"_t, counters));
  // Inside quotes the comma belongs to the column list, so this is one cell with column 1 or 3;
  // without them the comma would start a new cell.
  EXPECT_TRUE(HtmlCellListHolds("'1;2;1,3'"_t, counters));  // a quoted cell
  EXPECT_TRUE(HtmlCellListHolds("1;2;'1,3'"_t, counters));
  EXPECT_FALSE(HtmlCellListHolds("1;2;4"_t, counters));
  EXPECT_FALSE(HtmlCellListMalformed("1;2;3,4;5;6"_t));
  // A cell needs all three parts, and a comma at the end must be followed by another cell.
  EXPECT_TRUE(HtmlCellListMalformed("1;2"_t));
  EXPECT_TRUE(HtmlCellListMalformed("1;2;3,"_t));
}

}  // namespace

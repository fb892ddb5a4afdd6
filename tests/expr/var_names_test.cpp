// The index over the variable name lists: it answers as the lists themselves, whatever changed
// them, and it lives and dies with the runtime.
#include "expr/var_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/expr.h"
#include "expr/expr_fixture.h"
#include "expr/sys_vars.h"
#include "expr/variables.h"
#include "kernel/env_table.h"
#include "kernel/kernel.h"
#include "kernel/memory.h"
#include "kernel/pool.h"
#include "kernel/text.h"

namespace {

TextRef Ref(const std::string& s) { return TextRef(s.data(), static_cast<uint16_t>(s.size())); }

constexpr uint16_t kLongNames = 1;  // the list of numeric variables

TEST_F(ExprTest, NameIndexFindsWhatTheListHolds) {
  std::string many;
  for (int i = 1; i <= 2000; ++i) many += (i > 1 ? "," : "") + ("N" + std::to_string(i) + "#");
  const struct {
    std::string list;
    std::vector<std::string> names;
  } cases[] = {
      {"A#,B#,C#", {"A#", "B#", "C#", "D#", "A#,B#", "a#", "B"}},
      {"A#,,B#,", {"A#", "B#", ""}},                            // empty items still count
      {"X#,'Q#,R#',Y#", {"'Q#,R#'", "Q#", "R#'", "Y#"}},         // a comma inside quotes divides nothing
      {"A#,'open,B#", {"A#", "'open,B#", "B#"}},                // an unclosed quote holds the rest
      {"D#,D#,E#", {"D#", "E#"}},                               // the first of equal items
      {"", {"A#"}},
      {many, {"N1#", "N999#", "N2000#", "N2001#", "N20#,N21#"}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(EnvSet(kVarNamesGroup, kLongNames, Ref(c.list)), 0);
    for (const std::string& name : c.names)
      EXPECT_EQ(VarNamesFind(kLongNames, Ref(name)), StrItemIndex(EnvGet(kVarNamesGroup, kLongNames), Ref(name), ','))
          << c.list.substr(0, 40) << " / " << name;
  }
}

TEST_F(ExprTest, NameIndexFollowsChangesMadeAroundIt) {
  ASSERT_EQ(Eval("P#=1;Q#=2;R$='r'"), "T:r");
  EXPECT_EQ(VarLookup("Q#"_t).index, 1);
  // The list rewritten directly: the index must not answer from what it had read before.
  ASSERT_EQ(EnvSet(kVarNamesGroup, kLongNames, "Q#,P#"_t), 0);
  EXPECT_EQ(VarLookup("Q#"_t).index, 0);
  EXPECT_EQ(VarLookup("P#"_t).index, 1);
  ASSERT_EQ(EnvSet(kVarNamesGroup, kLongNames, ""_t), 0);
  EXPECT_EQ(VarLookup("P#"_t).index, kNone);
  EXPECT_EQ(VarLookup("R$"_t).index, 3);  // the other lists are untouched
  // Deleting a list moves the later ones down a slot: the texts' list is now the numbers' one.
  ASSERT_EQ(EnvDelete(kVarNamesGroup, kLongNames), 0);
  EXPECT_EQ(VarLookup("R$"_t).index, kNone);
  EXPECT_EQ(VarNamesFind(kLongNames, "R$"_t), 4);
  ASSERT_EQ(EnvSet(kVarNamesGroup, kLongNames, ""_t), 0);
  EXPECT_EQ(Eval("P#=5;P#"), "N:5");
  EXPECT_EQ(VarLookup("P#"_t).index, 0);
}

TEST_F(ExprTest, NameIndexKeepsStepWhileManyVariablesAreMade) {
  // Integers, numbers and texts made in turn, past the index's first sizes.
  for (int i = 0; i < 600; ++i) {
    const std::string n = std::to_string(i);
    ASSERT_EQ(Eval("I" + n + "=" + n + ";L" + n + "#=" + n + ";T" + n + "$='" + n + "';I" + n), i ? "N:" + n : "N:");
  }
  for (const char* prefix : {"I", "L", "T"}) {
    const uint16_t slot = prefix[0] == 'I' ? 0 : prefix[0] == 'L' ? 1 : 2;
    const std::string suffix = prefix[0] == 'I' ? "" : prefix[0] == 'L' ? "#" : "$";
    for (int i = 0; i < 600; i += 37) {
      const std::string name = prefix + std::to_string(i) + suffix;
      EXPECT_EQ(VarLookup(Ref(name)).index + 1, StrItemIndex(EnvGet(kVarNamesGroup, slot), Ref(name), ',')) << name;
    }
  }
  EXPECT_EQ(Eval("I599+L598#"), "N:1197");
  EXPECT_EQ(Eval("T17$"), "T:17");
}

// Without VarsRelease the block table goes with its blocks (a test's fresh kernel): the index of
// the next runtime must not use the block it had.
TEST(NameIndexRuntimes, AFreshKernelGetsAFreshIndexAndShutDownFreesIt) {
  for (int run = 0; run < 2; ++run) {
    MemSizes(512, 64);
    ASSERT_EQ(SysVarsInit(), 0);
    {
      PoolScope scope;
      ASSERT_EQ(ExprEvaluate("A=1;B$='b';C#=2"_t), 0);
      EXPECT_EQ(VarLookup("C#"_t).index, 0);
      EXPECT_EQ(VarLookup("_USER03"_t).index, 43);
    }
    if (run == 0) {
      MemLeakCheck(true);
    } else {
      EXPECT_EQ(VarsRelease(), 0);  // the index's blocks are freed before the shut-down check
      EXPECT_EQ(MemControl().tableSize, 0);
    }
  }
}

}  // namespace

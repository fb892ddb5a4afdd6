// Text expansion: innermost references first, each flag, lookups, and failures.
#include <gtest/gtest.h>

#include "expr/expr.h"
#include "expr/expr_fixture.h"
#include "expr/text_expand.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/text.h"

namespace {

// Runs each row of a table through TextExpand and compares the text, or the failure code, that
// comes back. A row gives the source text, the flags and the expected result, with a failure
// written as the word fail and its code. The fixture fills the variables and the command line that
// the rows refer to, so it has to be set up before a row is expanded. All rows get the same lookup
// list, KEY and OTHER, and the flags decide whether it is consulted.
struct ExpandCase {
  const char* text;
  uint16_t flags;
  const char* expected;
};

class TextExpandCases : public ExprTest, public ::testing::WithParamInterface<ExpandCase> {
 protected:
  void SetUp() override {
    ExprTest::SetUp();
    // S$ has blanks at both ends to show trimming. R$ and L$ hold references themselves: a rescan
    // turns R$ into 2, but L$ yields its own reference again, so its rescan can end only in a
    // failure, code 129.
    ASSERT_EQ(Eval("S$='  y ';R$='[1+1]';L$='[L$]';F$='1+2';N=5"), "N:5");
    ASSERT_EQ(EnvSet(env::kAppGroup, env::kCommandLine, "kestrion /mode:test /DPATH:'c:\\apps'"_t), 0);
  }
};

TEST_P(TextExpandCases, ReplacesEachReference) {
  const ExpandCase& c = GetParam();
  PoolScope scope;
  const uint16_t before = AcumMark();
  const TextRef expanded = TextExpand(StrFromC(c.text), c.flags, "KEY=value OTHER:'x y'"_t);
  EXPECT_EQ(Bytes(expanded), c.expected) << c.text << " flags " << c.flags;
  // A success leaves one more entry on the accumulator than before and a failure leaves none, so a
  // caller has nothing to drop after an error.
  EXPECT_EQ(AcumMark(), expanded.ok() ? before + 1 : before);
}

// Trimming comes before quoting: S$ becomes y and then 'y'. A value that holds a single quote,
// such as it's, is put in double quotes even without kDoubleQuoted. References inside single
// quotes are left as they are unless kInQuotes is given.
INSTANTIATE_TEST_SUITE_P(
    Flags, TextExpandCases,
    ::testing::Values(ExpandCase{"a[1+1]b", 0, "a2b"}, ExpandCase{"[N*2] items", 0, "10 items"},
                      ExpandCase{"[0]", 0, "0"}, ExpandCase{"[0]", expand::kEmptyNumber, ""},
                      ExpandCase{"[0.05]", 0, ".05"}, ExpandCase{"<[S$]>", 0, "<y>"},
                      ExpandCase{"<[S$]>", expand::kNoTrim, "<  y >"}, ExpandCase{"[S$]", expand::kQuoted, "'y'"},
                      ExpandCase{"[S$]", expand::kQuoted | expand::kDoubleQuoted, "\"y\""},
                      ExpandCase{"[\"it's\"]", expand::kQuoted, "\"it's\""},
                      ExpandCase{"'[1]'[2]", 0, "'[1]'2"}, ExpandCase{"'[1]'[2]", expand::kInQuotes, "'1'2"},
                      ExpandCase{"[R$]", 0, "[1+1]"}, ExpandCase{"[R$]", expand::kRescan, "2"},
                      ExpandCase{"[[F$]]", 0, "[1+2]"},  // the outer "[" lies before the place of the rescan
                      ExpandCase{"[[F$]]", expand::kRescan, "[1+2]"},
                      ExpandCase{"a\\}b\\{", 0, "a\\}b\\{"}, ExpandCase{"a\\}b\\{[1]", expand::kEscapes, "a]b[1"},
                      ExpandCase{"[50%] off", 0, "50% off"}, ExpandCase{"]x[1]", 0, "]x1"}, ExpandCase{"[", 0, "["},
                      ExpandCase{"[KEY]", expand::kLookups, "value"}, ExpandCase{"[OTHER]", expand::kLookups, "x y"},
                      ExpandCase{"[mode]", expand::kLookups, "TEST"}, ExpandCase{"[DPATH]", expand::kLookups, "c:\\apps"},
                      ExpandCase{"[KEY]", 0, "0"},  // without lookups KEY is the integer variable
                      ExpandCase{"[APPPATH_DEFAULT]x", expand::kLookups, "0x"},  // no folder set: evaluated
                      // the lookup list alone: no option, no evaluation, an absent key is empty
                      ExpandCase{"[KEY]", expand::kLookups | expand::kLookupsOnly, "value"},
                      ExpandCase{"<[mode]>", expand::kLookups | expand::kLookupsOnly, "<>"},
                      ExpandCase{"<[S$]>", expand::kLookups | expand::kLookupsOnly, "<>"},
                      ExpandCase{"[N]", expand::kLookups | expand::kLookupsOnly | expand::kQuoted, "''"},
                      ExpandCase{"[OTHER]", expand::kLookups | expand::kLookupsOnly | expand::kQuoted, "'x y'"},
                      ExpandCase{"[S$]", expand::kLookupsOnly, "y"},  // without kLookups it changes nothing
                      ExpandCase{"[1+]", 0, "<fail 147>"}, ExpandCase{"[L$]", expand::kRescan, "<fail 129>"}));

}  // namespace

// The screen report: known parameters in list order (bare, then under each prefix), unknown ones after.
#include "reports/screen_report.h"

#include <gtest/gtest.h>

#include "kernel/text.h"
#include "support/kernel_fixture.h"

namespace {

class ScreenReportTest : public KernelTest {};

TEST_F(ScreenReportTest, KnownAndUnknownParts) {
  struct Case { const char* parameters; const char* report; };
  const Case cases[] = {
      // A prefixed item is known under its prefix and listed as unknown as well.
      {"SET$=1:X.FD$=A:ZZ=3", "SET$=1\r\nX.FD$=A\r\n(*) X.FD$=A\r\n(*) ZZ=3"},
      // Known names come in list order whatever the text's order; values are normalised (bare ones
      // upper-cased, quoted ones unquoted).
      {"FD$=a,b:SCREENSIZE$=24,80:MENU$=abc:TITLE$='Mi titulo'",
       "MENU$=ABC\r\nSCREENSIZE$=24,80\r\nFD$=A,B\r\nTITLE$=Mi titulo"},
      // Each prefix is tried after the bare name, in the order the prefixes were met.
      {"Y.FD$=B:FD$=C:X.FD$=A", "FD$=C\r\nY.FD$=B\r\nX.FD$=A\r\n(*) Y.FD$=B\r\n(*) X.FD$=A"},
      // A prefix met twice is tried twice.
      {"A.FD$=1:A.SET$=2", "A.SET$=2\r\nA.SET$=2\r\nA.FD$=1\r\nA.FD$=1\r\n(*) A.FD$=1\r\n(*) A.SET$=2"},
      // Names beginning with "_" are not reported as unknown; a part alone has no joining line end.
      {"_V1$=x:ZZ=3:Q.R=1", "(*) ZZ=3\r\n(*) Q.R=1"},
      {"SET$=1:_X=2", "SET$=1"},
      {"IK$(2)=7:WD=1", "IK$(2)=7\r\nWD=1"},
      {"SET$=:HELP$=x", "SET$=\r\nHELP$=X"},
      {"", ""},
  };
  for (const Case& c : cases) {
    PoolScope scope;
    EXPECT_EQ(Bytes(ScreenReport(StrFromC(c.parameters))), c.report) << c.parameters;
  }
}

TEST_F(ScreenReportTest, FailedParameterTextPassesItsCode) {
  PoolScope scope;
  EXPECT_EQ(ScreenReport(TextRef::Fail(164)).code(), 164);
}

}  // namespace

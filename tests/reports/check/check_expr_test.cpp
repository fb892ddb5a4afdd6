// The expression check: what the evaluator's preparation and scanning refuse, found without
// running anything, and the runs of a procedure checked statement by statement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/check/check_fixture.h"
#include "reports/check/check_parts.h"
#include "expr/expr.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/error_detail.h"
#include "support/scratch_folder.h"

namespace {

TextRef T(const std::string& s) { return TextRef(s.data(), static_cast<uint16_t>(s.size())); }

struct ExprCase {
  const char* expression;
  const char* code;  // "" when it reads
};

// The evaluator's own codes must agree: an expression the check passes does not fail to parse
// when run, and one it refuses with a result code fails with that code. The check's own kinds
// (operator, quote) are what the evaluator lets through silently.
const ExprCase kExprCases[] = {
    {"", ""},
    {"2+3*4", ""},
    {"-5+3", ""},
    {"A*-B*C", ""},
    {"A$='x';A$", ""},
    {"a + b", ""},
    {"FN$DATE()", ""},
    {"X=(1;2)", ""},
    {"_#(1)=5", ""},
    {"'a:b'+'c'", ""},
    {"A:B", ""},
    {"FN$MIDS('abc';1;2)", ""},
    {"(1+2", "129"},
    {"FN$TRIM('a'", "129"},
    {"a b", "147"},
    {"A+", "147"},
    {"A+;B", "147"},
    {"5=1", "147"},
    {"'x'=1", "147"},
    {"(A)=1", "149"},
    {"FN#SLEN()", "147"},
    {"FN#SLEN('a';'b')", "147"},
    {"1+(2*)", "147"},
    {"X{1", "147"},
    {"A=>B", "operator"},
    {"1&|2", "operator"},
    {"A)+(B", "operator"},
    {"'abc", "quote"},
    {"A$='x", "quote"},
};

TEST_F(CheckTest, ExpressionsAreCheckedAsTheEvaluatorScansThem) {
  for (const ExprCase& c : kExprCases) {
    const ExprProblem problem = ExprSyntaxProblem(T(c.expression));
    EXPECT_EQ(problem.code, c.code) << c.expression << ": " << problem.text;
    EXPECT_EQ(problem.code.empty(), problem.text.empty()) << c.expression;
    PoolScope scope;
    const uint16_t evaluated = ExprEvaluate(T(c.expression));
    const bool parseFailure = evaluated == 129 || evaluated == 147;
    if (std::isdigit(static_cast<unsigned char>(c.code[0])))
      EXPECT_EQ(std::to_string(evaluated), c.code) << c.expression;
    else
      EXPECT_FALSE(parseFailure) << c.expression << " evaluates to " << evaluated;
  }
}

TEST_F(CheckTest, TheCheckLeavesThePoolAsItFoundIt) {
  const uint16_t before = AcumMark();
  for (const ExprCase& c : kExprCases) (void)ExprSyntaxProblem(T(c.expression));
  EXPECT_EQ(AcumMark(), before);
}

// A procedure's findings, each as "line:code".
std::vector<std::string> ProcedureFindings(const ScratchFolder& scratch, const std::string& text) {
  scratch.write("P.PRX", text);
  CheckReport report;
  ProcedureCheck(report, scratch.runtime("P.PRX"));
  std::vector<std::string> found;
  for (const CheckFinding& f : report.Sorted()) found.push_back(std::to_string(f.line) + ":" + f.code);
  return found;
}

struct ProcedureCase {
  const char* text;
  std::vector<std::string> findings;
};

TEST_F(CheckTest, ProcedureStatementsAreCheckedWhereTheirLinesJoin) {
  ScratchFolder scratch;
  const ProcedureCase cases[] = {
      {"A=1\r\nB=A+1\r\n", {}},
      // A parenthesis open over two lines: the statements inside it are whole.
      {"X=(1;\r\n2)\r\nY=3\n", {}},
      {"X=(1+\r\n2)\r\n", {"1:147"}},
      // Blanks next to the ";" a line end becomes are no fault; at the very start or end they are.
      {"A=1\r\n  B=2  \r\nC=3\r\n", {}},
      {"  A=1\r\nB=2\r\n", {"1:147"}},
      {"A=1\r\nB=2  \r\n", {"2:147"}},
      {"A=1\r\nC=A+\r\nD=(1\r\nE=2\r\n", {"2:147", "3:129"}},
      {"A=>1\r\n'open\r\n", {"1:operator", "2:quote"}},
  };
  for (const ProcedureCase& c : cases) EXPECT_EQ(ProcedureFindings(scratch, c.text), c.findings) << c.text;
  // Its lines joined, a procedure longer than one text can hold is one finding, not a fault per line.
  std::string longProcedure;
  while (longProcedure.size() <= kMaxTextLength) longProcedure += "A=1\r\n";
  EXPECT_EQ(ProcedureFindings(scratch, longProcedure), std::vector<std::string>{"0:145"});
}

TEST_F(CheckTest, TheFolderCheckLeavesTheNotedErrorAsItWas) {
  ErrorNote(note::kAlways, ErrorModule::Streams, 131, 0);
  ErrorDetail(0, "before"_t, false);
  const std::string fixture = std::string(KESTRION_SOURCE_DIR) + "/tests/cli/fixtures/check";
  std::string runtime = fixture;
  for (char& c : runtime)
    if (c == '/') c = '\\';
  EXPECT_FALSE(AppCheckFolder(T(runtime)).empty());
  EXPECT_EQ(ErrorLast().code, 131);
  EXPECT_EQ(ErrorLast().module, ErrorModule::Streams);
  EXPECT_EQ(Bytes(ErrorDetailText()), "before");
  ErrorLastResetForTests();
  ErrorDetailClear();
}

}  // namespace

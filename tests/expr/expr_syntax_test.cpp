// The shape check of expressions: what parses passes, and each fault the evaluator would meet is
// found without evaluating anything (no variable is assigned, no pool text is left behind).
#include "expr/expr_syntax.h"

#include <gtest/gtest.h>

#include "expr/expr.h"
#include "expr/expr_fixture.h"
#include "expr/variables.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

class ExprSyntaxTest : public ExprTest {};

struct SyntaxCase {
  const char* text;
  ResultCode code;
  bool evaluatorFails;  // evaluating the text fails with the same code
};

TEST_F(ExprSyntaxTest, FindsTheFaultsOfShapeWithoutEvaluating) {
  const SyntaxCase cases[] = {
      {"", rc::kOk, false},
      {"CODCLI$<>''", rc::kOk, false},
      {"'Falta el c\xF3" "digo';CODCLI$<>''", rc::kOk, false},
      {"A=1;B=A*2", rc::kOk, false},
      {"X$=LEN('abc')+1", rc::kOk, false},
      {"-1+(2*(3-4))", rc::kOk, false},
      {"1++2", rc::kOk, false},
      {"A = 1", rc::kOk, false},
      {"TOTAL#=CANTIDAD#*PRECIO#", rc::kOk, false},
      {"(1+2", rc::kLoopFailure, true},
      {"LEN('a'", rc::kLoopFailure, true},
      {"A B", rc::kSyntaxError, true},
      {"A>", rc::kSyntaxError, true},
      {"A>;B", rc::kSyntaxError, true},
      {"A>,1", rc::kSyntaxError, true},
      {"(A>)", rc::kSyntaxError, true},
      {"LEN(1+)", rc::kSyntaxError, true},
      {"''<>", rc::kSyntaxError, true},
      {"1=2", rc::kSyntaxError, true},
      {"'abc", rc::kSyntaxError, false},
  };
  for (const SyntaxCase& c : cases) {
    SCOPED_TRACE(c.text);
    const uint16_t mark = AcumMark();
    EXPECT_EQ(ExprSyntaxCheck(StrFromC(c.text)), c.code);
    EXPECT_EQ(AcumMark(), mark);
    EXPECT_EQ(VarLookup("B"_t).index, kNone) << "nothing was evaluated";
    EXPECT_EQ(VarLookup("X$"_t).index, kNone) << "nothing was evaluated";
    if (c.evaluatorFails) {
      EXPECT_EQ(ExprStatus(StrFromC(c.text)), c.code);
    }
  }
}

TEST_F(ExprSyntaxTest, AFailedTextPassesItsCodeOn) {
  EXPECT_EQ(ExprSyntaxCheck(TextRef::Fail(rc::kOutOfMemory)), rc::kOutOfMemory);
}

}  // namespace

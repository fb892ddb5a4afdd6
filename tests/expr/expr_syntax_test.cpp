// The shape check of expressions: what parses passes, and each fault the evaluator would meet is
// found without evaluating anything (no variable is assigned, no pool text is left behind).
#include "expr/expr_syntax.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <string>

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

// Runs `work` on a thread with a small stack, as deep nesting would meet on a worker thread or
// under a low stack limit.
template <typename Work>
void OnSmallStack(Work work) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, size_t{512} << 10);
  pthread_t thread;
  auto run = [](void* argument) -> void* {
    (*static_cast<Work*>(argument))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, run, &work), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

TEST_F(ExprSyntaxTest, NestingDeeperThanTheStackEndsWithTheLoopCodeInsteadOfACrash) {
  const std::string deep = std::string(30000, '(') + "1" + std::string(30000, ')');
  ResultCode checked = rc::kOk, evaluated = rc::kOk;
  OnSmallStack([&] {
    checked = ExprSyntaxCheck(StrFromC(deep.c_str()));
    evaluated = ExprStatus(StrFromC(deep.c_str()));
  });
  EXPECT_EQ(checked, rc::kLoopFailure);
  EXPECT_NE(evaluated, rc::kOk) << "the evaluator refuses the text too (out of stack or of pool)";
}

TEST_F(ExprSyntaxTest, AFailedTextPassesItsCodeOn) {
  EXPECT_EQ(ExprSyntaxCheck(TextRef::Fail(rc::kOutOfMemory)), rc::kOutOfMemory);
}

}  // namespace

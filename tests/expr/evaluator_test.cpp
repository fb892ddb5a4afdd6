// The evaluator over its table of edge cases: precedence, operators on numbers and texts, statements,
// assignments, preparation checks, and the accumulator left behind.
#include <gtest/gtest.h>

#include <pthread.h>

#include <cstring>

#include "expr/expr.h"
#include "expr/expr_fixture.h"
#include "expr/sys_vars.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/value_arrays.h"

namespace {

struct Case {
  const char* expression;
  const char* expected;
};

class EvaluatorCases : public ExprTest, public ::testing::WithParamInterface<Case> {};

TEST_P(EvaluatorCases, GivesTheExpectedValue) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << GetParam().expression; }

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, EvaluatorCases,
    ::testing::Values(Case{"", "N:"}, Case{"2+3*4", "N:14"}, Case{"(2+3)*4", "N:20"}, Case{"10-4-3", "N:3"},
                      Case{"-5+3", "N:-2"}, Case{"2*-3", "N:-6"}, Case{"7/2", "N:3.5"}, Case{"10/3", "N:3.33"},
                      Case{"1/0", "N:"}, Case{"200%15", "N:30"}, Case{"200\xF7" "15", "N:170"}, Case{"1.25!1", "N:1.3"},
                      Case{"'abc'+'def'", "T:abcdef"}, Case{"'abc'-'a'", "E:147"}, Case{"'ABCDEF'=='abc*'", "N:1"},
                      Case{"'XABCX'=='*abc*'", "N:1"}, Case{"A$=5", "E:128"}, Case{"A$='x';A$", "T:x"},
                      Case{"1;2;3", "N:3"}, Case{"a b", "E:147"}, Case{"a=2;b=3;a + b", "N:5"}, Case{"(1+2", "E:129"},
                      Case{"6&3", "N:2"}, Case{"6@1", "N:7"}, Case{"6@2", "N:"}, Case{"1&&0", "N:"}, Case{"2||0", "N:1"},
                      Case{"655.36&&1", "N:1"}, Case{"1@@1", "N:"}));

INSTANTIATE_TEST_SUITE_P(
    MoreRules, EvaluatorCases,
    ::testing::Values(Case{"1.25!5", "N:1.25"},        // rounding to more decimals than P changes nothing
                      Case{"1234!-1", "N:1230"},       // and to tens with a negative count
                      Case{"2*3+4*5", "N:26"}, Case{"1+2|4", "N:7"},  // "|" binds tighter than "*"
                      Case{"a*-b*c", "N:"},            // a(0 - b c): 0 with every variable 0
                      Case{"a=2;b=3;c=4;a*-b*c", "N:-24"}, Case{"3>2", "N:1"}, Case{"2>=3", "N:"},
                      Case{"2<>3", "N:1"}, Case{"'a'<'b'", "N:1"}, Case{"'ab'>'a'", "N:1"}, Case{"'ab'=='ab'", "N:1"},
                      Case{"'abc'=='abd'", "N:"}, Case{"'ab'<>'ab'", "N:"}, Case{"'abc'*'a'", "E:147"},
                      Case{"1+", "E:147"}, Case{"'a'+-1", "E:147"}, Case{"1+'a'", "E:128"}, Case{"1:2", "N:2"},
                      Case{"A=B=C=4;A+B+C", "N:12"}, Case{"I=7/2;I", "N:4"}, Case{"I=-7/2;I", "N:-4"},
                      Case{"I=40000;I", "N:-25536"}, Case{"N#=1.255;N#", "N:1.26"}, Case{"X$='a'+'b';X$+X$", "T:abab"},
                      Case{"5=3", "E:147"}, Case{"'a'=3", "E:147"}, Case{"(1;2)*3", "N:6"}, Case{"((4))", "N:4"},
                      Case{"(('a'))", "T:a"}, Case{"' a + b '", "T: a + b "}, Case{"1 ", "E:147"},
                      Case{"\"it's\"", "T:it's"}, Case{"1,5", "N:5"}, Case{"1=>2", "N:2"}, Case{"FN$TRIM('x';'BAD')", "E:147"},
                      Case{"_X(1)", "N:"}, Case{"{CLIENTS}", "E:161"}, Case{"NAME{CLIENTS}+1", "N:1"},
                      Case{"NAME{CLIENTS}='3'", "E:148"}, Case{"{CLIENTS", "E:147"}, Case{".datey", "N:10000"},
                      Case{".envvar+.dialog", "N:16"}, Case{".nosuch", "N:"}, Case{".5+.25", "N:.75"},
                      Case{"15D2", "N:1500"}));

// Products and the scaling step of a division are exact for every result that fits 64 bits.
INSTANTIATE_TEST_SUITE_P(
    WideProducts, EvaluatorCases,
    ::testing::Values(Case{"40000000*40000000", "N:1600000000000000"},
                      Case{"10000000000000000/1", "N:10000000000000000"},
                      Case{"-40000000*40000000", "N:-1600000000000000"},
                      Case{"90000000000000000/3*2", "N:60000000000000000"},
                      Case{"90000000000000000%10", "N:9000000000000000"},
                      Case{"90000000000000000\xF7" "10", "N:81000000000000000"},
                      Case{"92233720368547758.07+0", "N:92233720368547758.07"},
                      Case{"-92233720368547758.07-.01", "N:-92233720368547758.08"},
                      Case{"1/3*3", "N:.99"}));

INSTANTIATE_TEST_SUITE_P(
    Variables, EvaluatorCases,
    ::testing::Values(Case{"X", "N:"}, Case{"X#", "N:"}, Case{"X$", "T:"}, Case{"_PRECIS", "N:2"},
                      Case{"_DEVWID", "N:80"}, Case{"_BYEAR", "N:2000"}, Case{"_LB", "N:128"}, Case{"_LASTKEY", "N:4"},
                      Case{"_ACUM$", "T:"}, Case{".tab$", "T:\t"}, Case{".pchr$", "T:\\"}, Case{".lf$", "T:\r\n"},
                      Case{".null$", "T:"}, Case{".tab$='x';.tab$", "T:\t"},
                      Case{"A(2;3)", "N:"}, Case{"A(2;3);A(3;0)", "E:168"}, Case{"A(2;3);A(2;3)=7;A(2;3)+A(0;0)", "N:7"},
                      Case{"B(0)", "E:147"}, Case{"M(3)=1", "E:149"}, Case{"M(4);M(4)=2.5;M(4)", "N:3"},
                      Case{"M(4);M(1)='x'", "E:128"}, Case{"M(4);M(-1)", "E:168"}, Case{"Z#(3);Z#(3)=1.5;Z#(3)*2", "N:3"},
                      Case{"T$(3)", "E:147"}, Case{"C(300;300)", "E:168"}, Case{"_#(2)=7", "N:7"},
                      Case{"M(4);M(65537)", "E:168"}, Case{"M(4);M(65537)=1", "E:168"},  // not element 1
                      Case{"_#(2)='x'", "E:128"},
                      // A name holding "@" (here inside quotes) makes no array (found by fuzzing).
                      Case{"('@AT=A'FSEL(1))", "E:147"}, Case{"'@'X(2)", "E:147"}));

TEST_F(ExprTest, PrecisionChangesTheScaleOfEveryNumber) {
  EXPECT_EQ(Eval("_PRECIS=3;2.456!1"), "N:2.5");
  EXPECT_EQ(Eval("10/3"), "N:3.333");
}

TEST_F(ExprTest, AuxStatBitTurnsTheWildcardOff) {
  EXPECT_EQ(Eval("_AUXSTAT=128;'ABCDEF'=='abc*'"), "N:");
  EXPECT_EQ(Eval("'XABCX'=='*abc*'"), "N:");
  EXPECT_EQ(Eval("'abc'=='abc'"), "N:1");
}

TEST_F(ExprTest, AFailedAssignmentLeavesTheVariableAlone) {
  EXPECT_EQ(Eval("N#=4.5"), "N:4.5");
  EXPECT_EQ(Eval("N#='x'"), "E:128");
  EXPECT_EQ(Eval("N#"), "N:4.5");
}

TEST_F(ExprTest, ReadingAnAbsentVariableCreatesNothing) {
  Eval("Q+Q#");
  Eval("Q$");
  EXPECT_EQ(IntVarGet(44), 0);
  EXPECT_EQ(Eval("NEW=5;NEW"), "N:5");
  EXPECT_EQ(IntVarGet(44), 5);  // the first variable after the 44 system variables
}

TEST_F(ExprTest, SystemVariablesLiveAtTheirSlots) {
  EXPECT_EQ(IntVarGet(sysvar::kPrecis), 2);
  EXPECT_EQ(IntVarGet(sysvar::kDevWid), 80);
  EXPECT_EQ(Eval("_USER03=9"), "N:9");
  EXPECT_EQ(IntVarGet(sysvar::kUser03), 9);
  EXPECT_EQ(Eval("_COMPAT=1024;_COMPAT"), "N:1024");
  EXPECT_TRUE(IntVarTest(sysvar::kCompat, 1024));
}

struct DetailCase {
  const char* expression;
  ResultCode code;
  const char* detail;
};

class FailureDetails : public ExprTest, public ::testing::WithParamInterface<DetailCase> {};

TEST_P(FailureDetails, NoteTheCodeUnderExpExecWithTheDetail) {
  const DetailCase& c = GetParam();
  EXPECT_EQ(Eval(c.expression), "E:" + std::to_string(c.code));
  EXPECT_EQ(ErrorLast().code, c.code);
  EXPECT_EQ(ErrorLast().module, c.code == 148 ? ErrorModule::BufferFld : ErrorModule::ExpExec);
  EXPECT_EQ(Bytes(ErrorDetailText()), c.detail);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureDetails,
    ::testing::Values(DetailCase{"1;1+'a'", 128, "1+'a'"}, DetailCase{"(1+2", 129, "(1+2"},
                      DetailCase{"x  y", 147, "  y"},
                      DetailCase{"2*(1+'a')", 128, "1+'a'\r\n2*(1+'a')"},
                      DetailCase{"FN$MIDS(5;1)", 128, "FN$MIDS\r\nFN$MIDS(5;1)"},
                      DetailCase{"{F}=1", 148, "BufferFldPutExp\r\n{F}=1"}));

// A result outside the 64-bit range is 168 with the operation and its values, never a wrapped value.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, FailureDetails,
    ::testing::Values(DetailCase{"100000000000000*1000", 168, "100000000000000*1000\r\n100000000000000*1000"},
                      DetailCase{"A#=90000000000000000;A#+A#", 168, "90000000000000000+90000000000000000\r\nA#+A#"},
                      DetailCase{"-90000000000000000-90000000000000000", 168,
                                 "-90000000000000000-90000000000000000\r\n-90000000000000000-90000000000000000"},
                      DetailCase{"10000000000000000/.01", 168, "10000000000000000/.01\r\n10000000000000000/.01"},
                      DetailCase{"90000000000000000%1000", 168, "90000000000000000%1000\r\n90000000000000000%1000"},
                      DetailCase{"A=9*9;(A+90000000000000000)*2", 168,
                                 "90000000000000081*2\r\n(A+90000000000000000)*2"}));

std::string Nested(const std::string& open, int depth, const std::string& inner, const std::string& close) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

struct NestingCase {
  const char* open;
  const char* close;
  bool poolMayEndIt;  // each level copies the rest of the text into the pool, which may fill first
};

class DeepNesting : public ExprTest, public ::testing::WithParamInterface<NestingCase> {};

// Runs `work` on a thread of its own with a stack of `bytes`, as a small stack of some host would be.
void OnStackOf(size_t bytes, void (*work)(void*), void* data) {
  struct Call {
    void (*work)(void*);
    void* data;
  } call{work, data};
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
  pthread_t thread;
  const auto run = [](void* c) -> void* {
    static_cast<Call*>(c)->work(static_cast<Call*>(c)->data);
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, run, &call), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

// Nesting as deep as an expression can hold, on a stack far smaller than it would need, ends with
// the loop code (or, where the pool fills first, its code), never with the stack exhausted; the
// same nesting a few levels deep evaluates.
TEST_P(DeepNesting, EndsWithTheLoopCodeWhateverTheStackSize) {
  const NestingCase& c = GetParam();
  const int depth = static_cast<int>((kMaxTextLength - 8) / (std::strlen(c.open) + std::strlen(c.close)));
  struct Work {
    std::string expression;
    std::string result;
  } work{Nested(c.open, depth, "1", c.close), ""};
  // 160 KiB: 32 KiB above the smallest reserve, which nesting uses up long before the pool.
  OnStackOf(size_t{160} << 10, [](void* w) { static_cast<Work*>(w)->result = Eval(static_cast<Work*>(w)->expression); }, &work);
  if (c.poolMayEndIt && work.result == "E:145") {
    EXPECT_EQ(ErrorLast().code, rc::kOutOfMemory);
  } else {
    EXPECT_EQ(work.result, "E:129");
    EXPECT_EQ(ErrorLast().code, rc::kLoopFailure);
  }
  EXPECT_NE(Eval(Nested(c.open, 5, "1", c.close)).substr(0, 2), "E:");
}

// Nesting whose levels each hold accumulators, on a stack large enough for all of it, fills the pool
// first: it too ends with the loop code, not with the pool's out-of-memory code. Before the pool is
// that full, the same nesting evaluates.
TEST_F(ExprTest, NestingThatFillsThePoolEndsWithTheLoopCode) {
  EXPECT_EQ(Eval(Nested("(", 600, "1", ")")), "E:129");
  EXPECT_EQ(ErrorLast().code, rc::kLoopFailure);
  EXPECT_EQ(Eval(Nested("(", 300, "7", ")")), "N:7");
}

INSTANTIATE_TEST_SUITE_P(Shapes, DeepNesting,
                         ::testing::Values(NestingCase{"(", ")", true}, NestingCase{"FN$TRIM(", ")", false},
                                           NestingCase{"A(", ")", false}, NestingCase{"CHK#(1;", ")", false},
                                           NestingCase{"1*-", "", false}));

}  // namespace

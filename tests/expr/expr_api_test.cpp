// The evaluator's entry points around ExprEvaluate, argument lists, preparation macros, and the
// variable store's own interface.
#include <gtest/gtest.h>

#include "expr/expr.h"
#include "expr/expr_fixture.h"
#include "expr/runtime_startup.h"
#include "expr/sys_vars.h"
#include "expr/variables.h"
#include "kernel/env_table.h"
#include "kernel/memory.h"
#include "kernel/pool.h"
#include "kernel/scaled.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"

namespace {

// Tests the layers around an evaluation from the outside in: whole results as integers, codes and
// texts, then the cursors, argument spans and prepared text below them, and last the variable
// store and runtime startup. Results are often read from the accumulator top or through references
// into other text, so PoolScope or a mark and release brackets their use. The startup test uses
// plain TEST because it calls RuntimeStart and RuntimeStop itself, in place of the fixture's
// setup.
TEST_F(ExprTest, ConditionIntegerStatusAndTextForms) {
  const uint16_t mark = AcumMark();
  EXPECT_EQ(ExprCondition(""_t), 1);
  EXPECT_EQ(ExprCondition("2>1"_t), 1);
  EXPECT_EQ(ExprCondition("2<1"_t), 0);
  EXPECT_EQ(ExprCondition("'x'"_t), 0);
  // The failure code shares the return value with the truth value, so a caller must tell 128 from
  // 0 and 1.
  EXPECT_EQ(ExprCondition("1+'x'"_t), 128);
  EXPECT_EQ(ExprInteger("7/2"_t), 4);
  // Halves round away from zero: 3.5 gives 4 and -2.5 gives -3.
  EXPECT_EQ(ExprInteger("-2.5"_t), -3);
  EXPECT_EQ(ExprStatus("1+1"_t), 0);
  EXPECT_EQ(ExprStatus("'a'*2"_t), 128);
  EXPECT_EQ(AcumMark(), mark);  // these leave the pool as they found it
  EXPECT_EQ(Bytes(ExprToText("7/2"_t)), "3.5");
  EXPECT_EQ(Bytes(ExprToText("0"_t)), "");
  EXPECT_EQ(Bytes(ExprToText("'a'+'b'"_t)), "ab");
  EXPECT_EQ(Bytes(ExprToText("(1"_t)), "<fail 129>");
  AcumRelease(mark);
}

TEST_F(ExprTest, FirstOperandAndToken) {
  PoolScope scope;
  const ExprCursor first = ExprFirstOperand("'ab c' + X"_t);
  EXPECT_EQ(first.kind, kind::kText);
  EXPECT_EQ(Bytes(first.token()), "'ab c'");
  EXPECT_EQ(first.operatorIndex, op::kPlus);
  // Tokens count from 1, with operators left out: 1, COUNT#, 2.
  EXPECT_EQ(Bytes(ExprFirstToken("1+COUNT#*2"_t, 2)), "COUNT#");
  const ExprCursor call = ExprFirstOperand("FN$MIDS(a;b)"_t);
  EXPECT_EQ(call.kind, kind::kTextVar | kind::kBuiltin);
  EXPECT_EQ(call.function, 17);
  EXPECT_EQ(Bytes(call.arguments()), "a;b");
  EXPECT_EQ(ExprFirstOperand("A(1)"_t).kind, kind::kIntVar | kind::kCall);
  EXPECT_EQ(ExprFirstOperand("(1)"_t).kind, kind::kGroup | kind::kCall);
}

TEST_F(ExprTest, OperandKindsComeFromTheMarksOfTheirToken) {
  struct Case {
    TextRef text;
    uint16_t kind;
    ResultCode code;
  };
  // An empty text is a valid number, and an open quote still makes a text, but an open brace fails
  // with kind 0. In S$(1)+B# only S$(1) is the first operand, so the "#" after the plus plays no
  // part.
  const Case cases[] = {
      {"12+1"_t, kind::kNumber, 0},         {".5"_t, kind::kNumber, 0},
      {"AB*2"_t, kind::kIntVar, 0},         {"A$+B"_t, kind::kTextVar, 0},
      {"N#"_t, kind::kLongVar, 0},          {"A#$"_t, kind::kTextVar, 0},  // "$" ranks above "#"
      {"'a$#'"_t, kind::kText, 0},          {"X'b'"_t, kind::kText, 0},    // a quote anywhere makes a text
      {"'a+b'*2"_t, kind::kText, 0},        {"'open"_t, kind::kText, 0},
      {"{F}"_t, kind::kTextField, 0},         {"{F"_t, 0, rc::kSyntaxError},
      {"#{F}"_t, kind::kLongVar, 0},        {""_t, kind::kNumber, 0},
      {"S$(1)+B#"_t, kind::kTextVar | kind::kCall, 0},
      {"A(1)'x'"_t, kind::kIntVar | kind::kCall, 0},  // what follows the ")" does not count
  };
  for (const Case& c : cases) {
    PoolScope scope;
    const ExprCursor first = ExprFirstOperand(c.text);
    EXPECT_EQ(first.code, c.code) << Bytes(c.text);
    EXPECT_EQ(first.kind, c.kind) << Bytes(c.text);
  }
}

TEST_F(ExprTest, ArgumentSpansAndArguments) {
  PoolScope scope;
  // Both ";" and "," separate, except inside quotes or parentheses, and the doubled ";;" yields an
  // empty argument that counts, which makes five.
  const TextRef list = "1+2;'a;b',F(x;y);;Z"_t;
  const ExprArgList spans = ExprArgSpans(ExprCursorOver(list));
  ASSERT_EQ(spans.code, 0);
  ASSERT_EQ(spans.count, 5);
  // The spans are the top accumulator here and hold offsets into list, not copies of the text.
  const auto* entry = reinterpret_cast<const TextSpan*>(AcumTop().ptr);
  const char* expected[] = {"1+2", "'a;b'", "F(x;y)", "", "Z"};
  for (uint16_t i = 0; i < spans.count; ++i) {
    EXPECT_EQ(Bytes(TextRef(list.ptr + entry[i].offset, entry[i].length)), expected[i]);
    EXPECT_EQ(Bytes(ExprArgument(list, static_cast<uint16_t>(i + 1))), expected[i]);
  }
  // A number past the end reads as empty, just like the fourth argument above; only the span count
  // tells them apart.
  EXPECT_EQ(Bytes(ExprArgument(list, 9)), "");
  EXPECT_EQ(ExprArgSpans(ExprCursorOver(""_t)).count, 0);
}

TEST_F(ExprTest, AcceptMacrosAreExpandedOnce) {
  // The "#" form wraps the "$" expansion in FN#VALN. Empty parentheses and quoted text stay as
  // written, while blanks outside quotes are dropped.
  struct {
    TextRef raw;
    const char* prepared;
  } cases[] = {
      {"_ACCEPT$(NAME)+'x'"_t, "FN$TRIM(FN$PARM(_$(.envvar;.dialog);NAME);'FIT')+'x'"},
      {"_ACCEPT#( 'Q' )*2"_t, "FN#VALN(FN$TRIM(FN$PARM(_$(.envvar;.dialog);'Q');'FIT'))*2"},
      {"_ACCEPT$()+_ACCEPT$(B;C)"_t, "_ACCEPT$()+FN$TRIM(FN$PARM(_$(.envvar;.dialog);B);'FIT')"},
      {"'_ACCEPT$(A)'"_t, "'_ACCEPT$(A)'"},
      {"a + b"_t, "a+b"},
  };
  for (const auto& c : cases) {
    PoolScope scope;
    const ExprCursor prepared = ExprPrepare(c.raw);
    EXPECT_EQ(prepared.code, 0);
    EXPECT_EQ(Bytes(TextRef(prepared.text, prepared.length)), c.prepared);
  }
}

TEST_F(ExprTest, VariableStoreInterface) {
  PoolScope scope;
  EXPECT_EQ(VarRead("V@"_t), 147);
  EXPECT_EQ(VarAssign("V@"_t, NumAsText(100)), 147);
  EXPECT_EQ(VarLookup("_USER03"_t).index, sysvar::kUser03);
  EXPECT_EQ(VarLookup("_ACUM$"_t).index, 0);
  EXPECT_EQ(VarLookup("_LTEXT$"_t).index, 2);
  // Index 0 is a real variable, so absence needs kNone.
  EXPECT_EQ(VarLookup("NOPE"_t).index, kNone);
  EXPECT_EQ(VarType("A$("_t), vartype::kArray);
  // With two decimals, 12.7 scales to 1270; kInt drops the fraction and reads back as 12, scaled
  // to 1200.
  ASSERT_EQ(TypedPush(vartype::kInt, "12.7"_t), 0);
  EXPECT_EQ(NumFromValue(AcumTop()), 1200);
  ASSERT_EQ(TypedPush(vartype::kLong, "12.7"_t), 0);
  EXPECT_EQ(NumFromValue(AcumTop()), 1270);
  EXPECT_EQ(TypedPush(16, "1"_t), 147);
  EXPECT_EQ(FieldCodeVar(3).code, 181);
  ASSERT_EQ(Eval("_V3$='N12'"), "T:N12");
  const FieldCode field = FieldCodeVar(3);
  EXPECT_EQ(field.code, 0);
  EXPECT_EQ(field.letter, 'N');
  EXPECT_EQ(field.number, 12);
  const uint16_t dims[] = {2, 3};
  ASSERT_EQ(VarArrayCreate("W$("_t, vartype::kText, 2, dims, "--"_t), 0);
  EXPECT_EQ(Eval("W$(1;2)"), "T:--");
  // The initial "--" also sets the element width of two: 'abc' is cut to "ab", and 'a' below is
  // padded to "a ".
  EXPECT_EQ(Eval("W$(1;2)='abc';W$(1;2)+W$(0;0)"), "T:ab--");
  EXPECT_EQ(Eval("W$(1;1)='a';W$(1;1)"), "T:a ");
  const uint16_t five[] = {2, 2, 2, 2, 2};
  EXPECT_EQ(VarArrayCreate("X("_t, vartype::kInt, 5, five, ""_t), 149);
}

TEST(RuntimeStartup, BringsTheSystemVariablesUpAndReleasesEverything) {
  ASSERT_EQ(RuntimeStart([] { return RuntimeCommandLineInit("kestrion /x"_t); }), 0);
  EXPECT_EQ(IntVarGet(sysvar::kPrecis), 2);
  EXPECT_EQ(IntVarGet(sysvar::kBYear), 2000);
  EXPECT_EQ(IntVarGet(sysvar::kUpStat), 1);
  EXPECT_TRUE(IntVarTest(sysvar::kCompat, 1024));
  EXPECT_EQ(Bytes(EnvGet(env::kAppGroup, env::kCommandLine)), "kestrion /x");
  EXPECT_EQ(Bytes(EnvGet(env::kAppGroup, env::kLangModule)), "ES");
  {
    // The scope must close before RuntimeStop, while the pool it restores still exists.
    PoolScope scope;
    ASSERT_EQ(ExprEvaluate("A(3;3);B#(4);S$='x'"_t), 1);
  }
  EXPECT_EQ(RuntimeStop(), 0);  // the arrays' storage is freed with the rest
  EXPECT_EQ(MemControl().tableSize, 0);
}

}  // namespace

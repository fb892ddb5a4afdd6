// Built-in functions over tables of calls: argument counts and kinds, texts and lists, choices,
// accumulation, the environment, dates and times, sorted lists, and the data-file layer's answers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "expr/builtin_table.h"
#include "expr/expr.h"
#include "expr/expr_fixture.h"
#include "expr/function_args.h"
#include "expr/functions.h"
#include "expr/sys_vars.h"
#include "format/date.h"
#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"

namespace {

// Evaluates expressions through Eval and compares the answer, written as a kind letter and a
// value: T: for text, N: for a number, with nothing after it for zero, and E: for an error code.
// Each table row runs once through the parameterized test, which also checks that the call left no
// arguments behind. Expressions joined by semicolons run from left to right and the last one gives
// the answer, so rows can set variables first and read them back at the end. The separate tests
// cover name lookup, argument counts, SQLCHILD and nested calls.
struct Case {
  const char* expression;
  const char* expected;
};

class BuiltinCases : public ExprTest, public ::testing::WithParamInterface<Case> {};

TEST_P(BuiltinCases, GiveTheExpectedValue) {
  // The expression is added to the message because gtest has no printer for Case and would show
  // its raw bytes.
  EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << GetParam().expression;
  // Whatever the call did, its arguments are off the argument stack again.
  EXPECT_EQ(EnvCount(kArgQueueGroup), 0) << GetParam().expression;
}

// A negative start counts from the end, so -2 in 'abcdef' begins at e. FN#PARM answers three
// questions: with a list alone, the number of items; with an item, its position ('c' is 3); with a
// second list, the number at that position ('b' is second, so 20). ENVELOP$ takes the code of the
// opening character and finds the closing one itself: 40 gives ( and ). EXP$ inserts the source
// text of its arguments, not their values. The last two rows separate a wrong count, 147, from a
// wrong kind, 128.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, BuiltinCases,
    ::testing::Values(Case{"FN#SLEN('abc')", "N:3"}, Case{"FN$MIDS('abcdef';2;3)", "T:bcd"},
                      Case{"FN$MIDS('abcdef';-2)", "T:ef"}, Case{"FN$CHRS(65;3)", "T:AAA"},
                      Case{"FN$CHNG('a-b-c';'-';'+')", "T:a+b+c"}, Case{"FN$CHNG('abc';'UCASE')", "T:ABC"},
                      Case{"FN$CHNG('a   b';'CLEAN')", "T:a b"}, Case{"FN$TRIM('  x  ';'LEFTTRIM')", "T:x  "},
                      Case{"FN$TRIM('abc';'FIT')", "T:ABC"}, Case{"FN$PARM('a,b,c';2)", "T:b"},
                      Case{"FN#PARM('a,b,c')", "N:3"}, Case{"FN#PARM('a,b,c';'c')", "N:3"},
                      Case{"FN#PARM('a,b,c';'b';'10,20,30')", "N:20"}, Case{"CHK#(1;5;6)", "N:5"},
                      Case{"CHK$(0;'x')", "T:"}, Case{"ENVELOP$('abc')", "T:'abc'"}, Case{"ENVELOP$('abc';40)", "T:(abc)"},
                      Case{"EXP$('$1_+$2_';A;B)", "T:A+B"}, Case{"_$(30;0;'x');_$()", "T:x"},
                      Case{"FN#SLEN('a';'b')", "E:147"}, Case{"FN$MIDS(5;1)", "E:128"}));

// The number after the list is a sum of flags: 1 drops repeated items, 2 sorts downwards, 64 takes
// a zero byte as separator, and 128 removes the padding. Padding shows even for an empty item: in
// 'b,,a' the records are one character wide, so the empty one becomes a blank and sorts first. In
// the last row the sort is opened with 3, and adding the seven characters of 'toolong' ends the
// expression with 163.
INSTANTIATE_TEST_SUITE_P(
    SortedLists, BuiltinCases,
    ::testing::Values(Case{"SORT$('c,a,b')", "T:a,b,c"}, Case{"SORT$('b,a,b';1)", "T:a,b"},
                      Case{"SORT$('a,c,b';2)", "T:c,b,a"}, Case{"SORT$('x')", "T:x"},
                      Case{"SORT$('GET';'abc')", "E:147"}, Case{"SORT$('')", "T:"},
                      Case{"SORT$('bb,a,ccc')", "T:a  ,bb ,ccc"},        // records are as wide as the longest item
                      Case{"SORT$('bb,a,ccc';128)", "T:a,bb,ccc"},       // and right-trimmed with 0x80
                      Case{"SORT$('b,,a')", "T: ,a,b"}, Case{"SORT$('b,,a';128)", "T:,a,b"},
                      Case{"SORT$(FN$CHNG('b,a';',';FN$CHRS(0));64)=='a'+FN$CHRS(0)+'b'", "N:1"},
                      Case{"SORT$('NEW')", "E:147"}, Case{"SORT$('ADD';'x')", "E:147"}, Case{"SORT$(5)", "E:128"},
                      // A handle made up by an expression is refused, whatever its length.
                      Case{"SORT$('GET';FN$CHRS(1;24))", "E:147"}, Case{"SORT$('KILL';FN$CHRS(0;24))", "E:147"},
                      Case{"H$=SORT$('NEW';3);H$=SORT$('ADD';H$;'toolong');SORT$('KILL';H$)", "E:163"}));

// FN$CHNG leaves quoted parts alone unless its fourth argument is 1, so the dash in a'-'b survives
// in one row and not in the next. FILTER with one set keeps just those characters; with two it
// maps them, a to x and b to y, and keeps the rest. Codes wrap at 256: 321 - 256 = 65, an A. With
// 0 as third argument FN#PARM reads items as ranges, so 7 falls in 6-10, item 2. Adding a month to
// 31 January 2024 stops at 29 February.
INSTANTIATE_TEST_SUITE_P(
    TextsAndLists, BuiltinCases,
    ::testing::Values(Case{"fn#slen('abc')", "N:3"}, Case{"FN#SLEN()", "E:147"}, Case{"FN#SLEN(12)", "E:128"},
                      Case{"FN$MIDS('abcdef';0;2)", "T:ab"}, Case{"FN$MIDS('abc';5)", "T:"},
                      Case{"FN$MIDS('abcdef';;2)", "T:ab"}, Case{"FN$CHNG('ABC';'LCASE')", "T:abc"},
                      Case{"FN$CHNG('a1b2';'FILTER';'12')", "T:12"}, Case{"FN$CHNG('a1b2';'FILTER';'ab';'xy')", "T:x1y2"},
                      Case{"FN$CHNG(\"a'-'b-c\";'-';'+')", "T:a'-'b+c"}, Case{"FN$CHNG(\"a'-'b-c\";'-';'+';1)", "T:a'+'b+c"},
                      Case{"FN$CHNG(\"it's\";\"'\")", "T:its"}, Case{"FN$CHNG('abc')", "E:147"},
                      Case{"FN$CHRS('ab';2)", "T:abab"}, Case{"FN$CHRS(321)", "T:A"}, Case{"FN$CHRS('x';0)", "T:"},
                      Case{"FN$TRIM('  x  ')", "T:x"}, Case{"FN$TRIM('  x  ';'RIGHTRIM')", "T:  x"},
                      Case{"FN$TRIM(\" 'ab' \";'FIT')", "T:ab"}, Case{"FN$TRIM(2.5)", "T:2.5"},
                      Case{"FN$TRIM('x';'BAD')", "E:147"}, Case{"FN$PARM('a;b';2;59)", "T:b"},
                      Case{"FN$PARM(\"'a,b',c\";1)", "T:'a,b'"}, Case{"FN$PARM('a,b';3)", "T:"},
                      Case{"FN#PARM('a,b,c';'x')", "N:"}, Case{"FN#PARM('1,2,3';2)", "N:2"},
                      Case{"FN#PARM('1-5,6-10';7;0)", "N:2"}, Case{"FN#PARM('1-5,6-10';'3';0)", "N:1"},
                      Case{"FN#PARM('a,b';'b';'x,1.5')", "N:1.5"}, Case{"FN#PARM(1)", "E:128"},
                      Case{"ENVELOP$('abc';91)", "T:[abc]"}, Case{"FN$MASK('##.##';3.5)", "T: 3.50"},
                      Case{"FN$MASK('\\-\\';'ab')", "T:a-b"}, Case{"FN#VALN('12.5')", "N:12.5"},
                      Case{"FN#VALN('x')", "N:"}, Case{"FN#VALN('20240131';'M';1)", "N:20240229"},
                      Case{"FN#VALN('20240301';'D';'20240201')", "N:29"}, Case{"FN#VALN('1';'Q')", "E:147"},
                      Case{"EXP$('[$1_]';FN$MIDS(X;2))", "T:[FN$MIDS(X;2)]"}, Case{"EXP$('$1_$1_';(A+B))", "T:(A+B)(A+B)"},
                      Case{"EXP$(5;A)", "E:128"}));

// FN#ACUM has two forms. With a variable it counts from first to last: (I*2) over 1 to 3 gives
// 2+4+6 = 12, and a range ending at 32767 must stop without the counter wrapping. Without one, the
// second argument is tested before each round: N=N+1 while N<4 adds 1+2+3+4 = 10. A third is
// tested after each round and must hold to go on: N=1 is added, N becomes 2 and 0>-1 holds, N=2 is
// added, N becomes 3 and 0>0 ends it at 3.
INSTANTIATE_TEST_SUITE_P(
    ChoicesAndLoops, BuiltinCases,
    ::testing::Values(Case{"CHK#(0;5;6)", "N:6"}, Case{"CHK#(0;5)", "N:"}, Case{"CHK#(0;5;6;7)", "N:7"},
                      Case{"CHK$(1;'a';'b')", "T:a"}, Case{"CHK$(1;;'b')", "T:"}, Case{"CHK$(0;'a';'b')", "T:b"},
                      Case{"CHK#(1;'a')", "E:125"}, Case{"CHK$(1;5)", "T:"}, Case{"X$=CHK$(1;5)", "E:128"},
                      Case{"CHK#('a';1)", "E:128"}, Case{"CHK#(1;1+'a')", "E:128"},
                      // Only the branch chosen is evaluated: the other one's assignment never happens.
                      Case{"A=0;CHK#(1;5;A=9);A", "N:"}, Case{"A=0;CHK#(0;A=9;5);A", "N:"},
                      Case{"A=0;CHK#(0;A=9;A=7);A", "N:7"}, Case{"CHK#(0;1+'a';3)", "N:3"},
                      Case{"FN#ACUM(I;I;1;10)", "N:55"}, Case{"FN#ACUM((I*2);I;1;3)", "N:12"},
                      Case{"FN#ACUM(I;I;5;4)", "N:"}, Case{"FN#ACUM(1;I;32766;32767)", "N:2"},
                      Case{"FN#ACUM(I;I$;1;3)", "E:147"}, Case{"FN#ACUM('2.5';I;1;2)", "N:5"},
                      Case{"N=0;FN#ACUM((N=N+1);N<4)", "N:10"}, Case{"N=1;FN#ACUM(N;N<4;0>(N=N+1)-3)", "N:3"},
                      Case{"N=5;FN#ACUM(N;N<3)", "N:"}, Case{"FN#ACUM(1)", "E:147"}, Case{"FN#ACUM('a';I;1;2)", "N:"},
                      Case{"FN#ACUM(1+'a';I;1;2)", "E:128"}, Case{"SQLCHILD(1;2)", "N:"}));

// With index 0, _$ appends to a group, and -1 removes the last entry: after 'a', 'b' and -1 the
// last is 'a'. Subscripts of _# are added up, so _#(1;1) is _#(2) and 7+7 gives 14. Names in
// _ACUMX$ count from 0, which makes 'B' the same entry as _#(1). After 'DIM';5 index 5 is still
// valid and 6 gives 168, yet 'CLS' may name a range beyond the end. MACRO$ evaluates the brackets;
// with 8 also the result, 2*3 = 6.
INSTANTIATE_TEST_SUITE_P(
    Environment, BuiltinCases,
    ::testing::Values(Case{"_$(30;0;'a');_$(30;0;'b');_$(30;-1);_$()", "T:a"}, Case{"_$(31;-5);_$(31)", "T:"},
                      Case{"_$(20;3;'v');_$(20;3)", "T:v"}, Case{"_$(20;-1)", "E:147"}, Case{"_$(30;0;5)", "T:5"},
                      Case{"_$(.envvar;.dialog;'7, 8 ');_ACCEPT#(2)", "N:8"}, Case{"_$(1;2;3;4)", "E:147"},
                      Case{"_$(.envron;.funclist)==''", "N:"}, Case{"ENVRON$('X';12)", "T:"},
                      Case{"_$(0;12;'abc');ENVRON$('';12)", "T:abc"}, Case{"_$(0;1;\"A=1 B='x y'\");ENVRON$('B')", "T:x y"},
                      Case{"_$(0;1;\"A=1 B%='x'\");ENVRON$('B%')", "T:'x'"}, Case{"ENVRON$('NOSUCH')", "T:"},
                      Case{"_#(2)", "N:"}, Case{"_#(2)=7;_#(2)+_#(1;1)", "N:14"}, Case{"_#('CLS')", "N:"},
                      Case{"_#('DIM';9);_#(3)=1;_#(4)=2;_#('CLS';3;12);_#(3)+_#(4)", "N:"}, Case{"_#(3)=1;_#('CLS';0;9);_#(3)", "N:1"},
                      Case{"_#('DIM';5);_#(5)", "N:"}, Case{"_#('DIM';5);_#(6)", "E:168"},
                      Case{"_ACUMX$='A,B';_#('B')=4;_#('B')+_#(1)", "N:8"}, Case{"_ACUMX$='A';_#('Z')", "N:"},
                      Case{"_#(-1)", "E:168"}, Case{"_#()", "E:147"}, Case{"FN$FLDS(_PRECIS)", "T:2"},
                      Case{"A$='q';FN$FLDS(A$)", "T:q"}, Case{"FN$FLDS(NOSUCH)", "E:147"}, Case{"FN$FLDS(N{F})", "T:"},
                      Case{"X(3);X(2)=4;FN$FLDS(X(2))", "T:4"}, Case{"MACRO$('a[1+1]b')", "T:a2b"},
                      Case{"MACRO$('[K]';4;'K=v')", "T:v"}, Case{"MACRO$('2*[1+2]';8)", "T:6"},
                      Case{"MACRO$('[1+]')", "E:147"}));

// These rows run with no data-file engine installed by the test, so the operations answer 148
// while KEY$ gives an empty text and IER zero. The argument count is checked earlier, which is why
// FILEREL(1;2) gives 147. WRITE returns its code as a number, not as an error.
INSTANTIATE_TEST_SUITE_P(
    DataFiles, BuiltinCases,
    ::testing::Values(Case{"FILEFIND('k')", "E:148"}, Case{"FILEFIND('k';1;1;8)", "E:148"}, Case{"FILELOCATE('TOP')", "E:148"},
                      Case{"FILELOCATE('DEL')", "E:148"}, Case{"FILEREL(1;2;3)", "E:148"}, Case{"FILEREL(1;2)", "E:147"},
                      Case{"FILESEL('CLIENTS')", "E:148"}, Case{"KEY$()", "T:"}, Case{"KEY$(1;1)", "T:"},
                      Case{"IER()", "N:"}, Case{"EXEC$('run')", "E:148"}, Case{"EXEC$('a.prx';'p')", "E:148"},
                      Case{"FILESEL(39)", "E:151"}, Case{"READ$(39)", "T:"}, Case{"WRITE(39;-1;'x')", "N:131"}));

// Times are formatted from fixed texts, so these do not depend on the clock.
INSTANTIATE_TEST_SUITE_P(
    Times, BuiltinCases,
    ::testing::Values(Case{"TIME$('13:05:09.25')", "T:1305"}, Case{"TIME$('13:05:09.25';1)", "T:13:05"},
                      Case{"TIME$('13:05:09.25';2)", "T:130509"}, Case{"TIME$('13:05:09.25';3)", "T:13:05:09"},
                      Case{"TIME$('13:05:09.25';7)", "T:13:05:09.250"}, Case{"TIME$('13:05:09.25';6)", "T:130509.250"},
                      Case{"TIME$('90';3)", "T:00:01:30"}, Case{"TIME$('2:3';3)", "T:00:02:03"},
                      Case{"TIME$('1:2:3:4.5';7)", "T:00:00:00.500"}, Case{"TIME$('.1234';7)", "T:00:00:00.123"},
                      Case{"TIME$(5)", "E:128"}, Case{"FN#SLEN(TIME$(''))", "N:4"}, Case{"FN#SLEN(TIME$())", "N:4"}));

// Counts and kinds come from each function's signature, checked before the function runs.
INSTANTIATE_TEST_SUITE_P(
    Signatures, BuiltinCases,
    ::testing::Values(Case{"FN$MIDS('abc')", "E:147"}, Case{"FN$DATE('20240101';1;2)", "E:147"},
                      Case{"FN#VALN('20240101';'d';1)", "E:147"}, Case{"FN#VALN('20240101';'n')", "E:147"},
                      Case{"FILEREL('a';2;3)", "E:128"}, Case{"FILEREL(1;2;'3')", "E:128"},
                      Case{"FN$MASK('##')", "E:147"}, Case{"FN$CHRS()", "E:147"}, Case{"ENVRON$('A';1;2)", "E:147"},
                      Case{"MACRO$('x';'y')", "E:128"}, Case{"ENVELOP$(1)", "E:128"}, Case{"FN$MIDS('abc';'1')", "E:128"},
                      Case{"FN$MIDS('abc';;2)", "T:ab"},  // an empty argument fits any kind
                      Case{"FN$PARM('a,b';2;44;9)", "T:b"}, Case{"FN$TRIM(' x ';'BOTHTRIM';1)", "T:x"},
                      // A number beyond 16 bits is refused, not cut to another one.
                      Case{"FN$CHRS(65;65539)", "E:168"}, Case{"FN$MIDS('abc';65538)", "E:168"},
                      // An accumulated sum that leaves 64 bits is refused, not wrapped.
                      Case{"FN#ACUM(90000000000000000;I;1;2)", "E:168"},
                      Case{"FN#ACUM(-90000000000000000;I;1;2)", "E:168"},
                      Case{"FN#ACUM(45000000000000000;I;1;2)", "N:90000000000000000"},
                      Case{"CHK#(65536;1;2)", "N:1"}, Case{"CHK$(.5;'a';'b')", "T:a"}));

TEST_F(ExprTest, EveryBuiltinIsFoundByItsTableNameAndRefusesArgumentCountsOutsideItsSignature) {
  for (uint16_t n = 1; n <= kBuiltinCount; ++n) {
    const BuiltinSignature& signature = BuiltinAt(n);
    SCOPED_TRACE(signature.name);
    EXPECT_EQ(FunctionLookup(TextRef(signature.name, static_cast<uint16_t>(std::strlen(signature.name)))), n);
    // Skips functions whose arguments are not all evaluated beforehand, and those that accept the
    // maximum, for which one argument too many cannot be built this way.
    if (signature.evaluated != kMaxArguments || signature.maxCount == kMaxArguments) continue;
    std::string tooMany = std::string(signature.name) + "(";
    // The loop includes maxCount, so it writes one argument more than allowed: for a maximum of 2,
    // ('';'';'').
    for (uint16_t k = 0; k <= signature.maxCount; ++k) tooMany += k ? ";''" : "''";
    EXPECT_EQ(Eval(tooMany + ")"), "E:147");
    if (signature.minCount > 1) {
      EXPECT_EQ(Eval(std::string(signature.name) + "('')"), "E:147");
    }
  }
}

TEST_F(ExprTest, FunctionNamesAreFoundWithoutCaseAndTheListIsStoredOnce) {
  // The result is the function's place in the table, counted from 1; 0 means not found. The $
  // belongs to the name, so SORT alone finds nothing.
  EXPECT_EQ(FunctionLookup("SORT$"_t), 22);
  EXPECT_EQ(FunctionLookup("sort$"_t), 22);
  EXPECT_EQ(FunctionLookup("SQLCHILD"_t), 33);
  EXPECT_EQ(FunctionLookup("SORT"_t), 0);
  EXPECT_EQ(EnvGet(env::kAppGroup, env::kFunctionNames).len, FunctionList().len);
  EXPECT_EQ(StrItemCount(FunctionList(), '\0'), 33);
}

TEST_F(ExprTest, SqlChildRunsItsArgumentsOneLevelDeeperAndRestoresTheContext) {
  ASSERT_EQ(Eval("_IER=3;_CURROW=4;''"), "T:");
  // D reads level 1 and R reads 0 although _CURROW was 4: the arguments start with a cleared
  // context, giving 1*10+0.
  EXPECT_EQ(Eval("SQLCHILD(D=_SQLSTK;R=_CURROW;_IER=9);D*10+R"), "N:10");
  // 3*10+4+0: the 9 assigned to _IER inside the call is gone and the level is back at 0.
  EXPECT_EQ(Eval("_IER*10+_CURROW+_SQLSTK"), "N:34");
  (void)IntVarSet(sysvar::kSqlStk, 7);
  EXPECT_EQ(Eval("SQLCHILD(E=1)"), "E:159");
  EXPECT_EQ(Eval("E"), "N:");  // nothing was evaluated
  (void)IntVarSet(sysvar::kSqlStk, 6);
  // The outer call goes from 6 to 7 and the inner one is refused there. The level must return to 6
  // on this error path as well.
  EXPECT_EQ(Eval("SQLCHILD(SQLCHILD(1))"), "E:159");
  EXPECT_EQ(IntVarGet(sysvar::kSqlStk), 6);
}

TEST_F(ExprTest, NestedCallsKeepTheirArgumentsApartAndLeaveTheStackEmpty) {
  // 3+62 = 65 gives 'AAAA'; 'b' is item 2, the start; CHK# chooses 2, the length.
  EXPECT_EQ(Eval("FN$MIDS(FN$CHRS(FN#SLEN('abc')+62;4);FN#PARM('a,b';'b');CHK#(1;2;3))"), "T:AA");
  EXPECT_EQ(Eval("FN$MIDS('abc';FN$MIDS(5;1))"), "E:128");
  // 'abc' was already stacked for the outer call when the inner one failed, and has to be removed
  // too.
  EXPECT_EQ(EnvCount(kArgQueueGroup), 0);
}

}  // namespace

// screen_fields_test.cpp - loading, storing and checking fields; follow-ups; the default actions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "expr/expr.h"
#include "kernel/command_line.h"
#include "kernel/error_detail.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/value_arrays.h"
#include "screens/screen_controls.h"
#include "screens/screen_keys.h"
#include "screens/screens_fixture.h"
#include "support/scratch_folder.h"

namespace {

// Evaluates the text as an integer expression. The tests pass a bare name such as N, which reads
// that variable.
int16_t IntVar(const char* expression) {
  return ExprInteger(StrFromC(expression));
}

// ASSERT_EQ needs a void function, and on failure it returns from this helper alone; the calling
// test would run on after a failed expression.
void RunExpression(const char* expression) { ASSERT_EQ(ExprStatus(StrFromC(expression)), 0) << expression; }

TEST_F(ScreenTest, StoringTheSameTextTwiceRunsTheFollowUpOnceUnlessForced) {
  // The follow-up adds one to N, so N counts how often it ran.
  ASSERT_EQ(Build("FD$=A$:PERFORM$='N=N+1'"), 0);
  // N is not reset between the steps, so count is a running total: 1, still 1 for the same text, 2
  // when forced, 3 for a new text, and still 3 for the last store.
  const struct {
    const char* text;
    uint16_t flags;
    int16_t count;
  } steps[] = {
      {"x", fieldop::kControlStore, 1},
      {"x", fieldop::kControlStore, 1},
      {"x", fieldop::kControlStore | fieldop::kForce, 2},
      {"y", fieldop::kControlStore, 3},
      {"z", fieldop::kRaw, 3},  // no follow-up asked
  };
  for (const auto& step : steps) {
    EXPECT_EQ(ScreenFieldStore(step.flags, 1, StrFromC(step.text)), 0) << step.text;
    EXPECT_EQ(IntVar("N"), step.count) << step.text;
  }
  // The last step asked for no follow-up, yet its text must have reached both the field and its
  // variable.
  EXPECT_EQ(Value(1), "z");
  EXPECT_EQ(TextVar("A$"), "z");
}

TEST_F(ScreenTest, TheUpdateListsRefreshTheirWholeClosureOnce) {
  // Commas part the fields and semicolons the entries of one field's list: A$ refreshes B$, B$
  // refreshes C$ and A$, C$ refreshes D$. B$ naming A$ closes a cycle, so the refresh must stop at
  // a field it has already done. The first ASSIGN$ entry is empty: A$ has no expression of its
  // own.
  ASSERT_EQ(Build("FD$=A$,B$,C$,D$:ASSIGN$=\",A$+'!',B$+'?',D$+'.'\":UPDFIELDS$=\"B$,C$;A$,D$\":PERFORM$=\"K=K+1,K=K+1,K=K+1,K=K+1\""), 0);
  ASSERT_EQ(ScreenFieldStore(fieldop::kControlStore, 1, "x"_t), 0);
  EXPECT_EQ(Value(2), "x!");
  EXPECT_EQ(Value(3), "x!?");
  EXPECT_EQ(Value(4), ".");  // reached through C$'s list once, from its own empty value
  EXPECT_EQ(TextVar("C$"), "x!?");
  EXPECT_EQ(IntVar("K"), 4);  // each field's perform ran once: A, then B, C, D refreshed
}

TEST_F(ScreenTest, AFailingLoadCarriesMessage0017) {
  // Field 1 has no assign expression and field 2 has the incomplete "1+", so loading field 2 by
  // its assign must fail.
  ASSERT_EQ(Build("FD$=A$,B$:ASSIGN$=',1+'"), 0);
  PoolScope scope;
  const TextRef loaded = ScreenFieldLoad(fieldop::kAssign, 2);
  EXPECT_TRUE(loaded.failed());
  // The detail carries the field's number, then the expression that failed on a line of its own.
  EXPECT_EQ(Bytes(ErrorDetailText()), "Parametros incorrectos para campo de pantalla2\r\n (1+)");
  // With no assign expression the load falls back to the current value, here still blank and as
  // long as the field. The substr gives that many spaces for sizes up to 30.
  EXPECT_EQ(Bytes(ScreenFieldLoad(fieldop::kAssign, 1)), std::string(30, ' ').substr(0, ScreenField(1).size));
}

TEST_F(ScreenTest, LoadingTakesTheBufferTheAssignOrThePreviousText) {
  // Both fields are four wide, which shows where a text comes back padded and where it does not.
  ASSERT_EQ(Build("FD$=A$,B$:ASSIGN$=,A$+'c'", {FieldAt(1, 1, 'A', 4), FieldAt(2, 1, 'A', 4)}), 0);
  ASSERT_EQ(ScreenFieldStore(fieldop::kControlStore, 1, "hi"_t), 0);
  PoolScope scope;
  EXPECT_EQ(Bytes(ScreenFieldLoad(0, 1)), "hi  ");
  // The store changed the current buffer but not the previous one, which is still four blanks.
  EXPECT_EQ(Bytes(ScreenFieldLoad(fieldop::kPrevious, 1)), "    ");
  // The expression works on the variable A$, which holds "hi" without padding, so the result is
  // "hic" and not "hi  c". It is not padded to the field's width either.
  EXPECT_EQ(Bytes(ScreenFieldLoad(fieldop::kAssign, 2)), "hic");
  EXPECT_EQ(Bytes(ScreenFieldLoad(fieldop::kAssign, 1)), "hi  ");  // no assign: the current value
}

TEST_F(ScreenTest, APendingEntryIsAppliedAndAlwaysRemoved) {
  ASSERT_EQ(Build("FD$=A$,B$:ASSIGN$=,A$+'+'"), 0);
  // The part before the colon is an expression for the field's value, and the part after it lists
  // the fields to refresh: field 1 becomes "vw", then B$ recomputes A$+'+' as "vw+".
  ASSERT_EQ(EnvPush(kPendingGroup, "'v'+'w':B$"_t), 0);
  EXPECT_EQ(ScreenFieldPending(1), 0);
  EXPECT_EQ(Value(1), "vw");
  EXPECT_EQ(Value(2), "vw+");
  EXPECT_EQ(EnvCount(kPendingGroup), 0);
  // An entry whose expression fails must be removed as well, or the next call would meet it again
  // instead of finding nothing pending.
  ASSERT_EQ(EnvPush(kPendingGroup, "1+:B$"_t), 0);
  EXPECT_NE(ScreenFieldPending(1), 0);
  EXPECT_EQ(EnvCount(kPendingGroup), 0);
  EXPECT_EQ(ScreenFieldPending(1), 0);  // nothing pending
}

TEST_F(ScreenTest, PageKeysRunTheUpdateListWithTheirStateBit) {
  // B$ is assigned from _SCRSTAT, so refreshing it captures the state bits as they stand during
  // the update.
  ASSERT_EQ(Build("FD$=A$,B$:ASSIGN$=,_SCRSTAT:UPDFIELDS$=B$:TYPES$=A,N"), 0);
  // Tab is no page key, and field 2 has no update list, so both answer 124 and leave B$ empty.
  // Page Up on field 1 runs the list, and B$ receives 64, which is 0x40.
  const struct {
    int16_t lastKey;
    uint16_t field;
    ResultCode code;
    const char* b;
  } cases[] = {{keycode::kTab, 1, 124, ""}, {keycode::kPageDown, 2, 124, ""}, {keycode::kPageUp, 1, 0, "64"}};
  for (const auto& c : cases) {
    ASSERT_EQ(IntVarSet(sysvar::kLastKey, c.lastKey), 0);
    EXPECT_EQ(ScreenFieldPageUpdate(c.field), c.code) << c.lastKey;
    EXPECT_EQ(Value(2), c.b) << c.lastKey;
  }
  // The bit that B$ saw is set just for the length of the update and must be clear again
  // afterwards.
  EXPECT_EQ(IntVarGet(sysvar::kScrStat) & 0x40, 0);
}

TEST_F(ScreenTest, AlarmsAnswer126WithTheirLeadingMessage) {
  // An alarm entry is a message, a semicolon and the condition that must hold; [AGE] in the
  // message is replaced by the variable's value. Field 1 has no alarm, and field 3 has a broken
  // expression without a message.
  ASSERT_EQ(Build("FD$=A$,AGE,C$:ALARM$=\",'Edad [AGE] excesiva';AGE<100,1+\":TYPES$=A,N,A"), 0);
  const struct {
    const char* age;
    uint16_t field;
    ResultCode code;
    const char* detail;
  } cases[] = {
      {"5", 2, 0, ""},
      {"500", 2, 126, "Edad 500 excesiva"},
      {"500", 1, 0, ""},
  };
  for (const auto& c : cases) {
    // The last case expects an empty detail, so the message left by the case before it has to go
    // first.
    ErrorDetailClear();
    ASSERT_EQ(ScreenFieldStore(fieldop::kControlStore, 2, StrFromC(c.age)), 0);
    EXPECT_EQ(ScreenFieldCheck(c.field), c.code) << c.age;
    EXPECT_EQ(Bytes(ErrorDetailText()), c.detail) << c.age;
  }
  // A condition that cannot be evaluated answers 147, which keeps it apart from the 126 of a
  // condition that is false.
  EXPECT_EQ(ScreenFieldCheck(3), 147);
}

TEST_F(ScreenTest, TabOnTheLastFieldChecksItsAlarmAndAnswers64) {
  ASSERT_EQ(Build("FD$=A$,AGE:ALARM$=\",'Mal';AGE<100\":TYPES$=A,N"), 0);
  // The field is set in the record directly, so no leaving check runs before the first Tab.
  ScreenWindowCurrent()->currentField = 2;
  ASSERT_EQ(ScreenFieldStore(fieldop::kControlStore, 2, "7"_t), 0);
  EXPECT_EQ(ScreenActionDefault(action::kNextField), ActionResult::Done(action::kEndOfScreen));
  ASSERT_EQ(ScreenFieldStore(fieldop::kControlStore, 2, "700"_t), 0);
  // 700 fails AGE<100, so the check answers 126 before any move and the current field stays 2.
  EXPECT_EQ(ScreenActionDefault(action::kNextField), ActionResult::Done(126));
  EXPECT_EQ(ScreenWindowCurrent()->currentField, 2);
  // Backwards needs no check; forwards past a failing field stays.
  EXPECT_EQ(ScreenActionDefault(action::kPreviousField), ActionResult::Done(0));
  EXPECT_EQ(ScreenWindowCurrent()->currentField, 1);
  EXPECT_EQ(IntVarGet(sysvar::kCurEdFld), 1);
  // Field 1 has no alarm, so going forward from it succeeds although AGE still holds 700.
  EXPECT_EQ(ScreenActionDefault(action::kNextField), ActionResult::Done(0));
  EXPECT_EQ(ScreenWindowCurrent()->currentField, 2);
  EXPECT_EQ(ScreenActionDefault(99), ActionResult::NotHandled());
  EXPECT_EQ(ScreenActionDefault(action::kAfterLines), ActionResult::Done(action::kEndOfScreen));
}

TEST_F(ScreenTest, TheLinesBlockWrapsAndSetsScrStat) {
  // The lines block runs from field 2 to field 4, and field 3 inside it cannot be edited.
  ASSERT_EQ(Build("FD$=A$,B$,C$,D$,E$:BOUNDS$=B$,D$:NOEDIT$=C$"), 0);
  // Field 0 stands before the first field, and -1 means there is nowhere to go. Inside the block,
  // 2 steps over 3 to 4, 4 goes forward round to 2, and 2 goes back round to 4; these last two are
  // the wraps.
  const struct {
    int field;
    int step;
    int next;
    bool wrapped;
  } cases[] = {
      {0, 1, 1, false},  {1, 1, 2, false},  {2, 1, 4, false}, {4, 1, 2, true},  {2, -1, 4, true},
      {5, 1, -1, false}, {1, -1, -1, false}, {3, 1, -1, false}, {0, -1, -1, false},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so that bit 0x10 tells of this step and not of an earlier wrap.
    ASSERT_EQ(IntVarSet(sysvar::kScrStat, 0), 0);
    EXPECT_EQ(ScreenNextField(c.field, c.step), c.next) << c.field << " " << c.step;
    EXPECT_EQ(IntVarTest(sysvar::kScrStat, 0x10), c.wrapped) << c.field << " " << c.step;
  }
  ScreenWindowCurrent()->currentField = 4;
  // In a window of kind 4, Tab on field 4 wraps to field 2, and kAfterLines leaves the block for
  // field 5, the first one behind it.
  ScreenWindowCurrent()->kind = 4;
  EXPECT_EQ(ScreenActionDefault(action::kNextField), ActionResult::Done(0));
  EXPECT_EQ(ScreenWindowCurrent()->currentField, 2);
  EXPECT_EQ(ScreenActionDefault(action::kAfterLines), ActionResult::Done(0));
  EXPECT_EQ(ScreenWindowCurrent()->currentField, 5);
}

// A handler that counts its calls, asks the after routine to go on once, and closes on 21.
int gHandled = 0;
int gAfterCalls = 0;
ActionResult CountingAction(int code) {
  ++gHandled;
  return code == action::kEscape ? ActionResult::Close() : ActionResult::Done(code == 50 ? 2 : 7);
}
// Returns the next code to handle, or -1 to stop. The first call turns 50 into 51. The counter is
// global, so a test must set it to 0 first, or the routine would stop at once.
int AfterOnce(int, int, int code) { return ++gAfterCalls == 1 ? code + 1 : -1; }

TEST_F(ScreenTest, TheHandlerRunsWithItsAfterRoutine) {
  ASSERT_EQ(Build("FD$=A$"), 0);
  gHandled = gAfterCalls = 0;
  ScreenActionSet(CountingAction, AfterOnce, nullptr);
  EXPECT_EQ(ScreenAction(50), ActionResult::Done(5));  // 2 loses its bit: after gives 51, which answers 7 less 2
  EXPECT_EQ(gHandled, 2);
  // Code 51 answers 7, which is 5 without bit 2; that ends the handling, and the after routine is
  // not asked a second time.
  EXPECT_EQ(gAfterCalls, 1);
  // With this flag the window's handler is passed over: gHandled stays at 2, and 99 is a code that
  // the defaults do not know.
  ScreenWindowCurrent()->flags = winflag::kNoHandler;
  EXPECT_EQ(ScreenAction(99), ActionResult::NotHandled());
  EXPECT_EQ(gHandled, 2);
}

ActionResult AnsweringDataError(int) { return ActionResult::Done(rc::kDataError); }

// A handler's own 163 ends the handling as any result does: it is no "not handled".
TEST_F(ScreenTest, AHandlersOwn163IsItsResult) {
  ASSERT_EQ(Build("FD$=A$"), 0);
  gAfterCalls = 0;
  ScreenActionSet(AnsweringDataError, AfterOnce, nullptr);
  // 163 is 0xA3 and so has bit 2 set, yet it must come back whole, where the 7 of the test above
  // came back as 5.
  EXPECT_EQ(ScreenAction(50), ActionResult::Done(rc::kDataError));
  EXPECT_NE(ScreenAction(50), ActionResult::NotHandled());
  EXPECT_EQ(gAfterCalls, 0);
}

TEST_F(ScreenTest, ScrBackExchangesTheBuffers) {
  // The buffers of both fields are taken as one text of 3 + 2 = 5 characters, so "ab" is saved as
  // "ab" and three blanks.
  ASSERT_EQ(Build("FD$=A$,B$", {FieldAt(1, 1, 'A', 3), FieldAt(2, 1, 'A', 2)}), 0);
  ASSERT_EQ(ScreenFieldStore(fieldop::kControlStore, 1, "ab"_t), 0);
  EXPECT_EQ(ScreenBack("'SCRBACK=SAVE$'"_t, 1), 0);
  EXPECT_EQ(TextVar("SAVE$"), "ab   ");
  RunExpression("SAVE$='xyz'");
  // The second argument gives the direction: 1 copies the buffers out to the variable, 0 brings
  // the variable back in, where it lands in the previous texts and not in the current values.
  EXPECT_EQ(ScreenBack("'SCRBACK=SAVE$'"_t, 0), 0);
  PoolScope scope;
  EXPECT_EQ(Bytes(ScreenFieldLoad(fieldop::kPrevious, 1)), "xyz");
  // A keyword other than SCRBACK and a variable that is not a text, such as N, are both refused
  // with 163.
  EXPECT_EQ(ScreenBack("'OTHER=SAVE$'"_t, 1), 163);
  EXPECT_EQ(ScreenBack("'SCRBACK=N'"_t, 1), 163);
}

TEST_F(ScreenTest, TheOutputLogIsAppendedToNeverTruncated) {
  ScratchFolder folder;
  const std::string log = folder.runtime("values.log");
  // Something must be in the log beforehand, or truncating and appending would look the same.
  folder.write("values.log", "old line\r\n");
  ASSERT_EQ(CommandLineSet(T("kestrion OUTPUT=" + log)), 0);
  ASSERT_EQ(Build("FD$=A$,B$:TYPES$=A,N"), 0);
  ASSERT_EQ(ScreenFieldStore(fieldop::kControlStore, 1, "Ana"_t), 0);
  ASSERT_EQ(ScreenFieldStore(fieldop::kControlStore, 2, "12"_t), 0);
  EXPECT_EQ(ScreenValuesLog(), 0);  // _OUTHND is 0: nothing written
  ASSERT_EQ(IntVarSet(sysvar::kOutHnd, 1), 0);
  EXPECT_EQ(ScreenValuesLog(), 0);
  EXPECT_EQ(ScreenLogText("end\r\n"_t), 0);
  // Binary mode keeps the line ends as written; text mode could turn \r\n into \n on Windows and
  // hide a wrong ending.
  std::ifstream in(folder.native("values.log"), std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  // Each value is quoted, the numeric one too, and the row gets its own line end, while
  // ScreenLogText adds nothing to the text it is given.
  EXPECT_EQ(content.str(), "old line\r\n\"Ana\",\"12\"\r\nend\r\n");
}

}  // namespace

// SORT$ with handles: a list kept between calls, its moves and ends, growth, its limits and release.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "expr/expr_fixture.h"
#include "expr/sys_vars.h"
#include "kernel/memory.h"
#include "kernel/value_arrays.h"

namespace {

// Blocks of the list functions' owner still held.
int ListBlocks() {
  int held = 0;
  const MemoryControl& control = MemControl();
  for (uint16_t i = 0; i < control.tableSize; ++i)
    if (control.table[i].data && control.table[i].owner == owner::kListBuffers) ++held;
  return held;
}

std::string Padded(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%04d", n);
  return text;
}

TEST_F(ExprTest, AListKeptByItsHandleSortsMovesAndIsFreed) {
  // Record width 5, key width 2, unique keys: "bb3" has the key of "bb1" and is refused with 5.
  ASSERT_EQ(Eval("H$=SORT$('NEW';2;5;1);FN#SLEN(H$)"), "N:24");
  EXPECT_EQ(ListBlocks(), 1);
  EXPECT_EQ(Eval("H$=SORT$('ADD';H$;'bb1');_IER"), "N:");
  EXPECT_EQ(Eval("H$=SORT$('ADD';H$;'aa2');_IER"), "N:");
  EXPECT_EQ(Eval("H$=SORT$('ADD';H$;'bb3');_IER"), "N:5");
  EXPECT_EQ(Eval("H$=SORT$('ADD';H$;'c');SORT$('GET';H$)"), "T:aa2  ");  // the position stays on record 0
  EXPECT_EQ(Eval("H$=SORT$('MOVE';H$;'NXT');SORT$('GET';H$)"), "T:bb1  ");
  EXPECT_EQ(Eval("H$=SORT$('MOVE';H$;.bottom);SORT$('GET';H$)"), "T:c    ");
  // Past the last record: _IER 2, the position stays on the last one.
  EXPECT_EQ(Eval("H$=SORT$('MOVE';H$;'NXT');_IER"), "N:2");
  EXPECT_EQ(Eval("SORT$('GET';H$)"), "T:c    ");
  EXPECT_EQ(Eval("H$=SORT$('MOVE';H$;.top);H$=SORT$('MOVE';H$;'PRV');_IER"), "N:2");
  EXPECT_EQ(Eval("H$=SORT$('MOVE';H$;'prv');_IER"), "N:");  // command words without case
  EXPECT_EQ(Eval("SORT$('MOVE';H$;'DEL')"), "E:147");
  EXPECT_EQ(Eval("SORT$('KILL';H$)"), "T:");
  EXPECT_EQ(ListBlocks(), 0);
  // The handle now names freed storage and is refused.
  EXPECT_EQ(Eval("SORT$('GET';H$)"), "E:147");
}

TEST_F(ExprTest, AnEmptyListAnswersTwoAndGivesNoRecord) {
  EXPECT_EQ(Eval("H$=SORT$('NEW';3;0;2);H$=SORT$('MOVE';H$;'TOP');_IER"), "N:2");
  EXPECT_EQ(Eval("SORT$('GET';H$)"), "T:");
  // Key width 0: every record compares equal, so each new one goes first; descending changes nothing.
  EXPECT_EQ(Eval("H$=SORT$('ADD';H$;'x');H$=SORT$('ADD';H$;'y');SORT$('GET';H$)"), "T:y  ");
  EXPECT_EQ(Eval("SORT$('KILL';H$)"), "T:");
}

TEST_F(ExprTest, AListGrowsPastItsFirstRoomInDescendingOrder) {
  ASSERT_EQ(Eval("H$=SORT$('NEW';4;4;2);''"), "T:");
  for (int i = 1; i <= 600; ++i) ASSERT_EQ(Eval("H$=SORT$('ADD';H$;'" + Padded(i) + "');_IER"), "N:") << i;
  EXPECT_EQ(Eval("H$=SORT$('MOVE';H$;'TOP');SORT$('GET';H$)"), "T:0600");
  EXPECT_EQ(Eval("H$=SORT$('MOVE';H$;'BOT');SORT$('GET';H$)"), "T:0001");
  EXPECT_EQ(Eval("SORT$('KILL';H$)"), "T:");
  EXPECT_EQ(ListBlocks(), 0);
}

TEST_F(ExprTest, AListThatCannotGrowAnswersTheMemoryCodeAndStaysUsable) {
  // 300-byte records: a 16-bit buffer holds 218 of them.
  ASSERT_EQ(Eval("H$=SORT$('NEW';300;4);''"), "T:");
  for (int i = 1; i <= 218; ++i) ASSERT_EQ(Eval("H$=SORT$('ADD';H$;'" + Padded(i) + "');_IER"), "N:") << i;
  EXPECT_EQ(Eval("SORT$('ADD';H$;'x')"), "E:145");
  EXPECT_EQ(Eval("H$=SORT$('MOVE';H$;'BOT');FN$TRIM(SORT$('GET';H$))"), "T:0218");
  EXPECT_EQ(Eval("SORT$('KILL';H$)"), "T:");
  EXPECT_EQ(ListBlocks(), 0);
}

TEST_F(ExprTest, ASortedListFreesItsStorageAndLongResultsAreRefused) {
  // 2000 items of up to four characters, sorted and joined.
  std::string items;
  for (int i = 2000; i >= 1; --i) {
    if (!items.empty()) items += ',';
    items += std::to_string(i);
  }
  EXPECT_EQ(Eval("FN$PARM(SORT$('" + items + "';128);2)"), "T:10");
  EXPECT_EQ(ListBlocks(), 0);
  // One long item widens every record: 401 records of 200 bytes do not fit the list's storage.
  std::string wide = std::string(200, 'w');
  for (int i = 0; i < 400; ++i) wide += ",x";
  EXPECT_EQ(Eval("SORT$('" + wide + "')"), "E:145");
  EXPECT_EQ(ListBlocks(), 0);
}

}  // namespace

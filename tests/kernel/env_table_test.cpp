// Environment table: packing, room limits, stacks and queues, deletion, expansion and shut-down.
#include "kernel/env_table.h"

#include <gtest/gtest.h>

#include <string>

#include "kernel/kernel.h"
#include "kernel/last_error.h"
#include "kernel/memory.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "support/kernel_fixture.h"

namespace {

using EnvTable = KernelTest;

TextRef Ref(const std::string& s) { return TextRef(s.data(), static_cast<uint16_t>(s.size())); }

TEST_F(EnvTable, SettingAHighSlotCreatesTheEmptySlotsBeforeIt) {
  ASSERT_EQ(EnvSet(0, 7, "Help"_t), 0);
  EXPECT_EQ(EnvCount(0), 8);
  for (uint16_t slot = 0; slot < 7; ++slot) EXPECT_EQ(Bytes(EnvGet(0, slot)), "") << slot;
  EXPECT_EQ(Bytes(EnvGet(0, 7)), "Help");
}

TEST_F(EnvTable, MissingSlotsAndGroupsReadAsTheEmptyText) {
  (void)EnvSet(3, 1, "x"_t);
  // The cases are a slot past the end of a used group, slots in two groups that have none, and two
  // group numbers beyond 38. None is a failure: the answer is an ok text of length 0.
  for (auto [group, slot] : {std::pair{3, 2}, {4, 0}, {38, 100}, {39, 0}, {500, 0}}) {
    TextRef t = EnvGet(static_cast<uint16_t>(group), static_cast<uint16_t>(slot));
    EXPECT_TRUE(t.ok()) << group << "," << slot;
    EXPECT_EQ(t.len, 0);
  }
}

TEST_F(EnvTable, ALongerTextMovesEveryLaterSlotAndLeavesThemUnchanged) {
  (void)EnvSet(0, 1, "one"_t);
  (void)EnvSet(2, 0, "two"_t);
  (void)EnvSet(2, 1, "three"_t);
  (void)EnvSet(30, 0, "four"_t);
  const char* before = EnvGet(2, 0).ptr;
  const char* laterBefore = EnvGet(30, 0).ptr;
  ASSERT_EQ(EnvSet(0, 1, "one, but longer"_t), 0);
  // Texts lie packed in one block: 15 bytes replace 3, so later ones move up by 12; the empty text
  // then puts them 3 below where they began. An address from EnvGet is therefore stale after a
  // change of length in an earlier slot.
  EXPECT_EQ(EnvGet(2, 0).ptr, before + 12);
  EXPECT_EQ(EnvGet(30, 0).ptr, laterBefore + 12);
  EXPECT_EQ(Bytes(EnvGet(0, 1)), "one, but longer");
  EXPECT_EQ(Bytes(EnvGet(2, 0)), "two");
  EXPECT_EQ(Bytes(EnvGet(2, 1)), "three");
  EXPECT_EQ(Bytes(EnvGet(30, 0)), "four");
  ASSERT_EQ(EnvSet(0, 1, ""_t), 0);  // and back: shorter moves them down again
  EXPECT_EQ(EnvGet(2, 0).ptr, before - 3);
  EXPECT_EQ(Bytes(EnvGet(30, 0)), "four");
}

TEST_F(EnvTable, NewSlotsInAnEarlierGroupShiftTheLaterGroups) {
  (void)EnvSet(5, 0, "five"_t);
  (void)EnvSet(1, 3, "one"_t);
  // Slots 0 to 3 of group 1 now come before it in the one index that the groups share.
  EXPECT_EQ(EnvIndex(5, 0, false), 4);
  EXPECT_EQ(Bytes(EnvGet(5, 0)), "five");
  EXPECT_EQ(Bytes(EnvGet(1, 3)), "one");
}

TEST_F(EnvTable, ATextFromTheTableItselfIsCopiedSafely) {
  (void)EnvSet(4, 0, "abc"_t);
  (void)EnvSet(6, 0, "defgh"_t);
  // The source lies behind the target, so making room for its 5 bytes moves the very text being
  // copied. The second set takes its source from before the target instead.
  ASSERT_EQ(EnvSet(2, 0, EnvGet(6, 0)), 0);
  ASSERT_EQ(EnvSet(6, 0, EnvGet(4, 0)), 0);
  EXPECT_EQ(Bytes(EnvGet(2, 0)), "defgh");
  EXPECT_EQ(Bytes(EnvGet(6, 0)), "abc");
}

TEST_F(EnvTable, TextRoomIs61360BytesAndAFailedSetChangesNothing) {
  const std::string fits(kEnvTextRoom - 1, 'a');
  const std::string tooLong(kEnvTextRoom, 'b');
  // One byte under the room is the longest text that fits. The call answers kStrOutBound while the
  // noted code is kLoadStrError, and no empty slot is left behind.
  EXPECT_EQ(EnvSet(1, 0, Ref(tooLong)), rc::kStrOutBound);
  EXPECT_EQ(EnvCount(1), 0);
  EXPECT_EQ(ErrorLast().code, rc::kLoadStrError);
  EXPECT_EQ(ErrorLast().module, ErrorModule::StringAssign);
  ASSERT_EQ(EnvSet(1, 0, Ref(fits)), 0);
  EXPECT_EQ(EnvGet(1, 0).len, fits.size());
  EXPECT_EQ(EnvPush(2, "x"_t), rc::kStrOutBound);
  EXPECT_EQ(EnvCount(2), 0);
  EXPECT_EQ(EnvSet(1, 0, ""_t), 0);  // room comes back
  EXPECT_EQ(EnvPush(2, "x"_t), 0);
}

TEST_F(EnvTable, SlotCapacityStopsBelow2048) {
  ASSERT_EQ(EnvSet(0, 2046, "last"_t), 0);
  EXPECT_EQ(EnvCount(0), 2047);
  // Slots 0 to 2046 of group 0 use up the 2047 there are, and the limit is shared, so a group with
  // no slots of its own cannot add one.
  EXPECT_EQ(EnvPush(1, "x"_t), rc::kStrOutBound);
  EXPECT_EQ(EnvCount(1), 0);
  EXPECT_EQ(Bytes(EnvGet(0, 2046)), "last");
  EXPECT_EQ(EnvSet(0, 2046, "changed"_t), 0);  // an existing slot still changes
}

TEST_F(EnvTable, AFailedTextIsPassedOnAndNoTextStoresEmpty) {
  (void)EnvSet(2, 0, "kept"_t);
  EXPECT_EQ(EnvSet(2, 0, TextRef::Fail(rc::kOutOfMemory)), rc::kOutOfMemory);
  EXPECT_EQ(Bytes(EnvGet(2, 0)), "kept");
  EXPECT_EQ(ErrorLast().code, rc::kLoadStrError);
  EXPECT_EQ(EnvSet(2, 0, TextRef()), 0);
  EXPECT_EQ(Bytes(EnvGet(2, 0)), "");
}

TEST_F(EnvTable, IndexOutOfRangeIsNotedOnlyWhenAsked) {
  EXPECT_EQ(EnvIndex(39, 0, false), kNone);
  EXPECT_EQ(ErrorLast().code, 0);
  EXPECT_EQ(EnvIndex(0, 2048, true), kNone);
  EXPECT_EQ(ErrorLast().code, rc::kStrOutBound);
  EXPECT_EQ(ErrorLast().module, ErrorModule::DynStrings);
  EXPECT_EQ(EnvSet(39, 0, "x"_t), rc::kStrOutBound);
}

TEST_F(EnvTable, StacksAnswerTheLastPushAndQueuesTheFirst) {
  struct Case {
    uint16_t group;
    const char* top;
    const char* afterPop;
  };
  // Group 31 is a stack, 37 and 38 are queues: EnvTop shows the entry that EnvPop would remove
  // next, the last pushed or the first.
  for (const Case& c : {Case{31, "second", "first"}, Case{37, "first", "second"}, Case{38, "first", "second"}}) {
    (void)EnvPush(c.group, "first"_t);
    (void)EnvPush(c.group, "second"_t);
    EXPECT_EQ(Bytes(EnvTop(c.group)), c.top) << c.group;
    EXPECT_EQ(EnvPop(c.group), 0);
    EXPECT_EQ(Bytes(EnvTop(c.group)), c.afterPop) << c.group;
    EXPECT_EQ(EnvCount(c.group), 1);
  }
  EXPECT_EQ(EnvCount(kEnvWorkGroups), 3);  // groups 30 to 38
  EXPECT_EQ(EnvPop(20), 0);               // nothing to pop
  EXPECT_EQ(Bytes(EnvTop(20)), "");
}

TEST_F(EnvTable, DeleteMovesLaterSlotsDownOrExtendsFirst) {
  for (const char* t : {"a", "b", "c"}) (void)EnvPush(9, StrFromC(t));
  // Group 9 has 3 slots; deleting slot 9 first extends it to 10, then removes one, leaving 9.
  // Deleting slot 0 then brings "b" down to it.
  ASSERT_EQ(EnvDelete(9, 9), 0);
  EXPECT_EQ(EnvCount(9), 9);
  EXPECT_EQ(Bytes(EnvGet(9, 2)), "c");
  ASSERT_EQ(EnvDelete(9, 0), 0);
  EXPECT_EQ(EnvCount(9), 8);
  EXPECT_EQ(Bytes(EnvGet(9, 0)), "b");
  EXPECT_EQ(EnvDelete(10, 3), 0);  // a group with no slots stays empty
  EXPECT_EQ(EnvCount(10), 0);
}

TEST_F(EnvTable, TrimToPopsFromTheCurrentEnd) {
  for (const char* t : {"1", "2", "3", "4"}) {
    (void)EnvPush(30, StrFromC(t));
    (void)EnvPush(37, StrFromC(t));
  }
  EXPECT_EQ(EnvTrimTo(30, 1), 0);
  EXPECT_EQ(EnvTrimTo(37, 1), 0);
  // The stack drops 4, 3 and 2 from its end, the queue 1, 2 and 3 from its front.
  EXPECT_EQ(Bytes(EnvTop(30)), "1");
  EXPECT_EQ(Bytes(EnvTop(37)), "4");
}

// HELPPATH reads slot 7, DOCPATH slot 5 and APNAME slot 2, where "ABCD:rest" gives AB. The
// DATABASE names take a comma-separated part of slot 11: the second comes back in capitals as DB,
// the quoted third keeps its case.
TEST_F(EnvTable, ExpandReplacesTheNamedSlots) {
  (void)EnvSet(0, 7, "Help"_t);
  (void)EnvSet(0, 2, "ABCD:rest"_t);
  (void)EnvSet(0, 11, "server,db,'Mixed Case',pw"_t);
  (void)EnvSet(0, 5, "%HELPPATH%\\docs"_t);
  struct Case {
    const char* text;
    const char* expanded;
  } cases[] = {
      {"%HELPPATH%x", "Helpx"},
      {"%NOSUCH%", ""},
      {"'%HELPPATH%'", "'Help'"},
      {"a%%b%HELPPATH%", "a%%b%HELPPATH%"},  // the empty pair ends the expansion
      {"%APNAME%-%APNAME%", "AB-AB"},
      {"[%DATABASE_DBNAME%][%DATABASE_USER%]", "[DB][Mixed Case]"},
      {"%DOCPATH%", "Help\\docs"},  // a value's own reference is expanded by a later pass
      {"%helppath%", ""},           // names are case-sensitive
      {"no references", "no references"},
  };
  for (const Case& c : cases) EXPECT_EQ(Bytes(EnvExpand(StrFromC(c.text))), c.expanded) << c.text;
}

TEST_F(EnvTable, ExpandOfASelfReferenceStopsAfterItsPassLimit) {
  (void)EnvSet(0, 7, "%HELPPATH%"_t);
  EXPECT_EQ(Bytes(EnvExpand("%HELPPATH%!"_t)), "%HELPPATH%!");
  (void)EnvSet(0, 7, "x%HELPPATH%"_t);
  EXPECT_EQ(Bytes(EnvExpand("%HELPPATH%"_t)), std::string(kEnvExpandPasses, 'x') + "%HELPPATH%");
  (void)EnvSet(0, 7, "%DOCPATH%"_t);  // two values naming each other
  (void)EnvSet(0, 5, "%HELPPATH%"_t);
  // Each pass swaps the two names: the first gives HELPPATH, the second DOCPATH again. An odd
  // kEnvExpandPasses would end on the other name.
  EXPECT_EQ(Bytes(EnvExpand("<%DOCPATH%>"_t)), "<%DOCPATH%>");  // an even number of passes
}

TEST_F(EnvTable, ExpandOfAnEverGrowingValueFailsInsteadOfOverflowing) {
  (void)EnvSet(0, 7, Ref(std::string(2000, 'y') + "%HELPPATH%"));
  // Each pass adds 2000 bytes, and 33 of them would go beyond the 65535 of a 16-bit length; the
  // expansion has to fail on length before it reaches its pass limit.
  EXPECT_EQ(EnvExpand("%HELPPATH%"_t).code(), rc::kStringTooLong);
}

TEST_F(EnvTable, ShutdownFreesOnlyWhenTheTableIsTheNewestBlock) {
  ArraysFree();
  char* later = MemAlloc(owner::kScreens, 16);
  // The table can go only as the newest block. While a later one lives, the answer is that block's
  // owner and the table stays usable.
  EXPECT_EQ(EnvShutdown(), owner::kScreens);
  EXPECT_TRUE(EnvReady());
  (void)MemFree(owner::kScreens, later);
  EXPECT_EQ(EnvShutdown(), 0);
  EXPECT_FALSE(EnvReady());
  EXPECT_EQ(MemControl().tableSize, 0);
}

TEST_F(EnvTable, KernelReleaseFreesTheValueArraysFirst) {
  ASSERT_EQ(KernelRelease(), 0);
  EXPECT_EQ(MemControl().tableSize, 0);
}

TEST_F(EnvTable, GroupStampsChangeWithTheirGroupAndNeverRepeat) {
  const uint64_t first = EnvGroupStamp(12);
  const uint64_t other = EnvGroupStamp(13);
  EXPECT_NE(first, 0u);
  ASSERT_EQ(EnvSet(12, 0, "A"_t), 0);
  const uint64_t afterSet = EnvGroupStamp(12);
  EXPECT_NE(afterSet, first);
  EXPECT_EQ(EnvGroupStamp(13), other);  // texts of later groups moved, but they did not change
  // The new text in group 11 moves the text of group 12, whose content is the same, so its stamp
  // must stay.
  ASSERT_EQ(EnvSet(11, 0, "moves group 12"_t), 0);
  EXPECT_EQ(EnvGroupStamp(12), afterSet);
  EXPECT_NE(EnvSet(12, 4000, "x"_t), 0);  // a failed set changes nothing
  EXPECT_EQ(EnvGroupStamp(12), afterSet);
  ASSERT_EQ(EnvDelete(12, 0), 0);
  EXPECT_NE(EnvGroupStamp(12), afterSet);
  EXPECT_EQ(EnvGroupStamp(kEnvGroups), 0u);

  // A new table gives every group a stamp it never had.
  const uint64_t generation = EnvGeneration();
  const uint64_t last = EnvGroupStamp(12);
  MemLeakCheck(true);
  EXPECT_EQ(EnvGroupStamp(12), 0u);
  ASSERT_EQ(KernelInit(), 0);
  EXPECT_GT(EnvGeneration(), generation);
  // Stamps go on rising over a new table, so one kept from the old table cannot match this group
  // in the new one.
  EXPECT_GT(EnvGroupStamp(12), last);
}

}  // namespace

// screen_create_test.cpp - building screens: variable binding, descriptors, orders, tables, bad input.
#include <gtest/gtest.h>

#include "diagnostics/mem_report.h"
#include "kernel/memory.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/value_arrays.h"
#include "screens/screens_fixture.h"

namespace {

// Builds screens from a parameter text and a list of field descriptors, then checks the records,
// the window table and the memory in use. The screen and window tables are shared state: a
// successful Build makes its screen current, and the ScreenField calls work on that one. Windows
// refer to screens by index, so closing one can shift the other entries. Refused input must leave
// the tables, the memory blocks and the accumulators as they were.
std::string ParamsOfScreen() { return Bytes(ScreenCurrent()->paramText()); }

TEST_F(ScreenTest, FieldsBeyondFdAreBoundToGeneratedNamesByType) {
  ASSERT_EQ(Build("FD$=NAME$,AGE:TYPES$=A,N,A,N", {FieldAt(1, 1, 'A', 10), FieldAt(2, 1, 'N', 4), FieldAt(3, 1, 'A', 5),
                                                  FieldAt(4, 1, 'N', 6)}),
            0);
  // FD$ names two of the four fields. The others get _SCRF, the field number and an ending by
  // type: $ for A, # for N.
  EXPECT_EQ(Bytes(ScreenFieldVariable(ScreenField(3))), "_SCRF3$");
  EXPECT_EQ(Bytes(ScreenFieldVariable(ScreenField(4))), "_SCRF4#");
  // The completed FD$ goes in front and the given text is kept behind it.
  EXPECT_EQ(ParamsOfScreen(), "FD$=\"NAME$,AGE,_SCRF3$,_SCRF4#\":FD$=NAME$,AGE:TYPES$=A,N,A,N");
  // Names compare normalised: trimmed and unquoted, upper-cased when bare.
  EXPECT_EQ(ScreenFieldByName("_scrf4#"_t), 4);
  EXPECT_EQ(ScreenFieldByName("'AGE'"_t), 2);
  EXPECT_EQ(ScreenFieldByName(" age "_t), 0);
  // Storing into field 3 writes the variable bound to it, so the generated name is a real
  // variable.
  EXPECT_EQ(ScreenFieldStore(fieldop::kControlStore, 3, "abc"_t), 0);
  EXPECT_EQ(TextVar("_SCRF3$"), "abc");
}

TEST_F(ScreenTest, FieldNumbersOutsideTheScreenCarryTheirCode) {
  ASSERT_EQ(Build("FD$=A$,B$"), 0);
  const struct {
    uint16_t n;
    ResultCode code;
  } cases[] = {{0, 168}, {1, 0}, {2, 0}, {3, 168}};
  for (const auto& c : cases) EXPECT_EQ(ScreenField(c.n).code, c.code) << c.n;
  EXPECT_EQ(ScreenFieldStore(0, 3, "x"_t), 168);
  EXPECT_EQ(ScreenFieldLoad(0, 0).code(), 168);
  // With this flag the same numbers answer 124 instead of 168.
  ASSERT_EQ(Build("FD$=A$,B$", {}, screenflag::kOutsideIsWarning), 0);
  EXPECT_EQ(ScreenField(0).code, 124);
  EXPECT_EQ(ScreenField(3).code, 124);
}

TEST_F(ScreenTest, DescriptorsTakeSpansOrdersAndFlagsFromTheLists) {
  ASSERT_EQ(Build("FD$=A$,B$,C$,D$:ALARM$=\",B$<>''\":ASSIGN$=,,A$+'!':PERFORM$=X=1:UPDFIELDS$=C$:"
                  "WINDOWS$=,,,W1:HIDDEN$=D$:NOEDIT$=B$:EDIT$=C$,A$:CLEAR$=1:BEGINFLD%=2:KEYMAP%=1:"
                  "MAX_IDS_ATTR%=3:SET$=S1:RELOPT%=7"),
            0);
  const ScreenRecord& screen = *ScreenCurrent();
  EXPECT_EQ(screen.fieldCount, 4);
  // BEGINFLD%=2 is kept counted from 0, hence 1.
  EXPECT_EQ(screen.beginField, 1);
  EXPECT_EQ(screen.keyMap, 1);
  EXPECT_EQ(IntVarGet(sysvar::kKeyMap), 1);
  EXPECT_EQ(screen.attrCount, 3);
  EXPECT_EQ(screen.attrsEnd - screen.attrs, 3);
  EXPECT_EQ(Bytes(screen.spanText(screen.setSpan)), "S1");
  EXPECT_EQ(Bytes(screen.spanText(screen.relOptSpan)), "7");
  // A parameter that is not given leaves a span that is not found, which differs from an empty
  // one.
  EXPECT_FALSE(screen.ikSpan.found());
  // EDIT$=C$,A$ gives C$ order 1 and A$ order 2. B$, in NOEDIT$, has order 0 and no kOrdered. D$
  // is not in EDIT$ and gets 81, behind the listed ones. CLEAR$ covers only the first field, so
  // the others carry kNoClear.
  const struct {
    uint16_t n;
    uint16_t order;
    uint16_t flags;
    const char* alarm;
    const char* assign;
  } cases[] = {
      {1, 2, fieldflag::kPerform | fieldflag::kUpdate | fieldflag::kOrdered, "", ""},
      {2, 0, fieldflag::kNoClear | fieldflag::kAlarm, "B$<>''", ""},
      {3, 1, fieldflag::kNoClear | fieldflag::kAssign | fieldflag::kOrdered, "", "A$+'!'"},
      {4, 81, fieldflag::kNoClear | fieldflag::kWindow | fieldflag::kOrdered, "", ""},
  };
  for (const auto& c : cases) {
    const ScreenFieldDesc field = ScreenField(c.n);
    EXPECT_EQ(field.order, c.order) << c.n;
    EXPECT_EQ(field.flags, c.flags) << c.n;
    EXPECT_EQ(Bytes(screen.spanText(field.alarm)), c.alarm) << c.n;
    EXPECT_EQ(Bytes(screen.spanText(field.assign)), c.assign) << c.n;
  }
  PoolScope scope;
  const TextRef ordered = ScreenFieldRange(fieldflag::kOrdered, 1, 2);
  // Field numbers are returned as 16-bit elements, so two fields take 4 bytes. For kOrdered the
  // range 1 to 2 is of orders, which leaves out D$ with 81.
  ASSERT_EQ(ordered.len, 4);
  EXPECT_EQ(StrElemGet16(ordered, 0), 3);  // by order: C$ is first, A$ second
  EXPECT_EQ(StrElemGet16(ordered, 1), 1);
  // For the other flags the range is of field numbers: of fields 1 to 4 only B$ has an alarm.
  const TextRef alarmed = ScreenFieldRange(fieldflag::kAlarm, 1, 4);
  ASSERT_EQ(alarmed.len, 2);
  EXPECT_EQ(StrElemGet16(alarmed, 0), 2);
}

TEST_F(ScreenTest, PerformAndUpdateComeFromTheVariablesParameterWithoutAPerformList) {
  // The parameter named after the variable plus $ holds both parts: before the comma the perform
  // text, after it the fields to update. B$$ gives only _C$, which goes to update and leaves
  // perform not found.
  ASSERT_EQ(Build("FD$=A$,B$,C$:A$$='N=N+1,B$;C$':B$$=_C$"), 0);
  const ScreenRecord& screen = *ScreenCurrent();
  EXPECT_EQ(Bytes(screen.spanText(ScreenField(1).perform)), "N=N+1");
  EXPECT_EQ(Bytes(screen.spanText(ScreenField(1).update)), "B$;C$");
  EXPECT_FALSE(ScreenField(2).perform.found());
  EXPECT_EQ(Bytes(screen.spanText(ScreenField(2).update)), "_C$");
}

TEST_F(ScreenTest, LinesBlockComesFromBounds) {
  ASSERT_EQ(Build("FD$=A$,B$,C$,D$:BOUNDS$=B$,C$"), 0);
  EXPECT_EQ(ScreenCurrent()->linesFirst, 2);
  EXPECT_EQ(ScreenCurrent()->linesLast, 3);
}

TEST_F(ScreenTest, OffsetsRunAndWidthsAreCutAtTheRightEdge) {
  ASSERT_EQ(Build("FD$=A$,B$", {FieldAt(1, 75, 'A', 10), FieldAt(2, 1, 'A', 4)}), 0);
  // Only the width shown is cut. The size stays 10, so field 2 starts at offset 10 and the buffer
  // takes 10 + 4 = 14.
  EXPECT_EQ(ScreenField(1).width, 6);  // columns 75..80
  EXPECT_EQ(ScreenField(1).size, 10);
  EXPECT_EQ(ScreenField(2).offset, 10);
  EXPECT_EQ(ScreenCurrent()->bufferSize, 14);
}

TEST_F(ScreenTest, ClosingOneOfTwoWindowsKeepsTheScreen) {
  // Taken before anything is built, so the last check can show that closing gave every block back.
  const uint16_t blocks = MemControl().blocksInUse;
  ASSERT_EQ(Build("FD$=A$"), 0);
  // A second window on the same screen adds a user, not a screen.
  ASSERT_EQ(ScreenWindowCreate(), 0);
  EXPECT_EQ(ScreenCurrent()->users, 2);
  EXPECT_EQ(ScreenCounts().currentWindow, 1);
  // Closing window 0 moves the other down to index 0, and the screen stays because that window
  // still uses it.
  EXPECT_EQ(ScreenWindowClose(0), 0);
  EXPECT_EQ(ScreenCounts().screens, 1);
  EXPECT_EQ(ScreenCounts().windows, 1);
  EXPECT_EQ(ScreenCounts().currentWindow, 0);
  EXPECT_EQ(ScreenCurrent()->users, 1);
  // -1 closes the current window; as the last user goes, the screen goes too. With no window left,
  // the same call answers 177.
  EXPECT_EQ(ScreenWindowClose(-1), 0);
  EXPECT_EQ(ScreenCounts().screens, 0);
  EXPECT_EQ(ScreenWindowClose(-1), 177);
  EXPECT_EQ(ScreenWindowClose(5), 177);
  EXPECT_EQ(MemControl().blocksInUse, blocks);
}

TEST_F(ScreenTest, ClosingAScreenMovesTheLaterScreensDown) {
  ASSERT_EQ(Build("FD$=A$"), 0);
  ASSERT_EQ(Build("FD$=B$,C$"), 0);
  EXPECT_EQ(ScreenWindowSelect(0), 0);
  EXPECT_EQ(ScreenCurrent()->fieldCount, 1);
  EXPECT_EQ(ScreenWindowClose(0), 0);
  EXPECT_EQ(ScreenCounts().screens, 1);
  // The remaining window pointed at screen 1. Its index must follow the move to 0, or it would
  // refer to an entry that is gone.
  EXPECT_EQ(ScreenWindowAt(0)->screen, 0);
  EXPECT_EQ(ScreenCurrent()->fieldCount, 2);
}

TEST_F(ScreenTest, TheMemoryReportShowsTheTables) {
  ASSERT_EQ(Build("FD$=A$"), 0);
  ASSERT_EQ(Build("FD$=B$"), 0);
  // Makes the first window current, so the report shows index 00 beside a total of 02.
  ASSERT_EQ(ScreenWindowSelect(0), 0);
  PoolScope scope;
  const std::string report = Bytes(MemReport(""_t));
  EXPECT_NE(report.find("Screens (current / total):\t00\t02"), std::string::npos) << report;
  EXPECT_NE(report.find("Windows (current / total):\t00\t02"), std::string::npos) << report;
}

TEST_F(ScreenTest, BadInputAnswersItsCodeAndAddsNothing) {
  std::string eightyOne = "FD$=";
  // Names F1$ to F81$, with no comma after the last, so the list has exactly 81 items.
  for (int i = 1; i <= 81; ++i) eightyOne += "F" + std::to_string(i) + "$" + (i < 81 ? "," : "");
  const struct {
    std::string params;
    ResultCode code;
  } cases[] = {
      {"FD$=A$,B$:ALARM$=,'open", 147},
      {"FD$=A$,'B$", 147},
      {eightyOne, 168},
      {"FD$=A$:FILEDEF$=X", 147},
      {"FD$=A$:NOEDIT$=[1+]", 147},
  };
  const uint16_t blocks = MemControl().blocksInUse;
  for (const auto& c : cases) {
    // Taken for each case, so an accumulator left behind is charged to the input that caused it.
    const uint16_t mark = AcumMark();
    EXPECT_EQ(Build(c.params), c.code) << c.params;
    EXPECT_EQ(ScreenCounts().screens, 0) << c.params;
    EXPECT_EQ(MemControl().blocksInUse, blocks) << c.params;
    EXPECT_EQ(AcumMark(), mark) << c.params;
  }
  // The limit also holds for the descriptors, even when no FD$ is given.
  std::vector<ScreenFieldDesc> many(81, FieldAt(1, 1, 'A', 1));
  EXPECT_EQ(Build("", many), 168);
  // None of the builds above left a screen, so there is nothing to open a window on.
  EXPECT_EQ(ScreenWindowCreate(), 177);
}

}  // namespace

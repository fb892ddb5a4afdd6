// A screen's parameters checked against its fields before it runs: each kind of fault named by its
// parameter, field and item, and the parameter texts that fit their fields passing.
#include "definitions/screen_param_check.h"

#include <gtest/gtest.h>

#include "definitions/dictionary.h"
#include "kernel/error_detail.h"
#include "kernel/result_codes.h"
#include "expr/sys_vars.h"
#include "expr/variables.h"
#include "kernel/text.h"
#include "support/kernel_fixture.h"

namespace {

// A dictionary of one data file, "clientes", with CODCLI and NOMBRE.
class ScreenParamCheckTest : public KernelTest {
 protected:
  // The file is added before its fields because DictFieldAdd takes no file number. The cases below
  // refer to this file as 1 or as "clientes".
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_EQ(SysVarsCreate(), 0);
    ASSERT_EQ(DictFileAdd(1, "clientes"_t, ""_t), 0);
    ASSERT_EQ(DictFieldAdd("CODCLI"_t, 6, 'A'), 0);
    ASSERT_EQ(DictFieldAdd("NOMBRE"_t, 40, 'A'), 0);
  }
  void TearDown() override {
    (void)DictClear();  // the dictionary's counters outlive the kernel
    KernelTest::TearDown();
    EXPECT_EQ(VarArraysFree(), 0);
  }
};

// The first two members are the input and the rest the expected fault. Field 0 stands for a fault
// not tied to one field, as with ON_CONFIRM$ or EDIT$, and the detail then leaves out the "[Field
// n]" part.
struct FaultCase {
  const char* params;
  uint16_t fieldCount;
  ResultCode code;
  const char* parameter;
  uint16_t field;
  const char* item;
  const char* detail;
};

TEST_F(ScreenParamCheckTest, EachFaultIsNamedByItsParameterFieldAndItem) {
  // The first seven cases have more items than the screen has fields. An empty item counts as
  // well: the three commas of PERFORM$ make four items for three fields. This fault comes ahead of
  // unknown names, since A{1} is not in the dictionary and is not the item reported. Further down,
  // an unclosed parenthesis gives kLoopFailure, while other broken expressions give kSyntaxError.
  // In FILEDEF$ an unknown file gives kFileOutBound, but an unknown field of a known file gives
  // kSyntaxError. The last two cases use a name without the type suffix, or with one, where FD$
  // has it the other way.
  const FaultCase cases[] = {
      {"FD$=A$,B$,C$", 2, rc::kDataOutBound, "FD$", 3, "C$", "FD$ [Field 3]: C$"},
      {"TYPES$=A,N,D", 2, rc::kDataOutBound, "TYPES$", 3, "D", "TYPES$ [Field 3]: D"},
      {"WIDTHS$=10,5,8,2", 3, rc::kDataOutBound, "WIDTHS$", 4, "2", "WIDTHS$ [Field 4]: 2"},
      {"ALARM$=A$<>'',B$<>'',C$<>''", 2, rc::kDataOutBound, "ALARM$", 3, "C$<>''", "ALARM$ [Field 3]: C$<>''"},
      {"ASSIGN$=,,X#=1", 2, rc::kDataOutBound, "ASSIGN$", 3, "X#=1", "ASSIGN$ [Field 3]: X#=1"},
      {"PERFORM$=,,,", 3, rc::kDataOutBound, "PERFORM$", 4, "", "PERFORM$ [Field 4]: "},
      {"FILEDEF$=A{1},B{1},1,2", 2, rc::kDataOutBound, "FILEDEF$", 3, "2", "FILEDEF$ [Field 3]: 2"},
      {"ALARM$=,A$<>", 2, rc::kSyntaxError, "ALARM$", 2, "A$<>", "ALARM$ [Field 2]: A$<>"},
      {"ALARM$=\"'Falta el nombre';''<>N$,(E#<100\"", 2, rc::kLoopFailure, "ALARM$", 2, "(E#<100",
       "ALARM$ [Field 2]: (E#<100"},
      {"ASSIGN$=\"X# Y#\"", 1, rc::kSyntaxError, "ASSIGN$", 1, "X# Y#", "ASSIGN$ [Field 1]: X# Y#"},
      {"PERFORM$=,,T#=A#*", 3, rc::kSyntaxError, "PERFORM$", 3, "T#=A#*", "PERFORM$ [Field 3]: T#=A#*"},
      {"LNASSIGN$=1=2", 1, rc::kSyntaxError, "LNASSIGN$", 1, "1=2", "LNASSIGN$ [Field 1]: 1=2"},
      {"ON_CONFIRM$=OK=", 1, rc::kSyntaxError, "ON_CONFIRM$", 0, "OK=", "ON_CONFIRM$: OK="},
      {"ON_CANCEL$=LEN('a'", 1, rc::kLoopFailure, "ON_CANCEL$", 0, "LEN('a'", "ON_CANCEL$: LEN('a'"},
      {"FD$=A$,B$:EDIT$=B$,C$", 2, rc::kDataError, "EDIT$", 0, "C$", "EDIT$: C$"},
      {"FD$=A$,B$:NOEDIT$=X$", 2, rc::kDataError, "NOEDIT$", 0, "X$", "NOEDIT$: X$"},
      {"FD$=A$:HIDDEN$=_SCRF3$", 2, rc::kDataError, "HIDDEN$", 0, "_SCRF3$", "HIDDEN$: _SCRF3$"},
      {"FILEDEF$=CODCLI{1},NIF{1},1", 2, rc::kSyntaxError, "FILEDEF$", 2, "NIF{1}", "FILEDEF$ [Field 2]: NIF{1}"},
      {"FILEDEF$=CODCLI{2}", 1, rc::kFileOutBound, "FILEDEF$", 1, "CODCLI{2}", "FILEDEF$ [Field 1]: CODCLI{2}"},
      {"FILEDEF$=,facturas;NUMFAC", 2, rc::kFileOutBound, "FILEDEF$", 2, "facturas;NUMFAC",
       "FILEDEF$ [Field 2]: facturas;NUMFAC"},
      {"FILEDEF$=CODCLI", 1, rc::kSyntaxError, "FILEDEF$", 1, "CODCLI", "FILEDEF$ [Field 1]: CODCLI"},
      {"FILEDEF$=3{1}", 1, rc::kSyntaxError, "FILEDEF$", 1, "3{1}", "FILEDEF$ [Field 1]: 3{1}"},
      {"FD$=NUMFAC,FECHA$:ALARM$=NUMFAC$<>''", 2, rc::kDataError, "ALARM$", 1, "NUMFAC$<>''", "ALARM$ [Field 1]: NUMFAC$<>''"},
      {"FD$=A$,B#:ALARM$=,'B es A';B<>0", 2, rc::kDataError, "ALARM$", 2, "'B es A';B<>0", "ALARM$ [Field 2]: 'B es A';B<>0"},
  };
  // An item is unquoted before it is read, as the runtime reads it: a message and a condition
  // that ends in a quote lose both quotes, and what is left does not parse.
  const ScreenParamFault unquoted = ScreenParamsCheck("ALARM$=,'Falta el nombre';N$<>''"_t, 2);
  EXPECT_EQ(unquoted.code, rc::kSyntaxError);
  EXPECT_EQ(unquoted.item, "Falta el nombre';N$<>'");
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.params);
    // The check only returns the fault; the error detail is written by the note below.
    const ScreenParamFault fault = ScreenParamsCheck(StrFromC(c.params), c.fieldCount);
    EXPECT_EQ(fault.code, c.code);
    EXPECT_EQ(fault.parameter, c.parameter);
    EXPECT_EQ(fault.field, c.field);
    EXPECT_EQ(fault.item, c.item);
    // The note hands back the code it was given, so a caller can return it directly, and it must
    // run before the detail is read.
    EXPECT_EQ(ScreenParamFaultNote(fault), c.code);
    EXPECT_EQ(Bytes(ErrorDetailText()), c.detail);
  }
}

TEST_F(ScreenParamCheckTest, ParametersThatFitTheirFieldsPass) {
  // Fewer items than fields are accepted, and empty items are skipped. EDIT$ matches names without
  // regard to case, so codcli finds CODCLI. _SCRF3$ passes here with three fields but is a fault
  // above with two. FILEDEF$ may end with one more number: CODCLI{1},2{clientes},1 has three items
  // for two fields. The empty string comes first in ''<>A$ so that the item does not end in a
  // quote and keeps its quotes. A name inside a quoted text, as in 'NUMFAC', is not checked as a
  // field.
  const struct {
    const char* params;
    uint16_t fieldCount;
  } fitting[] = {
      {"", 3},
      {"SCREENSIZE$=70,14:FD$=A$,B$:TYPES$=A,N:WIDTHS$=10,5", 3},
      {"FD$=CODCLI,NOMBRE:FILEDEF$=CODCLI{1},NOMBRE{1},1:EDIT$=NOMBRE,codcli", 2},
      {"FD$=A$:EDIT$=_SCRF2#,A$:HIDDEN$=_SCRF3$", 3},
      {"ALARM$='Falta el c\xF3" "digo';''<>A$,B#>0:ASSIGN$=,B#=A#*2", 3},
      {"PERFORM$=\"T#=A#+B#,,\":ON_CONFIRM$=SCRBACK=V$", 3},
      {"FD$=A$,B$:NOEDIT$=[LISTA$]", 3},
      {"FILEDEF$=CODCLI{1},2{clientes},1", 2},
      {"FILEDEF$=clientes;NOMBRE,1;1,,1", 3},
      {"FD$=NUMFAC$,B#:ALARM$=NUMFAC$<>'NUMFAC',B#>0", 2},
  };
  for (const auto& c : fitting) {
    SCOPED_TRACE(c.params);
    const ScreenParamFault fault = ScreenParamsCheck(StrFromC(c.params), c.fieldCount);
    // The fault's parts are printed on failure because a fitting text should have none.
    EXPECT_EQ(fault.code, rc::kOk) << fault.parameter << " " << fault.field << " " << fault.item;
  }
}

}  // namespace

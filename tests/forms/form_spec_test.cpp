// form_spec_test.cpp - parsing and placing form specifications, and the form key.
#include <gtest/gtest.h>

#include "definitions/dictionary.h"
#include "expr/variables.h"
#include "forms/forms_fixture.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/value_arrays.h"

namespace {

// Feeds specification strings to FormParse, FormSpecNormal, FormKey and FormFromNames and compares
// the results field by field; no window is opened. Most tests walk a table of cases, with
// SCOPED_TRACE naming the row that failed. Parsing also reads kernel state: the compat variable,
// text variables such as _V3$ and the dictionary. Tests that depend on that state therefore set it
// before they call FormParse. The last test closes the circle by parsing a specification that
// FormFromNames built.
struct Placed {
  std::string caption;
  uint16_t row, column;
  char type;
  uint16_t size, inputLength;
};

struct SpecCase {
  const char* name;
  std::string spec;
  std::vector<Placed> fields;
};

class FormSpecTest : public FormTest {};

// A field's column equals the length of the longest caption in the form: "Servidor:" has 9
// characters, so "Base:" gets column 9 too. The column never drops below 1, as the empty caption
// shows. An explicit COL wins, and a {row,column} prefix places the caption itself, so {3,5} with
// the 7 characters of "Nombre:" gives column 5 + 7 = 12, while the next field still uses 7.
// Without a ROW, a field's row is its position in the form.
TEST_F(FormSpecTest, FieldsArePlacedRightOfTheLongestCaption) {
  const SpecCase cases[] = {
      {"two fields", "'Servidor:':'A30'::x,'Base:':'A30'",
       {{"Servidor:", 1, 9, 'A', 30, 30}, {"Base:", 2, 9, 'A', 30, 30}}},
      {"semicolons", "'Nombre:';'A20';N$", {{"Nombre:", 1, 7, 'A', 20, 20}}},
      {"row without column", "'A:':'A5'/ROW=4,'Bb:':'L1'", {{"A:", 4, 3, 'A', 5, 5}, {"Bb:", 2, 3, 'L', 1, 1}}},
      {"row and column", "'A:':'A5'/ROW=3/COL=20", {{"A:", 3, 20, 'A', 5, 5}}},
      {"label prefix", "'{3,5}Nombre:':'A10','X:':'N4'",
       {{"Nombre:", 3, 12, 'A', 10, 10}, {"X:", 2, 7, 'N', 4, 4}}},
      {"date keeps eight", "'Fecha:':'D10'", {{"Fecha:", 1, 6, 'D', 8, 10}}},
      {"bare label as written", "Total:'N6'", {{"Total", 1, 5, 'N', 6, 6}}},
      {"options cut off", "'Fichero:':'A255' /HELP$=FICH", {{"Fichero:", 1, 8, 'A', 255, 255}}},
      {"no label", "'':'A3'", {{"", 1, 1, 'A', 3, 3}}},
  };
  for (const SpecCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FormParsed form = FormParse(T(c.spec));
    ASSERT_EQ(form.code, 0);
    // Stops here on a mismatch, because the loop below indexes fields and texts by the expected
    // count.
    ASSERT_EQ(form.count(), c.fields.size());
    for (size_t i = 0; i < c.fields.size(); ++i) {
      const Placed& want = c.fields[i];
      EXPECT_EQ(Bytes(form.texts[i].caption), want.caption);
      EXPECT_EQ(form.fields[i].row, want.row);
      EXPECT_EQ(form.fields[i].column, want.column);
      EXPECT_EQ(form.fields[i].type, want.type);
      // Size and inputLength are separate values: 'D10' keeps a size of 8 but takes 10 characters
      // of typing.
      EXPECT_EQ(form.fields[i].size, want.size);
      EXPECT_EQ(form.fields[i].inputLength, want.inputLength);
      EXPECT_EQ(form.fields[i].order, i + 1);
    }
  }
}

// The parts run caption, type, name, initial value, target. With no colon in the string, each
// unquoted semicolon separates them, so N$ is the name and M$ the target.
TEST_F(FormSpecTest, SemicolonsReadAsColonsOnlyWithoutAnyColon) {
  const FormParsed semi = FormParse("'Nombre';'A20';N$;'x';M$"_t);
  ASSERT_EQ(semi.code, 0);
  EXPECT_EQ(Bytes(semi.texts[0].part(formpart::kName)), "N$");
  EXPECT_EQ(Bytes(semi.texts[0].part(formpart::kTarget)), "M$");
  // A ";" inside quotes stays, and so does any ";" once a ":" is present.
  EXPECT_EQ(Bytes(FormSpecNormal("'a;b':'A5'"_t)), "'a;b':'A5'");
  EXPECT_EQ(Bytes(FormSpecNormal("'a';'A5'"_t)), "'a':'A5'");
  EXPECT_EQ(Bytes(FormSpecNormal("'a;b'"_t)), "'a;b'");
}

// The option is cut off before the parts are read; otherwise "/ROW=7" would end up in the initial
// value 'x', the last part written here.
TEST_F(FormSpecTest, RowOptionIsNotPartOfTheParts) {
  const FormParsed form = FormParse("'A:':'A5':N$:'x'/ROW=7"_t);
  ASSERT_EQ(form.code, 0);
  EXPECT_EQ(form.fields[0].row, 7);
  EXPECT_EQ(Bytes(form.texts[0].part(formpart::kInitial)), "'x'");
  EXPECT_EQ(Bytes(form.texts[0].part(formpart::kTarget)), "");
}

// Bit 0x40 widens the input by the type digit plus one: '210' goes from 10 to 10 + 2 + 1 = 13, and
// '810' to 10 + 8 + 1 = 19. Type 9 keeps its 10 even with the bit set.
TEST_F(FormSpecTest, DecimalDigitsGrowWithCompatBit) {
  struct {
    const char* type;
    uint16_t compat;
    uint16_t width;
  } cases[] = {{"'210'", 0, 10}, {"'210'", 0x40, 13}, {"'810'", 0x40, 19}, {"'910'", 0x40, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    ASSERT_EQ(IntVarSet(sysvar::kCompat, static_cast<int16_t>(c.compat)), 0);
    const FormParsed form = FormParse(T(std::string("'Importe:':") + c.type));
    ASSERT_EQ(form.code, 0);
    EXPECT_EQ(form.fields[0].type, c.type[1]);
    EXPECT_EQ(form.fields[0].inputLength, c.width);
  }
}

// 'V3' takes its real type from the variable _V3$: absent, the parse fails; holding "N12", the
// field becomes type N with 12 characters. With compat bit 0x400 the lookup no longer replaces the
// type, and the field stays V with length 3.
TEST_F(FormSpecTest, VariableTypesComeFromTheirVariable) {
  EXPECT_EQ(FormParse("'X:':'V3'"_t).code, rc::kScreenFieldVar);
  ASSERT_EQ(VarAssign("_V3$"_t, "N12"_t), 0);
  FormParsed form = FormParse("'X:':'V3'"_t);
  ASSERT_EQ(form.code, 0);
  EXPECT_EQ(form.fields[0].type, 'N');
  EXPECT_EQ(form.fields[0].inputLength, 12);
  ASSERT_EQ(IntVarSet(sysvar::kCompat, 0x400), 0);
  form = FormParse("'X:':'V3'"_t);
  EXPECT_EQ(form.fields[0].type, 'V');
  EXPECT_EQ(form.fields[0].inputLength, 3);
}

// The failing field is kept as the last one and carries the same code as the form, so parsed
// counts it together with the good fields before it.
TEST_F(FormSpecTest, BadSpecificationsAnswerTheirCode) {
  const struct {
    const char* spec;
    ResultCode code;
    uint16_t parsed;
  } cases[] = {
      {"'A:':'A5',NOMBRE{1}", rc::kFileOutBound, 2},  // no data file 1
      {"'A:':''", rc::kDataError, 1},                 // no type
      {"'A:':'A5','B:':(", rc::kLoopFailure, 2},      // unbalanced type expression
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spec);
    const FormParsed form = FormParse(StrFromC(c.spec));
    EXPECT_EQ(form.code, c.code);
    ASSERT_EQ(form.count(), c.parsed);
    EXPECT_EQ(form.fields.back().code, c.code);
  }
}

TEST_F(FormSpecTest, DataFieldReferencesAndLimitCaptions) {
  ASSERT_EQ(DictFileAdd(1, "clientes"_t, ""_t), 0);
  ASSERT_EQ(DictFieldAdd("NOMBRE"_t, 30, 'A'), 0);
  // SALDO is the second field added to file 1, which is why the reference below resolves to
  // fieldNo 2.
  ASSERT_EQ(DictFieldAdd("SALDO"_t, 12, '2'), 0);
  FormParsed form = FormParse("SALDO{1}"_t);
  ASSERT_EQ(form.code, 0);
  EXPECT_EQ(form.fields[0].type, '2');
  EXPECT_EQ(form.fields[0].inputLength, 12);
  EXPECT_EQ(form.fields[0].file, 1);
  EXPECT_EQ(form.fields[0].fieldNo, 2);
  EXPECT_EQ(Bytes(form.texts[0].caption), "");
  // File 1 exists now, so an unknown field name is a syntax error and not the out-of-bounds code
  // given for a missing file.
  EXPECT_EQ(FormParse("NADA{1}"_t).code, rc::kSyntaxError);

  // Without an operator the first two fields read "(Desde)" and "(Hasta)".
  form = FormParse("NOMBRE{1}:'A30',SALDO{1}:'N12',NOMBRE{1}:'A30'"_t);
  ASSERT_EQ(form.code, 0);
  EXPECT_EQ(Bytes(form.texts[0].caption), "NOMBRE(Desde):");
  EXPECT_EQ(Bytes(form.texts[1].caption), "SALDO(Hasta):");
  EXPECT_EQ(Bytes(form.texts[2].caption), "NOMBRE:");
  // A written operator decides the word whatever the position: the second field would read
  // "(Hasta)" by default, but >= makes it "(Desde)".
  form = FormParse("'x':'A1',NOMBRE{1}>=:'A30',SALDO{1}<>:'N12'"_t);
  ASSERT_EQ(form.code, 0);
  EXPECT_EQ(Bytes(form.texts[1].caption), "NOMBRE(Desde):");
  EXPECT_EQ(Bytes(form.texts[2].caption), "SALDO(Distinto de):");
}

// The key holds at most 8 characters, and each caption gives 8 divided by the field count, rounded
// down: three fields give 2 each, five give 1. Nine fields would get 0, so the share is raised to
// 1 and the key stops after the eighth. An empty caption adds nothing, and its share is not passed
// on.
TEST_F(FormSpecTest, KeyTakesAnEvenShareOfEachCaption) {
  const struct {
    std::string spec;
    const char* key;
  } cases[] = {
      {"'Servidor:':'A30'", "Servidor"},
      {"'Servidor:':'A30','Base:':'A30','Usuario:':'A30'", "SeBaUs"},
      {"'Ab:':'A1','Cd:':'A1','Ef:':'A1','Gh:':'A1','Ij:':'A1'", "ACEGI"},
      {"'Alfa:':'A1','Bravo:':'A1','Charlie:':'A1','Delta:':'A1','Eco:':'A1','Fox:':'A1','Golf:':'A1',"
       "'Hotel:':'A1','India:':'A1'",
       "ABCDEFGH"},
      {"'A:':'A1','':'A1','Cdef:':'A1'", "A:Cd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spec);
    const FormParsed form = FormParse(T(c.spec));
    ASSERT_EQ(form.code, 0);
    EXPECT_EQ(Bytes(FormKey(form)), c.key);
  }
}

TEST_F(FormSpecTest, NamesBuildParameterForms) {
  // A parameter named as a list element gets an unnamed field typed by its name before "(".
  EXPECT_EQ(Bytes(FormFromNames("FD$,RELOPT%,N#,A$(1),N#(2)"_t, 0, 0)),
            "\"FD$: \":\"A511\":FD$:[FD$],\"RELOPT%: \":\"A32\":RELOPT%:[RELOPT],\"A$(1): \":\"A511\"::[A$(1)]");
  // The second argument picks how the value is referred to: 0 drops the % of RELOPT%, 2 keeps the
  // full name, and 1 wraps it in FN$PARM with the third argument.
  EXPECT_EQ(Bytes(FormFromNames("RELOPT%"_t, 2, 0)), "\"RELOPT%: \":\"A32\":RELOPT%:[RELOPT%]");
  EXPECT_EQ(Bytes(FormFromNames("FD$,IK$(1)"_t, 1, 3)),
            "\"FD$: \":\"A511\":FD$:FN$PARM([FD$];3),\"IK$(1): \":\"A511\"::FN$PARM([IK$(1)];3)");
  EXPECT_EQ(Bytes(FormFromNames("FD$"_t, 1, 3)), "\"FD$: \":\"A511\":FD$:FN$PARM([FD$];3)");
  // The built form specification parses into one field per name kept.
  const FormParsed form = FormParse(FormFromNames("FD$,ALARM$,RELOPT%"_t, 1, 2));
  ASSERT_EQ(form.code, 0);
  EXPECT_EQ(form.count(), 3);
  EXPECT_EQ(Bytes(form.texts[2].caption), "RELOPT%: ");
  EXPECT_EQ(form.fields[1].inputLength, 511);
}

}  // namespace

// Screen sets: parameter names and values, screen counts, layout lines and text placing.
#include <gtest/gtest.h>

#include <vector>

#include "definitions/screen_layout.h"
#include "definitions/screen_params.h"
#include "definitions/text_place.h"
#include "definitions_fixture.h"
#include "expr/expr.h"
#include "expr/sys_vars.h"
#include "kernel/value_arrays.h"

namespace {

// The tests cover a screen set from both sides: parameters looked up by number in a text, and
// layout lines read from and written to the PAN file. Parameter lookup also depends on an
// environment entry and on the kAux variable, which together choose a name prefix. Loaded
// parameters stay on top of group 31 until they are dropped, so a successful load is followed by a
// drop.
class ScreenTest : public DefinitionsTest {
 protected:
  // kAux goes back to 0 while the kernel is still up, so a prefix chosen in one test does not
  // reach the next.
  void TearDown() override {
    (void)IntVarSet(sysvar::kAux, 0);
    DefinitionsTest::TearDown();
  }
  static std::string Name(uint16_t n) {
    PoolScope scope;
    return Bytes(ParamName(n));
  }
  static std::string Value(uint16_t n, uint16_t item, TextRef text) {
    PoolScope scope;
    return Bytes(ParamValue(n, item, text));
  }
};

TEST_F(ScreenTest, ParamNamesByNumber) {
  // Numbers without a parameter, such as 10, 82 and 100, give an empty name. Number 67 gives an
  // array element with its index.
  const std::pair<uint16_t, const char*> cases[] = {{1, "MODULES$"}, {9, "STATMSG$"}, {10, ""},         {11, "SCREENSIZE$"},
                                                    {48, "MAXLIN%"}, {51, "FD$"},     {67, "IK$(3)"},   {81, "WD"},
                                                    {82, ""},        {99, "PRCNAME$"}, {100, ""},       {116, "STRUCT$"}};
  for (const auto& [n, name] : cases) EXPECT_EQ(Name(n), name) << n;
  (void)EnvSet(9, 8, "A,B"_t);
  (void)IntVarSet(sysvar::kAux, 2);
  // With "A,B" stored and kAux at 2, the second item becomes the prefix: "B." before FD$.
  EXPECT_EQ(Name(51), "B.FD$");
}

TEST_F(ScreenTest, ParamValuesWithItemsQuotesAndPrefixes) {
  const TextRef params = "SCREENSIZE$=24,80:SET$=1:MENU$='Uno,Dos':KEYMAP%='1'"_t;
  // Items count from 1, and item 0 asks for the whole value.
  EXPECT_EQ(Value(11, 2, params), "80");
  EXPECT_EQ(Value(11, 0, params), "24,80");
  EXPECT_EQ(Value(12, kNone, params), "1");
  // The quotes come off before the value is split, otherwise the second item would be "Dos'".
  EXPECT_EQ(Value(2, 2, params), "Dos");
  EXPECT_EQ(Value(25, 0, params), "'1'");  // names with "%" keep their quotes
  EXPECT_EQ(Value(100, 0, params), "");
  (void)EnvSet(9, 8, "P"_t);
  (void)IntVarSet(sysvar::kAux, 1);
  // The prefixed name wins when both are present.
  EXPECT_EQ(Value(12, 0, "P.SET$=7:SET$=1"_t), "7");
  EXPECT_EQ(Value(11, 1, params), "24");  // falls back to the name without prefix
}

TEST_F(ScreenTest, AbsentParameterIsTheValueOfItsNameAsAnExpression) {
  ASSERT_EQ(ExprStatus("RELOPT=5"_t), 0);
  // RELOPT% is not in the text, so its name is evaluated and gives the 5 assigned above; once the
  // text has it, the variable is ignored.
  EXPECT_EQ(Value(22, 0, "SET$=1"_t), "5");  // RELOPT%: the integer variable RELOPT
  EXPECT_EQ(Value(22, 0, "RELOPT%=3"_t), "3");
}

TEST_F(ScreenTest, ScreenCountIsTheHighestScreenOfEitherFile) {
  scratch_.write("SET.PPN", "12 SET$=1\r\n");
  scratch_.write("SET.PAN", "\" 10 1 1a\"\r\n\" 20 1 1b\"\r\n\" 30 1 1c\"\r\n");
  scratch_.write("PAN.PAN", "\" 40 1 1a\"\r\n");
  PoolScope scope;
  // The highest number in SET.PPN is 12 and in SET.PAN 3, so the count is 12 even though most of
  // those screens have no lines.
  EXPECT_EQ(ScreenCount(Path("SET")), 12);
  EXPECT_EQ(ScreenCount(Path("PAN")), 4);
  EXPECT_EQ(ScreenCount(Path("NONE")), 0);
  ASSERT_EQ(ScreenParamsLoad(Path("SET.PPN"), 12), 0);
  EXPECT_EQ(Bytes(EnvTop(31)), "SET$=1");
  (void)ScreenParamsDrop();
  EXPECT_EQ(ScreenParamsLoad(Path("SET.PPN"), 3), kNone);
  // Here kNone is turned into success with an empty text pushed, so the caller has something to
  // drop in either case.
  ASSERT_EQ(ScreenParamsLoadOrEmpty(Path("SET.PPN"), 3), 0);
  EXPECT_EQ(Bytes(EnvTop(31)), "");
  (void)ScreenParamsDrop();
}

TEST_F(ScreenTest, ParametersTheQueueCannotHoldAreAFailureNotAScreenWithoutParameters) {
  // One line near the text limit: the line queue cannot take it.
  const std::string alarm = " 1 ALARM$=" + std::string(32000, '(') + "1" + std::string(32000, ')') + "\r\n";
  // The short line comes first so that something is already queued when the long one fails; the
  // checks below show that it is removed.
  scratch_.write("SET.PPN", " 1 SET$=1\r\n" + alarm);
  PoolScope scope;
  const uint16_t groupBefore = EnvCount(31);
  const ResultCode code = ScreenParamsLoad(Path("SET.PPN"), 1);
  EXPECT_NE(code, rc::kOk);
  // kNone would tell the caller that the screen simply has no parameters.
  EXPECT_NE(code, kNone);
  EXPECT_EQ(ScreenParamsLoadOrEmpty(Path("SET.PPN"), 1), code);
  EXPECT_EQ(EnvCount(31), groupBefore);  // nothing pushed
  EXPECT_EQ(EnvCount(37), 0);            // nothing left queued
  EXPECT_EQ(ScreenParamsLoad(Path("SET.PPN"), 2), kNone);
  EXPECT_EQ(ScreenParamsLoad(Path("NONE.PPN"), 1), kNone);
}

TEST_F(ScreenTest, LayoutTextItemsReadByRowColumnAndText) {
  // The content is a kind digit, two characters of row, two of column and then the text, so
  // "01020" is row 10, column 20 with no text. Only a text at row 1, column 1 can be the header;
  // the same "<head>" at column 2 is not.
  const struct {
    const char* content;
    ResultCode code;
    uint16_t row, column;
    const char* text;
    bool header;
  } cases[] = {
      {"0 2 5Nombre:", 0, 2, 5, "Nombre:", false},
      {"01020", 0, 10, 20, "", false},
      {"0 1 1<head>", 0, 1, 1, "<head>", true},
      {"0 1 2<head>", 0, 1, 2, "<head>", false},
      {"0 2 ", rc::kSyntaxError, 0, 0, "", false},
      {"0 0 5x", rc::kDataOutBound, 0, 5, "x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    LayoutText item;
    EXPECT_EQ(LayoutTextParse(StrFromC(c.content), item), c.code);
    // After a syntax error the item is not compared, but an out-of-range row still leaves all its
    // parts filled in.
    if (c.code == rc::kSyntaxError) continue;
    EXPECT_EQ(item.row, c.row);
    EXPECT_EQ(item.column, c.column);
    EXPECT_EQ(Bytes(item.text), c.text);
    EXPECT_EQ(LayoutTextIsHeader(item), c.header);
  }
}

TEST_F(ScreenTest, LayoutFieldsAndTexts) {
  // After the screen and the kind digit 1, a field line has two characters each for row, column,
  // file, field number and width, then the type. So "520 2 330A" is row 5, column 20, file 2,
  // field 3, width 30, type A.
  scratch_.write("S.PAN",
                 "\" 10 2 5Nombre:\"\r\n\" 11 520 2 330A\"\r\n\" 11 6 1 1 2 8D\"\r\n\" 11 7 1 1 310D\"\r\n"
                 "\" 20 1 1other\"\r\n");
  std::vector<std::string> texts;
  ScreenFieldDesc fields[4];
  PoolScope scope;
  const uint16_t count = ScreenLayoutRead(Path("S"), 1, 0, fields, 4, [&](TextRef content) -> ResultCode {
    texts.emplace_back(content.view());
    return 0;
  });
  // The result counts fields only; the text line went to the handler and the line of screen 2 was
  // skipped.
  ASSERT_EQ(count, 3);
  EXPECT_EQ(texts, std::vector<std::string>{"0 2 5Nombre:"});
  EXPECT_EQ(fields[0].row, 5);
  EXPECT_EQ(fields[0].column, 20);
  EXPECT_EQ(fields[0].file, 2);
  EXPECT_EQ(fields[0].fieldNo, 3);
  EXPECT_EQ(fields[0].width, 30);
  EXPECT_EQ(fields[0].type, 'A');
  EXPECT_EQ(fields[1].width, 8);  // a date field of width 8
  EXPECT_EQ(fields[1].size, 8);
  EXPECT_EQ(fields[2].width, 8);  // a date shows at most 8 characters
  // The stored width of 10 is kept as the input length although only 8 are shown.
  EXPECT_EQ(fields[2].inputLength, 10);
  EXPECT_EQ(EnvCount(env::kLineQueue), 0);
}

TEST_F(ScreenTest, LayoutReadFailures) {
  scratch_.write("S.PAN", "\" 11 520 2 330A\"\r\n");
  ScreenFieldDesc fields[2];
  PoolScope scope;
  // A screen without lines is either an empty screen or an error, and the flag decides which.
  EXPECT_EQ(ScreenLayoutRead(Path("S"), 5, layoutflag::kEmptyIsNoScreen, fields, 2, nullptr), 0);
  EXPECT_EQ(ScreenLayoutRead(Path("S"), 5, 0, fields, 2, nullptr), rc::kFileNotFound);
  EXPECT_EQ(Detail(), scratch_.runtime("S.PAN"));
  struct Case {
    const char* line;
    ResultCode code;
  };
  // Each bad line is placed between two good ones. The one after it is still queued when reading
  // stops, so the empty queue checked below shows that a failure clears the rest.
  const Case cases[] = {{"\" 11 520 2 3\"", rc::kSyntaxError},     // short
                        {"\" 11 5x0 2 330A\"", rc::kSyntaxError},  // garbled column
                        {"\" 11 0 0 2 330A\"", rc::kDataOutBound}, // row 0
                        {"\" 10 2 5Text\"", rc::kSyntaxError}};    // a text read as a field without a handler
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Without this, the error of the previous case could be mistaken for that of the current one.
    ErrorLastResetForTests();
    ErrorDetailClear();
    scratch_.write("S.PAN", "\" 11 520 2 330A\"\r\n" + std::string(c.line) + "\r\n\" 11 720 2 330A\"\r\n");
    EXPECT_EQ(ScreenLayoutRead(Path("S"), 1, 0, fields, 2, nullptr), c.code);
    EXPECT_NE(Detail().find("S.PAN(screen 1, line 2): "), std::string::npos) << Detail();
    EXPECT_EQ(EnvCount(env::kLineQueue), 0);
  }
  scratch_.write("S.PAN", "\" 11 520 2 330A\"\r\n\" 11 620 2 330A\"\r\n\" 11 720 2 330A\"\r\n");
  EXPECT_EQ(ScreenLayoutRead(Path("S"), 1, 0, fields, 2, nullptr), rc::kDataOutBound);  // more than fit
}

TEST_F(ScreenTest, LayoutLinesAsWritten) {
  PoolScope scope;
  EXPECT_EQ(Bytes(LayoutFieldLine(1, 5, 20, 2, 3, 30, 'A')), "\" 11 520 2 330A\"");
  // Blanks around the text are trimmed, but the column stays 5 and is not moved by the two leading
  // ones.
  EXPECT_EQ(Bytes(LayoutTextLine(1, 2, 5, "  Nombre: "_t)), "\" 10 2 5Nombre:\"");
  // Row and column have two characters each in the line, so 100 is refused for either.
  EXPECT_EQ(LayoutFieldLine(1, 100, 1, 1, 1, 1, 'A').code(), rc::kDataOutBound);
  EXPECT_EQ(LayoutTextLine(1, 1, 100, "x"_t).code(), rc::kDataOutBound);
}

TEST_F(ScreenTest, FileTypesByExtension) {
  EXPECT_EQ(FileTypeOf("C:\\apps\\AB.ppn"_t), 1);
  EXPECT_EQ(FileTypeOf("ABDICC.DAT"_t), 4);
  EXPECT_EQ(FileTypeOf("x.cfg"_t), 14);
  // The dot belongs to the folder, so the file has no extension.
  EXPECT_EQ(FileTypeOf("a.b\\c"_t), 0);
  EXPECT_EQ(FileTypeOf("x.doc"_t), 0);
  PoolScope scope;
  EXPECT_EQ(Bytes(FileTypeName("VENTAS"_t, 8)), "VENTAS.ZRA");
}

TEST_F(ScreenTest, PlacingTextAtRowsAndColumns) {
  PoolScope scope;
  uint16_t at = 0;
  // Two line breaks lead to row 3 and four blanks to column 5, so the text starts at offset 4 + 4
  // = 8.
  TextRef text = TextPlace(""_t, 3, 5, "Total"_t, &at);
  EXPECT_EQ(Bytes(text), "\r\n\r\n    Total");
  EXPECT_EQ(at, 8);
  text = TextPlace(text, 1, 3, "ab"_t);
  EXPECT_EQ(Bytes(text), "  ab\r\n\r\n    Total");
  // Text placed inside a row is inserted, not written over: column 7 falls between "To" and "tal".
  text = TextPlace(text, 3, 7, "--"_t);
  EXPECT_EQ(Bytes(text), "  ab\r\n\r\n    To--tal");
  // Row 1 takes 6 bytes with its line break and row 2 takes 2, so row 3 starts at 8 and column 5
  // is at 12.
  EXPECT_EQ(TextPosition(text, 3, 5), 12);
  // Row 2 is empty, so it has no column 2.
  EXPECT_EQ(TextPosition(text, 2, 2), kNone);
  uint16_t row = 0, column = 0;
  TextRowColumn(text, 12, row, column);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(column, 5);
  TextRowColumn(text, 6, row, column);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(column, 1);
  // Rows count from 1.
  EXPECT_EQ(TextPlace(text, 0, 1, "x"_t).code(), rc::kDataOutBound);
}

}  // namespace

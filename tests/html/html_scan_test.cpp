// Scans of small pages: the import's parameters, the default prefix, tags and counters,
// selection, item output, columns and counting.
#include <gtest/gtest.h>

#include "expr/sys_vars.h"
#include "html/html_fixture.h"
#include "html/html_scan.h"
#include "kernel/env_table.h"
#include "kernel/value_arrays.h"

namespace {

using HtmlScanTest = HtmlTest;

// The parameters with which the screen designer imports a page.
const std::string kImport =
    "BEGIN_TEXT='<body' OUTTAGTEXT=yes INTAGPARMS=yes NULLTAGPARM=yes AVOID_TRIM=yes SELECT_TAGS='input,br' "
    "SELECT_FORM='%T:'";

TEST_F(HtmlScanTest, ImportParametersGiveInputsBreaksAndTextsAfterTheBody) {
  const std::string page =
      "<html><p>not imported</p>\r\n<body>\r\n<input name=\"a\" size=\"10\">\r\n<br>Nombre: <input maxlength=30>\r\n";
  EXPECT_EQ(Scan(page, "prog " + kImport),
            "input:name=\"a\" size=\"10\"\r\n"
            "br:\r\n"
            ":Nombre: \r\n"
            "input:maxlength=30\r\n"
            "\r\n");
}

TEST_F(HtmlScanTest, ImportParametersFromADefinitionFile) {
  std::string lines = kImport;
  for (char& c : lines)
    if (c == ' ') c = '\n';
  folder_.write("import.def", lines + "\n");
  EXPECT_EQ(Scan("<body>\n<input name=\"a\" size=\"10\">\n", "prog", "import.def"), "input:name=\"a\" size=\"10\"\r\n\r\n");
}

TEST_F(HtmlScanTest, DefaultsWriteKnownTagTextsWithTheirPrefix) {
  EXPECT_EQ(Scan("<td>hello</td>\r\n", ""), "td(1)[0,0,1](0):hello\r\n\r\n");
  // Texts outside known tags and tag parameters are left out; &nbsp; goes and texts are trimmed.
  EXPECT_EQ(Scan("out<p class=x> &nbsp;in&nbsp; </p>\r\n", ""), "p(1)[0,0,0](0):in\r\n\r\n");
}

TEST_F(HtmlScanTest, TableAndRowResetTheirCounters) {
  const std::string page =
      "<table><tr><td>a</td><td>b</td></tr>\n<tr><td>c</td></tr></table>\n"
      "<TABLE><TR><TD>d</TD></TR></TABLE>\n";
  EXPECT_EQ(Scan(page, "SELECT_FORM='[%t,%r,%c]'"), "[1,1,1]a\r\n[1,1,2]b\r\n[1,2,1]c\r\n[2,1,1]d\r\n\r\n");
}

TEST_F(HtmlScanTest, TextAfterAClosingTagBelongsToNoTag) {
  EXPECT_EQ(Scan("<td>a</td>b<td>c</td>\n", "OUTTAGTEXT=yes"),
            "td(1)[0,0,1](0):a\r\n(1)[0,0,1](0):b\r\ntd(2)[0,0,2](0):c\r\n\r\n");
}

TEST_F(HtmlScanTest, TagParametersAndTheirPrefix) {
  EXPECT_EQ(Scan("<a href='x.html'>link</a><img src=y.png>\n", "INTAGPARMS=yes NULLTAGPARM=yes SELECT_TAGS='a,img'"),
            "a(1)[0,0,0](1):href='x.html'\r\na(1)[0,0,0](0):link\r\nimg(1)[0,0,0](1):src=y.png\r\n\r\n");
}

TEST_F(HtmlScanTest, Selection) {
  const std::string page =
      "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>skip d</td></tr></table>\n"
      "<table><tr><td>e</td></tr></table><p>f</p><p>g</p><p>h</p>\n";
  const struct {
    const char* parameters;
    const char* written;
  } cases[] = {
      {"SELECT_TAGS=td", ""},  // read as TD: no tag matches
      {"SELECT_TAGS='td'", "a,b,c,skip d,e,"},
      {"AVOID_TAGS='td'", "f,g,h,"},
      {"SELECT_TABLES=2", "e,f,g,h,"},
      {"SELECT_ROWS=2 SELECT_COLS=2", "skip d,"},
      {"AVOID_COLS=1-0", "b,skip d,"},
      {"SELECT_COLS=2-4,7 AVOID_TABLES=2", "b,skip d,"},
      {"AVOID_MATCHS='skip,g'", "a,b,c,e,f,h,"},
      {"SELECT_CEL='1;1;2,1;2;1'", "b,c,"},
      {"AVOID_CEL='1;1-2;1-2'", "e,f,g,h,"},
      {"SELECT_LIMIT(td)=2-3", "b,skip d,f,g,h,"},  // the td counter is the column
      {"AVOID_LIMIT(p)=2", "a,b,c,skip d,e,f,h,"},
      {"SELECT_MATCHS(p)='1,3'", "a,b,c,skip d,e,f,h,"},
      {"RESET_MATCHS='c' SELECT_LIMIT(td)=1 AVOID_TAGS='p'", "a,skip d,e,"},
  };
  for (const auto& c : cases) {
    const std::string parameters = std::string(c.parameters) + " SELECT_FORM=NONE SEPARATOR=\"','\"";
    EXPECT_EQ(Scan(page, parameters), std::string(c.written) + "\r\n") << c.parameters;
  }
}

TEST_F(HtmlScanTest, EmptyTextsNeedTheirSwitches) {
  EXPECT_EQ(Scan("<td></td><td>x</td>\n", "SELECT_FORM=NONE"), "x\r\n\r\n");
  EXPECT_EQ(Scan("<td></td><td>x</td>\n", "SELECT_FORM=NONE NULLTEXT=yes"), "\r\nx\r\n\r\n");
}

TEST_F(HtmlScanTest, TextModeWritesWholeLines) {
  EXPECT_EQ(Scan("first line\n<b>second</b>\n", "SELECT_TAGS=NONE"),
            "(0)[0,0,0](0):first line\r\n(0)[0,0,0](0):<b>second</b>\r\n\r\n");
}

TEST_F(HtmlScanTest, OutputExpressionItemVariablesAndCount) {
  EXPECT_EQ(Scan("<table><tr><td>abc</td><td>de</td>\n",
                 "OUTTEXT_EXP='FN$CHNG(_$();\"UCASE\")' SEPARATOR=\"'/'+_t$+FN$CHRS(48+_r;1)+FN$CHRS(48+_c;1)+'|'\" SELECT_FORM=NONE"),
            "ABC/td11|DE/td12|\r\n");
  EXPECT_EQ(IntVarGet(sysvar::kCount), 2);
  EXPECT_EQ(EnvCount(kHtmlTextGroup), 0);
}

// The output takes the scan's result only when the scan succeeded: an existing one stays whole.
TEST_F(HtmlScanTest, AFailingExpressionEndsTheScanLeavingTheOldOutput) {
  folder_.write("out.txt", "old output");
  EXPECT_GE(std::stoi(Scan("<td>a</td>\n", "SEPARATOR='1+'").substr(6)), 128);
  EXPECT_EQ(folder_.read("out.txt"), "old output");
}

TEST_F(HtmlScanTest, WriteColumnsLaysItemsOutInColumns) {
  EXPECT_EQ(Scan("<td>a</td><td>b</td><td>c</td>\n", "WRITE_COLS=2 SELECT_FORM=NONE"), "a\tc\r\nb\r\n\r\n");
  EXPECT_EQ(EnvGet(kHtmlColumnGroup, 0).view(), "a\tc");
  // The buffers are kept: a second scan adds to them, starting again at the first column.
  EXPECT_EQ(Scan("<td>d</td>\n", "WRITE_COLS=2 SELECT_FORM=NONE"), "a\tc\td\r\nb\r\n\r\n");
}

TEST_F(HtmlScanTest, CountingWithCountBackAndCountShow) {
  const std::string page = "yes yes no maybe\nundo undo\nundo\nno\n";
  // Counter 1 counts yes, 2 no or maybe; COUNT_BACK takes back the last increment once.
  EXPECT_EQ(Scan(page, "COUNT_MASKS='%s' COUNT_WORDS='yes,no;maybe' COUNT_BACK='undo' COUNT_SHOW='1-2,_#(1)+10'"),
            "2\r\n2\r\n12\r\n\r\n");
  // The counters' array never grows: more counters than an earlier scan made room for fail.
  EXPECT_EQ(Scan(page, "COUNT_MASKS='%s,x%s' COUNT_WORDS='yes,no'"), "<code 168>");
}

TEST_F(HtmlScanTest, CountingWithTwoPatterns) {
  // Counters 1-2 for the first pattern, 3-4 for the second; the line itself is not written.
  EXPECT_EQ(Scan("<b>x</b> <i>x</i> <b>y</b>\n",
                 "SELECT_TAGS=NONE COUNT_MASKS='<b>%s,<i>%s' COUNT_WORDS='x,y' COUNT_SHOW='1-4' AVOID_MATCHS='<'"),
            "1\r\n1\r\n1\r\n0\r\n\r\n");
}

}  // namespace

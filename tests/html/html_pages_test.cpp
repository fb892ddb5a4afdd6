// Begin and end markers over several lines, and pages that are large, broken or not there.
#include <gtest/gtest.h>

#include "expr/sys_vars.h"
#include "html/html_fixture.h"
#include "html/html_scan.h"
#include "kernel/command_line.h"
#include "kernel/env_table.h"
#include "kernel/last_error.h"
#include "kernel/value_arrays.h"

namespace {

using HtmlPagesTest = HtmlTest;

const std::string kPlain = " SELECT_FORM=NONE SEPARATOR=\"','\"";

TEST_F(HtmlPagesTest, CommaMarkersOpenAndCloseRangesAcrossLines) {
  const std::string page =
      "<td>before</td>\n"
      "<b1><td>in1</td></e1><td>between</td><b2>\n"
      "<td>in2</td>\n"
      "</e2><td>after</td>\n";
  // Alternatives are tried from the last: "<zz" is never there, "<b1" is.
  EXPECT_EQ(Scan(page, "BEGIN_TEXT='<zz|<b1,<b2' END_TEXT='</e1,</e2'" + kPlain), "in1,in2,\r\n");
  EXPECT_EQ(IntVarGet(sysvar::kUser01), 3);
}

TEST_F(HtmlPagesTest, BeginAndEndOnTheSameLineAgain) {
  EXPECT_EQ(Scan("<td>a</td>[<td>b</td>]<td>c</td>[<td>d</td>]<td>e</td>\n", "BEGIN_TEXT='[,[' END_TEXT='],]'" + kPlain),
            "b,d,\r\n");
}

TEST_F(HtmlPagesTest, ChainedMarkersAreFoundInOrderOverLines) {
  const std::string page =
      "<td>x</td><table>\n"
      "<h1>Title</h1><td>y</td>\n"
      "<td>z</td><table><tr><td>in</td></tr></table>\n"
      "<td>still in</td><end><td>out</td>\n";
  // "<table" before "<h1" does not count: the chain wants "<h1" first, then "<table".
  EXPECT_EQ(Scan(page, "BEGIN_TEXT='<h1&<table' END_TEXT='<end'" + kPlain), "in,still in,\r\n");
}

TEST_F(HtmlPagesTest, EndMarkerWithoutBeginEndsThePageRange) {
  EXPECT_EQ(Scan("<td>a</td>\n<td>b</td><stop><td>c</td>\n<td>d</td>\n", "END_TEXT='<stop'" + kPlain), "a,b,\r\n");
}

TEST_F(HtmlPagesTest, PageWithoutTheBeginMarkerWritesNothing) {
  EXPECT_EQ(Scan("<td>a</td>\n<td>b</td>\n", "BEGIN_TEXT='<body'"), "\r\n");
}

TEST_F(HtmlPagesTest, TextsAndTagsSpanLines) {
  // Line ends are not part of the texts: an indented continuation keeps the tag name apart.
  EXPECT_EQ(Scan("<td\n>one\ntwo</td><a\n  href=x>\n", "INTAGPARMS=yes" + kPlain), "onetwo,href=x,\r\n");
}

TEST_F(HtmlPagesTest, LinesUpToATextsLengthAreScannedWhole) {
  // A marker across byte 32768 of a 40 KB line is found.
  std::string page = "<td>before</td>" + std::string(32751, ' ') + "<body>" + std::string(8000, ' ') +
                     "<td>after</td>\r\n<td>next</td>\r\n";
  EXPECT_EQ(Scan(page, "BEGIN_TEXT='<body'" + kPlain), "after,next,\r\n");
  // In text mode every line is one item, up to a text's full length.
  for (const size_t length : {size_t{40000}, size_t{kMaxTextLength}}) {
    const std::string line(length, 'x');
    const std::string out = Scan(line + "\r\nshort\r\n", "SELECT_TAGS=NONE" + kPlain);
    EXPECT_EQ(out, line + ",short,\r\n") << length;
  }
  // A line of exactly a text's length followed by a lone CR, then one ended by LF.
  EXPECT_EQ(Scan(std::string(kMaxTextLength, 'y') + "\r" + "z\n", "SELECT_TAGS=NONE" + kPlain),
            std::string(kMaxTextLength, 'y') + ",z,\r\n");
}

TEST_F(HtmlPagesTest, ALineLongerThanATextIsCutAndReported) {
  std::string page = "<table><tr>";
  while (page.size() < kMaxTextLength + 100) page += "<td>cell</td>";
  page += "\r\n<td>last</td>\r\n";
  EXPECT_EQ(Scan(page, "SELECT_FORM='%c:'"), "<code 153>");
  EXPECT_EQ(ErrorLast().module, ErrorModule::HtmlScan);
  EXPECT_FALSE(folder_.exists("out.txt"));  // a failed scan leaves no partial output
  EXPECT_EQ(Scan(std::string(kMaxTextLength + 1, 'x') + "\n", "SELECT_TAGS=NONE" + kPlain), "<code 153>");
}

TEST_F(HtmlPagesTest, ATagThatNeverClosesStopsWithACode) {
  std::string page = "<td>ok</td><img src=\"data:";
  page += std::string(70000, 'A');
  EXPECT_EQ(Scan(page + "\">\n", ""), "<code 153>");
  EXPECT_EQ(ErrorLast().module, ErrorModule::HtmlScan);
  EXPECT_FALSE(folder_.exists("out.txt"));  // a failed scan leaves no partial output
  // Shorter, but never closed at all: nothing more is written.
  EXPECT_EQ(Scan("<td>ok</td><img src=\"" + std::string(5000, 'B') + "\n", ""), "td(1)[0,0,1](0):ok\r\n\r\n");
}

TEST_F(HtmlPagesTest, BytesOutsideAsciiPassThrough) {
  const char page[] = "<TD>Precauci\xF3n \xBF\xF1\x80\xFF</TD><td>\x01\x1A\x00z</td>\n";
  const char written[] = "Precauci\xF3n \xBF\xF1\x80\xFF\r\n\x01\x1A\x00z\r\n\r\n";
  EXPECT_EQ(Scan(std::string(page, sizeof page - 1), "SELECT_FORM=NONE"), std::string(written, sizeof written - 1));
}

TEST_F(HtmlPagesTest, LineEndsOfEveryKind) {
  // A lone byte 26 at the end is no line; an empty line is an empty text.
  EXPECT_EQ(Scan("a\rb\n\nc\r\nd\r\n\x1A", "SELECT_TAGS=NONE SELECT_FORM=NONE"), "a\r\nb\r\nc\r\nd\r\n\r\n");
}

TEST_F(HtmlPagesTest, FilesThatCannotBeOpened) {
  ASSERT_EQ(EnvSet(env::kAppGroup, env::kCommandLine, "prog"_t), 0);
  const std::string output = folder_.runtime("out.txt");
  EXPECT_EQ(HtmlScan(""_t, AsText(folder_.runtime("missing.html")), AsText(output)), rc::kScanInputNotOpened);
  EXPECT_FALSE(folder_.exists("out.txt"));
  folder_.write("page.html", "<td>x</td>\n");
  EXPECT_EQ(HtmlScan(""_t, AsText(folder_.runtime("page.html")), AsText(folder_.runtime("no/such/out.txt"))),
            rc::kScanOutputNotOpened);
  ErrorLastResetForTests();
  EXPECT_EQ(Scan("<td>x</td>\n", "prog", "missing.def"), "<code 131>");
  EXPECT_EQ(ErrorLast().module, ErrorModule::HtmlScan);
  EXPECT_EQ(CommandLine().view(), "prog");
}

TEST_F(HtmlPagesTest, MalformedCellListIsRefused) {
  EXPECT_EQ(Scan("<td>x</td>\n", "SELECT_CEL='1;2'"), "<code 163>");
}

}  // namespace

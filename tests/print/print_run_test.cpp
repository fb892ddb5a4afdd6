// The demo's invoice printed from a SQLite database: its parts filled, loops in key order, Retro
// totals, page breaks with the header repeated, cut spans, main records by key and by condition.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/result_codes.h"
#include "print/print_fixture.h"

namespace {

// Pads on the right. The text must not be longer than width: the subtraction is unsigned, so it
// would wrap to a huge count and the string constructor would throw. Right has the same
// precondition.
std::string Left(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }
std::string Right(const std::string& text, size_t width) { return std::string(width - text.size(), ' ') + text; }

// The invoice's rows split into pages at the form feeds.
std::vector<std::vector<std::string>> Pages(const std::vector<std::string>& rows) {
  // Starts with one page because no form feed precedes the first; without rows the result is still
  // one empty page.
  std::vector<std::vector<std::string>> pages(1);
  for (std::string row : rows) {
    if (!row.empty() && row[0] == '\f') {
      pages.emplace_back();
      // The form feed goes from the copied row, so that the first row of a later page compares
      // equal to the first row of page one.
      row.erase(0, 1);
    }
    pages.back().push_back(row);
  }
  return pages;
}

// The demo's line row for line n of the invoices the fixture makes.
std::string LineRow(int n, const std::string& amount) {
  // The literal is split after \xed because a hex escape takes every hex digit that follows, and
  // the c of "culo" is one. The columns add up to 85 characters, the last 13 for the amount.
  return "  " + Left("A" + std::to_string(n), 11) + " " + Left("Art\xed" "culo " + std::to_string(n), 31) + " " +
         Right(std::to_string(n) + ".000", 13) + " " + Right("1.50", 11) + " " + Right(amount, 13);
}
// Captions are padded to 16 characters by the caller: 55 + 16 + 1 + 13 is again 85, so the totals
// end in the same column as the amounts of LineRow.
std::string TotalRow(const std::string& caption, const std::string& amount) {
  return std::string(55, ' ') + caption + " " + Right(amount, 13);
}

TEST_F(PrintTest, AnInvoiceOfOneLineFillsEveryPartOfTheDocument) {
  Invoice("F0000001", 1);
  const std::vector<std::string> rows = Rows(Request("F0000001"));
  // The date's text is copied from the printed row, so this comparison covers only the 34
  // characters before it; the date has its own check below, which takes either day or month first.
  // The tax is 21 % of 1.50, 0.315, printed as 0.32, which gives the total 1.82.
  const std::vector<std::string> expected = {
      "                                      FACTURA",  // the title at column 39
      "",
      "  N\xfamero: F0000001         Fecha: " + rows[2].substr(34),
      "  Cliente: 000001       Pe\xf1" "alver Mu\xf1oz, \xc1ngela",
      "           Calle Mayor 1",
      "           10001        C\xe1" "ceres",
      "",
      "  Art\xed" "culo    Descripci\xf3n                          Cantidad      Precio       Importe",
      LineRow(1, "1.50"),
      "",
      TotalRow("Base imponible: ", "1.50"),
      TotalRow("Cuota I.V.A.:   ", "0.32"),
      TotalRow("Total factura:  ", "1.82"),
  };
  EXPECT_EQ(rows, expected);
  // The date in the application's date form, in the span of its field.
  EXPECT_TRUE(rows[2].substr(34) == "03-04-24" || rows[2].substr(34) == "04-03-24") << rows[2];
}

TEST_F(PrintTest, TheLoopPrintsTheInvoicesOwnLinesInKeyOrderAndRetroTotalsThem) {
  struct Case {
    int lines;
    const char* base;
  };
  // The amounts are n x 1.50, so four lines add up to 1.50 + 3.00 + 4.50 + 6.00 = 15.00. No lines
  // at all must still print a total of 0.00.
  const Case cases[] = {{0, "0.00"}, {1, "1.50"}, {4, "15.00"}};
  Invoice("F0000002", 3);  // lines of another invoice around them
  Invoice("F0000009", 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    // Gives F0000003, F0000004 and F0000007, all between the two invoices above in key order, so a
    // loop that started too early or ran on too far would pick up foreign lines.
    const std::string number = "F000000" + std::to_string(3 + c.lines);
    Invoice(number, c.lines);
    const std::vector<std::string> rows = Rows(Request(number));
    // Eight rows of header, one row a line, then a blank row and three totals. An invoice without
    // lines has no row for its loop. The assertion also guards the indexing below.
    ASSERT_EQ(rows.size(), 12u + c.lines);
    for (int n = 1; n <= c.lines; ++n) {
      char amount[16];
      // Worked in whole cents to avoid floating point: n = 3 gives 450, printed as 4.50.
      std::snprintf(amount, sizeof amount, "%d.%02d", n * 150 / 100, n * 150 % 100);
      EXPECT_EQ(rows[7 + n], LineRow(n, amount));
    }
    EXPECT_EQ(rows[8 + c.lines], "");
    EXPECT_EQ(rows[9 + c.lines], TotalRow("Base imponible: ", c.base));
  }
}

TEST_F(PrintTest, SixtyLinesBreakThePageAndRepeatTheHeader) {
  Invoice("F0000060", 60);
  const auto pages = Pages(Rows(Request("F0000060")));
  ASSERT_EQ(pages.size(), 2u);
  // A4 at 10 points holds 64 rows: 8 of header and 56 lines, then the other 4 and the end.
  ASSERT_EQ(pages[0].size(), 64u);
  // The repeated header (8), the remaining lines (4), the blank row and the three totals (4).
  ASSERT_EQ(pages[1].size(), 16u);
  for (size_t r = 0; r < 8; ++r) EXPECT_EQ(pages[1][r], pages[0][r]) << r;
  EXPECT_EQ(pages[0][63], LineRow(56, "84.00"));
  EXPECT_EQ(pages[1][8], LineRow(57, "85.50"));
  EXPECT_EQ(pages[1][11], LineRow(60, "90.00"));
  // The total covers both pages, not just the lines on this one: 1.50 x (60 x 61 / 2) = 2745.00.
  EXPECT_EQ(pages[1][13], TotalRow("Base imponible: ", "2745.00"));

  // MAXLINE% rows a page: 12 lines each, and the end kept together on a page of its own.
  PrintRequest request = Request("F0000060");
  request.maxLine = 20;
  const auto short_pages = Pages(Rows(request));
  // 60 lines at 12 a page fill five pages exactly, which leaves no room for the four closing rows,
  // so they take a sixth page under the header.
  ASSERT_EQ(short_pages.size(), 6u);
  EXPECT_EQ(short_pages[4].back(), LineRow(60, "90.00"));
  EXPECT_EQ(short_pages[5].size(), 8u + 4u);
  EXPECT_EQ(short_pages[5][0], short_pages[0][0]);
}

TEST_F(PrintTest, AValueWiderThanItsSpanIsCutAndFlaggedButNormalPrintsItWhole) {
  Invoice("F0000060", 60);
  PrintSummary summary;
  ResultCode code = 0;
  // A span's width includes its bars. The 6-wide |2{1}| keeps five characters of the name and ends
  // in ~, while |7{3}| becomes six asterisks. On the second row the mark \xa6 leaves one blank,
  // and the name runs past its span without being counted as a cut.
  const std::string text = Printed(Request("F0000060", "|NUMFAC{3}| |2{1}| |7{3}|\r\n\xa6|2{1}|"), code, &summary);
  ASSERT_EQ(code, 0) << NotedDetail();
  EXPECT_EQ(text, "F0000060    Pe\xf1" "al~ ******\r\n Pe\xf1" "alver Mu\xf1oz, \xc1ngela\r\n");
  ASSERT_EQ(summary.cuts.size(), 2u);
  EXPECT_EQ(summary.cuts[0].row, 1u);
  // Columns count from 1 and point at the opening bar: 11 characters of |NUMFAC{3}| and a blank
  // put the next span at 13, and its 6 with another blank put the last at 20.
  EXPECT_EQ(summary.cuts[0].column, 13u);
  EXPECT_EQ(summary.cuts[0].reference, "2{1}");
  EXPECT_EQ(summary.cuts[1].column, 20u);
}

TEST_F(PrintTest, AConditionPrintsEachMainRecordItSelectsInKeyOrder) {
  // Put out of key order on purpose, so that printing in the order of insertion would fail the
  // test.
  Invoice("F0000003", 3);
  Invoice("F0000001", 1);
  Invoice("F0000002", 2);
  PrintRequest request = Request("");
  request.selection = PrintSelection::kCondition;
  request.condition = "NUMFAC{3}<>\"F0000002\"";
  PrintSummary summary;
  ResultCode code = 0;
  const std::string text = Printed(request, code, &summary);
  ASSERT_EQ(code, 0) << NotedDetail();
  EXPECT_EQ(summary.documents, 2u);
  // The form feed parts the two documents, so each number's place relative to it shows which was
  // printed first.
  const size_t second = text.find("\f");
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(text.find("F0000001"), std::string::npos);
  EXPECT_LT(text.find("F0000001"), second);
  EXPECT_GT(text.find("F0000003"), second);
  EXPECT_EQ(text.find("F0000002"), std::string::npos);
}

TEST_F(PrintTest, TheFirstRecordIsPrintedOrWithNoneEachFieldsReferenceStandsInItsSpan) {
  PrintRequest request = Request("", "Factura |NUMFAC{3}|  \xab|IMPORTE{4} |\r\n\xbb|N_LINE{4}| |NOMBRE{1}|");
  request.selection = PrintSelection::kFirst;
  ResultCode code = 0;
  // No invoice exists yet. The references are left-aligned in their spans, the marks \xab and \xbb
  // print as blanks, and blanks at the end of a row are dropped.
  EXPECT_EQ(Printed(request, code), "Factura NUMFAC{3}     IMPORTE{4}\r\n N_LINE{4}   NOMBRE{1}\r\n");
  EXPECT_EQ(code, 0) << NotedDetail();
  Invoice("F0000002", 2);
  Invoice("F0000001", 1);
  // F0000001 is first by key although it was put last. Numbers are right-aligned in their spans,
  // and the Retro total 1.50 stands a row above the loop it adds up.
  EXPECT_EQ(Printed(request, code), "Factura F0000001" "               1.50\r\n" "           1 Pe\xf1" "alver M~\r\n");
  EXPECT_EQ(code, 0) << NotedDetail();
}

TEST_F(PrintTest, AKeyThatFindsNoRecordWritesNothingAndSaysSo) {
  Invoice("F0000010", 1);
  ResultCode code = 0;
  // A key that only begins another record's key finds nothing either.
  for (const char* key : {"F0000011", "F000001"}) {
    EXPECT_EQ(Printed(Request(key), code), "");
    EXPECT_EQ(code, rc::kOwnMessage);
    EXPECT_NE(NotedDetail().find(std::string("has the key \"") + key + "\""), std::string::npos) << NotedDetail();
  }
}

TEST_F(PrintTest, AFailedWriteEndsThePrinting) {
  Invoice("F0000060", 60);
  size_t calls = 0;
  PrintSummary summary;
  const ResultCode code = PrintRun(Request("F0000060"), [&calls](std::string_view) -> ResultCode {
    // The first piece is accepted and the second refused. A count of exactly two then shows that
    // the sink is not called again after a failure, and PrintRun must answer with the sink's own
    // code.
    return ++calls == 1 ? 0 : rc::kDiskIo;
  }, summary);
  EXPECT_EQ(code, rc::kDiskIo);
  EXPECT_EQ(calls, 2u);
}

}  // namespace

// A document's faults found before anything is printed, each named by the document's row and column.
#include <gtest/gtest.h>

#include <string>

#include "kernel/last_error.h"
#include "kernel/result_codes.h"
#include "print/print_fixture.h"
#include "print/print_template.h"

namespace {

TEST_F(PrintTest, EachFaultOfADocumentIsNamedByRowAndColumn) {
  struct Case {
    const char* what;
    std::string document;
    ResultCode code;
    const char* place;
  };
  // A fault in a field is placed at its opening bar, not at a mark before it: in the loop case the
  // mark is in column 2 and the bar in column 3. A misplaced Retro or Loop mark is placed at the
  // mark itself.
  const Case cases[] = {
      {"a field the file lacks", "Total: |NOPE{3}|", rc::kSyntaxError, "row 1, column 8: data file facturas has no field \"NOPE\""},
      {"a file the dictionary lacks", "\r\n  |NUMFAC{9}|", rc::kFileOutBound, "row 2, column 3: the dictionary has no data file \"9\""},
      {"a loop whose file no relation links", "|NUMFAC{3}|\r\n \xbb|CODART{2}|", rc::kDataError,
       "row 2, column 3: no relation links the loop's data file articulos to the main file facturas"},
      {"a field no relation reaches", "|NUMFAC{3}| |DESCRIP{2}|", rc::kDataError,
       "row 1, column 13: no relation links data file articulos to the main file facturas"},
      {"a span left open", "|NUMFAC{3}| |TOTAL{3}", rc::kSyntaxError, "row 1, column 13: the field has no closing"},
      {"no field reference", "|NUMFAC{3}| |1+2|", rc::kSyntaxError, "row 1, column 13: \"1+2\" is no field reference"},
      {"Retro before no field", "|NUMFAC{3}| \xab total", rc::kDataOutBound, "row 1, column 13: Normal and Retro stand just before"},
      {"Loop inside a row", "|NUMFAC{3}| \xbb|N_LINE{4}|", rc::kDataOutBound, "row 1, column 13: Loop stands only at the start"},
      {"more than 99 rows", "", rc::kDataOutBound, "row 100, column 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string document = c.document;
    // An empty document in the table stands for this generated one of 100 rows, one more than the
    // limit, so the fault is expected on row 100.
    if (document.empty())
      for (int r = 1; r <= 100; ++r) document += "|NUMFAC{3}|\r\n";
    PrintTemplate doc;
    EXPECT_EQ(PrintTemplateParse("DOC.PDC", document, "", doc), c.code);
    // The code must be noted as the last error as well as returned.
    EXPECT_EQ(ErrorLast().code, c.code);
    // Position 0 means that the detail begins with the document's name and the place; what follows
    // the expected text is left open.
    EXPECT_EQ(NotedDetail().find(std::string("DOC.PDC, ") + c.place), 0u) << NotedDetail();
  }
}

TEST_F(PrintTest, AFaultyDocumentWritesNothingEvenWhenItsRecordIsThere) {
  Invoice("F0000001", 1);
  ResultCode code = 0;
  // The first row is sound and its record exists, so printing row by row would have written
  // F0000001 before reaching the fault. Empty output shows that the whole document is checked
  // first.
  EXPECT_EQ(Printed(Request("F0000001", "|NUMFAC{3}|\r\n\xbb|CODART{2}|"), code), "");
  EXPECT_EQ(code, rc::kDataError);
  EXPECT_NE(NotedDetail().find("DOC.PDC, row 2, column 2"), std::string::npos) << NotedDetail();
}

TEST_F(PrintTest, TheMainFileCanBeGivenAndMustExist) {
  PrintTemplate doc;
  // The first field belongs to clientes, file 1, yet the name given makes facturas, file 3, the
  // main file. That field must then be reached through the relation between the two, which its
  // span's source records.
  ASSERT_EQ(PrintTemplateParse("DOC.PDC", "|NOMBRE{1}|\r\n|NUMFAC{3}|", "facturas", doc), 0) << NotedDetail();
  EXPECT_EQ(doc.mainFile, 3);
  EXPECT_EQ(doc.rows[0].spans[0].source, SpanSource::kRelatedToMain);
  // An unknown main file gets the same code as a field that refers to a file the dictionary lacks,
  // and the detail quotes the name as given.
  EXPECT_EQ(PrintTemplateParse("DOC.PDC", "|NUMFAC{3}|", "albaranes", doc), rc::kFileOutBound);
  EXPECT_NE(NotedDetail().find("no data file \"albaranes\""), std::string::npos) << NotedDetail();
}

}  // namespace

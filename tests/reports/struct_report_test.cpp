// The structure report in each form, byte for byte, on a small dictionary of three files.
#include "reports/struct_report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "definitions/dictionary.h"
#include "expr/sys_vars.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "support/kernel_fixture.h"

namespace {

// Builds a small dictionary before each test and holds the structure reports made from it against
// stored files or literal fragments. SetUp adds the files in a fixed order, which gives them their
// numbers: CLIENTES is 1, articulos 2, vacio 3, and a file that a test adds itself is 4. Report()
// turns one StructReport result into a std::string, so the comparisons work on plain bytes after
// the pool scope has closed. The dictionary and kUser01 are shared kernel state, so TearDown puts
// both back.
constexpr TextRef kTitle = "C:\\apps\\demo\\AB"_t;

// clientes with seven fields (three columns, the last two cells empty), articulos with a name
// longer than a column, and vacio without fields.
class StructReportTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    (void)DictClear();
    ASSERT_EQ(DictFileAdd(3, "CLIENTES"_t, ""_t), 0);
    struct Field { TextRef name; uint16_t length; char type; };
    // DictFieldAdd takes no file number: the fields go to the file added last, so each group must
    // follow its own DictFileAdd.
    for (const Field& f : {Field{"CODIGO"_t, 6, 'A'}, Field{"NOMBRE"_t, 30, 'A'}, Field{"NIF"_t, 12, 'A'},
                           Field{"DIRECCION"_t, 40, 'A'}, Field{"FECHA"_t, 8, 'D'}, Field{"SALDO"_t, 12, '2'},
                           Field{"BAJA"_t, 1, 'L'}})
      ASSERT_EQ(DictFieldAdd(f.name, f.length, f.type), 0);
    ASSERT_EQ(DictFileAdd(3, "articulos"_t, ""_t), 0);
    ASSERT_EQ(DictFieldAdd("DESCRIPCION_LARGA_DEL_ARTICULO"_t, 40, 'A'), 0);
    ASSERT_EQ(DictFieldAdd("PRECIO"_t, 10, '2'), 0);
    ASSERT_EQ(DictFileAdd(3, "vacio"_t, ""_t), 0);
  }
  void TearDown() override {
    (void)IntVarSet(sysvar::kUser01, 0);
    (void)DictClear();
    // The base goes last, because the variable and the dictionary are reset while the kernel is
    // still up.
    KernelTest::TearDown();
  }
  static std::string Expected(const char* name) {
    // Binary mode keeps the CR LF pairs as they are stored. A file that cannot be opened gives an
    // empty string.
    std::ifstream file(std::string(KESTRION_SOURCE_DIR) + "/tests/reports/data/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  static std::string Report(uint16_t file, StructReportForm form) {
    PoolScope scope;
    // Bytes makes its std::string while the scope is still open, so the result does not depend on
    // the pool.
    return Bytes(StructReport(file, form, kTitle));
  }
};

TEST_F(StructReportTest, EveryFormMatchesItsLayout) {
  struct Case { StructReportForm form; int user01; const char* expected; };
  // Saved and Compared are held to the same listing while kUser01 is 0; with 1, Saved gives the
  // listing with types.
  const Case cases[] = {
      {StructReportForm::Text, 0, "struct_text.txt"},
      {StructReportForm::Html, 0, "struct_html.html"},
      {StructReportForm::Assignment, 0, "struct_trans.txt"},
      {StructReportForm::Saved, 0, "struct_listing.txt"},
      {StructReportForm::Compared, 0, "struct_listing.txt"},
      {StructReportForm::Saved, 1, "struct_listing_types.txt"},
  };
  // kUser01 is set on every turn, zero included, so no case inherits the value of the one before.
  for (const Case& c : cases) {
    (void)IntVarSet(sysvar::kUser01, static_cast<int16_t>(c.user01));
    EXPECT_EQ(Report(kStructReportAllFiles, c.form), Expected(c.expected)) << c.expected;
  }
}

TEST_F(StructReportTest, SevenFieldsRunDownThreeColumns) {
  const std::string text = Report(1, StructReportForm::Text);
  // Seven fields in three columns need three rows: 01 to 03 fill the first column, 04 to 06 the
  // second, and 07 stands alone with blanks below it.
  EXPECT_NE(text.find("01 CODIGO                 6   04 DIRECCION             40   07 BAJA                   1   \r\n"
                      "02 NOMBRE                30   05 FECHA                  8                                 \r\n"
                      "03 NIF                   12   06 SALDO                 12                                 \r\n"),
            std::string::npos);
}

TEST_F(StructReportTest, ThreeFilesGiveTwoDatabaseRowsAndTwoBottomRows) {
  const std::string html = Report(kStructReportAllFiles, StructReportForm::Html);
  auto count = [&html](const std::string& what) {
    size_t n = 0;
    for (size_t at = html.find(what); at != std::string::npos; at = html.find(what, at + 1)) ++n;
    return n;
  };
  // Two tables share a DATABASE row, so three files need two rows; the positions below show the
  // split as two and one.
  EXPECT_EQ(count("<b>DATABASE C:\\apps\\demo\\AB</b>"), 2u);
  EXPECT_EQ(count("<tr><td height=\"100\">&nbsp;</td>"), 2u);
  EXPECT_EQ(count("TABLA "), 3u);
  EXPECT_LT(html.find("TABLA articulos"), html.rfind("DATABASE"));
  EXPECT_GT(html.find("TABLA vacio"), html.rfind("DATABASE"));
}

TEST_F(StructReportTest, OneFileAndItsAssignmentLine) {
  ASSERT_EQ(DictFileAdd(0, "nota$"_t, ""_t), 0);
  ASSERT_EQ(DictFieldAdd("NOMBRE"_t, 30, 'A'), 0);
  // Each field is written as length;name{} and commas join them, hence 30;NOMBRE{},8;FECHA{}.
  ASSERT_EQ(DictFieldAdd("FECHA"_t, 8, 'D'), 0);
  // A text variable's name takes the list quoted once more, as the expression language assigns it.
  EXPECT_EQ(Report(4, StructReportForm::Assignment), "nota$='\"30;NOMBRE{},8;FECHA{}\"'\r\n");
  // A file without fields is assigned 0, not an empty list.
  EXPECT_EQ(Report(3, StructReportForm::Assignment), "vacio=0\r\n");
}

TEST_F(StructReportTest, BadFileNumbersAndForms) {
  // One below the first file, one past the third, and one far beyond.
  for (uint16_t file : {0, 4, 254}) {
    PoolScope scope;
    EXPECT_EQ(StructReport(file, StructReportForm::Text, kTitle).code(), rc::kFileOutBound) << file;
  }
  PoolScope scope;
  EXPECT_EQ(StructReport(1, static_cast<StructReportForm>(9), kTitle).code(), rc::kDataError);
}

TEST_F(StructReportTest, FileWithManyFieldsReportsInEveryForm) {
  // More fields than the pool has accumulators: the report must release them as it goes. Field
  // numbers above 99 are written whole.
  ASSERT_EQ(DictFileAdd(0, "grande"_t, ""_t), 0);
  for (int field = 0; field < 600; ++field) ASSERT_EQ(DictFieldAdd("C"_t, 1, 'A'), 0);
  for (uint16_t form = 1; form <= 5; ++form) {
    PoolScope scope;
    TextRef report = StructReport(4, static_cast<StructReportForm>(form), kTitle);
    EXPECT_TRUE(report.ok()) << form << ": " << report.code();
  }
  // The leading line break proves that 600 starts its line uncut, and finding it proves that the
  // last field was reached.
  EXPECT_NE(Report(4, StructReportForm::Saved).find("\r\n600 C" + std::string(21, ' ') + "1   \r\n"), std::string::npos);
}

TEST_F(StructReportTest, ReportThatOutgrowsATextEndsWith153) {
  // The title stands in the heading and in each of the two DATABASE headings.
  const std::string title(30000, 'x');
  PoolScope scope;
  TextRef report = StructReport(kStructReportAllFiles, StructReportForm::Text, StrFromC(title.c_str()));
  // Three titles make 90000 characters, more than one text holds, so the report answers the
  // concatenation's code instead of a shortened text.
  EXPECT_EQ(report.code(), rc::kStrConcatErr);
}

}  // namespace

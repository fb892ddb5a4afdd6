// HtmlImportInto: the body's texts, inputs and line breaks of small pages as one screen's layout lines,
// placed among the set's other screens; failures leave the PAN file as it was.
#include "definitions/html_layout_import.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "definitions/dict_file.h"
#include "definitions/dictionary.h"
#include "kernel/error_detail.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "support/html_import_examples.h"
#include "support/kernel_fixture.h"
#include "support/scratch_folder.h"

namespace {

class HtmlImportTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    std::filesystem::copy_file(std::string(KESTRION_SOURCE_DIR) + "/examples/demo/ABDICC.DAT",
                               scratch_.native("ABDICC.DAT"));
    PoolScope scope;
    ASSERT_EQ(DictLoad(StrFromC(scratch_.runtime().c_str()), "AB"_t, ""_t), rc::kOk);
  }
  void TearDown() override {
    (void)DictClear();  // the dictionary's counters outlive the kernel
    KernelTest::TearDown();
  }
  ResultCode Import(const std::string& page, uint16_t screen) {
    scratch_.write("page.html", page);
    PoolScope scope;
    return HtmlImportInto(StrFromC(Keep(scratch_.runtime("page.html"))), StrFromC(Keep(scratch_.runtime("SET"))),
                          screen);
  }
  std::string Pan() const { return scratch_.exists("SET.PAN") ? scratch_.read("SET.PAN") : "<none>"; }

  ScratchFolder scratch_;

 private:
  const char* Keep(std::string text) { return kept_.emplace_back(std::move(text)).c_str(); }
  std::vector<std::string> kept_;
};

TEST_F(HtmlImportTest, TextsFieldsAndRowsOfTheBody) {
  for (const HtmlImportExample& c : HtmlImportExamples()) {
    std::filesystem::remove(scratch_.native("SET.PAN"));
    EXPECT_EQ(Import(c.page, 1), rc::kOk) << c.name;
    EXPECT_EQ(Pan(), c.lines) << c.name;
  }
}

// A form laid out in a table keeps its labels beside their fields: the texts of cells, labels,
// paragraphs and inline tags at their place, a new row where a table row or paragraph starts, and
// the page's indentation taking no columns.
TEST_F(HtmlImportTest, APageLaidOutInATableKeepsItsLabels) {
  const std::string page =
      "<html><body>\r\n<h1>Ficha</h1>\r\n<table>\r\n  <tr>\r\n    <td>Nombre:</td><td><input maxlength=\"10\" "
      "value=\"NOMBRE{1}\"></td>\r\n  </tr>\r\n  <tr>\r\n    <td><label>Alta:</label></td>\r\n    <td><input class=\"D\" "
      "maxlength=\"8\"></td>\r\n  </tr>\r\n</table>\r\n<p>Fin <b>de</b> ficha</p>\r\n</body></html>\r\n";
  ASSERT_EQ(Import(page, 1), rc::kOk);
  EXPECT_EQ(Pan(),
            "\" 10 1 1Ficha\"\r\n"
            "\" 10 2 1Nombre:\"\r\n\" 11 2 8 1 210A\"\r\n"
            "\" 10 3 1Alta:\"\r\n\" 11 3 6 0 0 8D\"\r\n"
            "\" 10 4 1Fin\"\r\n\" 10 4 5de\"\r\n\" 10 4 7ficha\"\r\n");
}

TEST_F(HtmlImportTest, ScreenTwoGoesBetweenScreensOneAndThree) {
  const std::string one = "\" 10 1 1Uno\"\r\n", three = "\" 30 1 1Tres\"\r\n";
  scratch_.write("SET.PAN", one + three);
  ASSERT_EQ(Import("<body>Dos</body>", 2), rc::kOk);
  EXPECT_EQ(Pan(), one + "\" 20 1 1Dos\"\r\n" + three);
  ASSERT_EQ(Import("<body>Otra<br>vez</body>", 2), rc::kOk);
  EXPECT_EQ(Pan(), one + "\" 20 1 1Otra\"\r\n\" 20 2 1vez\"\r\n" + three);
}

TEST_F(HtmlImportTest, AFailedImportLeavesThePanFileByteForByte) {
  const std::string before = "\" 10 1 1Uno\"\r\n\" 20 1 1Dos\"\r\n";
  scratch_.write("SET.PAN", before);
  EXPECT_EQ(Import("<body><input maxlength=\"100\"></body>", 2), rc::kDataOutBound);
  EXPECT_EQ(Pan(), before);
  EXPECT_EQ(Import("<body>" + std::string(99, 'x') + "<input maxlength=\"1\"></body>", 2), rc::kDataOutBound);
  EXPECT_EQ(Pan(), before);
  // Blank texts taking 65536 columns in all bring no field back to column 1.
  const std::string blanks(32768, ' ');
  EXPECT_EQ(Import("<body>" + blanks + "<i>\r\n" + blanks + "<input maxlength=\"1\"></body>", 2), rc::kDataOutBound);
  EXPECT_EQ(Pan(), before);
  // Another kind of file chosen by mistake, or a body with nothing in it, would empty the screen.
  for (const char* nothing : {"CODCLI,NOMBRE\r\n000001,Ferreteria Lopez\r\n", "<html><body> <br><br></body></html>"}) {
    EXPECT_EQ(Import(nothing, 2), rc::kDataError) << nothing;
    EXPECT_NE(Bytes(ErrorDetailText()).find("page.html"), std::string::npos) << Bytes(ErrorDetailText());
    EXPECT_EQ(Pan(), before);
  }
  {
    PoolScope scope;
    EXPECT_NE(HtmlImportInto(StrFromC(scratch_.runtime("missing.html").c_str()),
                             StrFromC(scratch_.runtime("SET").c_str()), 2),
              rc::kOk);
  }
  EXPECT_EQ(Pan(), before);
}

}  // namespace

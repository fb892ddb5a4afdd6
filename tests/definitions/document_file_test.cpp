// Document and procedure files: rows placed and written back, markers in both forms, and saves
// that never lose the old file.
#include <gtest/gtest.h>

#include <filesystem>

#include "definitions/document_file.h"
#include "definitions/procedure_file.h"
#include "definitions_fixture.h"
#include "kernel/result_codes.h"
#include "support/file_size_limit.h"

namespace {

// Each test puts bytes in the scratch folder or saves a text there, then compares the raw file,
// the returned code and the error detail. Save and Load hide the pool handling, and a failed load
// comes back as a string such as "<fail 164>", so one comparison covers both outcomes. The
// procedure file tests further down build on the same helpers.
class DocumentFileTest : public DefinitionsTest {
 protected:
  // The return value is built as a std::string before the pool scope closes, so callers hold no
  // reference into the pool.
  std::string Load(const std::string& name) {
    PoolScope scope;
    return Bytes(DocumentLoad(Path(name)));
  }
  ResultCode Save(const std::string& name, const std::string& document) {
    PoolScope scope;
    // The length is narrowed to 16 bits, so a document passed here must stay below 65536 bytes;
    // the largest one in these tests has 6120.
    return DocumentSave(Path(name), TextRef(document.data(), static_cast<uint16_t>(document.size())));
  }
  // A result of 1 after a refused or failed save means that only the target is there and no
  // temporary file was left beside it.
  size_t EntriesInScratch() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(scratch_.path()), {}));
  }
};

TEST_F(DocumentFileTest, MarkersTurnIntoTheirShownFormsAndBack) {
  PoolScope scope;
  // The literals are split after the escapes because c and d are hex digits: "\x17c" would be read
  // as one longer escape.
  EXPECT_EQ(Bytes(MarkerTranslate("a|b\x17" "c\x18" "d\x19"_t, markers::kToShown)), "a|b\xA6" "c\xAB" "d\xBB");
  EXPECT_EQ(Bytes(MarkerTranslate("a|b\xA6" "c\xAB" "d\xBB"_t, markers::kToStored)), "a|b\x17" "c\x18" "d\x19");
  // A byte above 0x7F that is not one of the three shown markers is left alone.
  EXPECT_EQ(Bytes(MarkerTranslate("a\xF1o"_t, markers::kToStored)), "a\xF1o");
}

TEST_F(DocumentFileTest, EachRowIsWrittenWithItsRowAndFirstColumnAndBlankRowsAreLeftOut) {
  // Row 3 has three leading blanks, so it is stored with column 4 and loses its trailing blanks.
  // Row 4 holds blanks only and is dropped like the empty row 2. A tab does not count as a blank:
  // row 5 keeps it in its text at column 1.
  ASSERT_EQ(Save("F.PDC", "Factura\r\n\r\n   Total: |   \r\n      \r\n\tTab"), 0);
  EXPECT_EQ(scratch_.read("F.PDC"), " 1  1Factura\r\n 3  4Total: |\r\n 5  1\tTab\r\n");
}

TEST_F(DocumentFileTest, LinesAreReadIntoTheirRowsAndColumns) {
  // A line starts with two characters for the row and three for the column. Rows 1, 3 and 4 have
  // no line and come back empty, column 3 becomes two blanks, and no line break follows the last
  // row.
  scratch_.write("F.PDC", " 2  1AB\r\n 5  3CD\r\n");
  EXPECT_EQ(Load("F.PDC"), "\r\nAB\r\n\r\n\r\n  CD");
  scratch_.write("E.PDC", "");
  EXPECT_EQ(Load("E.PDC"), "");
}

TEST_F(DocumentFileTest, MarkersAreStoredAsControlCharactersAndShownAgainOnReading) {
  // The digits 1 and 2 are written as escapes because plain digits would be taken into \xAB.
  ASSERT_EQ(Save("F.PDC", "Precio \xAB\x31\x32 \xA6 \xBB |"), 0);
  EXPECT_EQ(scratch_.read("F.PDC"), " 1  1Precio \x18" "12 \x17 \x19 |\r\n");
  EXPECT_EQ(Load("F.PDC"), "Precio \xAB\x31\x32 \xA6 \xBB |");
}

TEST_F(DocumentFileTest, AccentedLettersPassThroughUnchanged) {
  ASSERT_EQ(Save("F.PDC", "  A\xF1o \xE1\xE9\xED\xF3\xFA \xD1"), 0);
  EXPECT_EQ(scratch_.read("F.PDC"), " 1  3A\xF1o \xE1\xE9\xED\xF3\xFA \xD1\r\n");
  EXPECT_EQ(Load("F.PDC"), "  A\xF1o \xE1\xE9\xED\xF3\xFA \xD1");
}

TEST_F(DocumentFileTest, ARowTheFileCannotCarryRefusesTheSaveAndKeepsTheOldFile) {
  scratch_.write("F.PDC", " 1  1old\r\n");
  std::string tooManyRows;
  // Row 100 is the first whose number does not fit in two digits, and the detail names that row
  // with its text.
  for (int row = 1; row <= 100; ++row) tooManyRows += "r" + std::to_string(row) + "\r\n";
  EXPECT_EQ(Save("F.PDC", tooManyRows), rc::kDataOutBound);
  EXPECT_EQ(Detail(), scratch_.runtime("F.PDC") + "(100): r100");
  ErrorDetailClear();
  // After 999 blanks the text starts at column 1000, one more than three digits can hold.
  EXPECT_EQ(Save("F.PDC", std::string(999, ' ') + "far"), rc::kDataOutBound);
  EXPECT_EQ(scratch_.read("F.PDC"), " 1  1old\r\n");
  EXPECT_EQ(EntriesInScratch(), 1u);
  // Blank rows beyond row 99 are not stored, so nothing is lost by leaving them.
  std::string blankTail = "x";
  for (int row = 2; row <= 120; ++row) blankTail += "\r\n";
  EXPECT_EQ(Save("F.PDC", blankTail + std::string(200, ' ')), 0);
  EXPECT_EQ(scratch_.read("F.PDC"), " 1  1x\r\n");
}

TEST_F(DocumentFileTest, AFailingWriteKeepsTheOldBytes) {
  const std::string old = " 1  1antiguo\r\n";
  scratch_.write("F.PDC", old);
  std::string large;
  // Sixty rows of 102 bytes make 6120, well over the 2048 allowed below.
  for (int row = 1; row <= 60; ++row) large += std::string(100, 'x') + "\r\n";
  {
    FileSizeLimit limit(2048);
    EXPECT_EQ(Save("F.PDC", large), rc::kFileIo);
  }
  EXPECT_EQ(scratch_.read("F.PDC"), old);
  EXPECT_EQ(EntriesInScratch(), 1u);
}

TEST_F(DocumentFileTest, MissingFilesAndUnreadableLinesAreNamed) {
  EXPECT_EQ(Load("NONE.PDC"), "<fail 164>");
  EXPECT_EQ(Detail(), scratch_.runtime("NONE.PDC"));
  ErrorDetailClear();
  scratch_.write("F.PDC", " 1  1ok\r\nxx  1bad\r\n");
  EXPECT_EQ(Load("F.PDC"), "<fail 168>");
  EXPECT_EQ(Detail(), scratch_.runtime("F.PDC") + "(2): xx  1bad");
}

class ProcedureFileTest : public DocumentFileTest {};

TEST_F(ProcedureFileTest, TheTextIsReadAndWrittenAsItStands) {
  PoolScope scope;
  // The text holds a marker byte, an accented letter and a last line without a line break, so a
  // marker translation or an added line end would show up.
  const TextRef text = "A=1\r\nB=\"a\xF1o\"\r\n|\x18"_t;
  ASSERT_EQ(ProcedureSave(Path("P.PRX"), text), 0);
  EXPECT_EQ(scratch_.read("P.PRX"), Bytes(text));
  EXPECT_EQ(Bytes(ProcedureLoad(Path("P.PRX"))), Bytes(text));
  EXPECT_EQ(Bytes(ProcedureLoad(Path("NONE.PRX"))), "<fail 164>");
  EXPECT_EQ(Detail(), scratch_.runtime("NONE.PRX"));
}

TEST_F(ProcedureFileTest, AnEmptyTextIsRefusedAndTheOldFileStays) {
  PoolScope scope;
  scratch_.write("P.PRX", "A=1\r\n");
  // An empty text is refused before the old content is lost, with the file's name as the detail.
  EXPECT_EQ(ProcedureSave(Path("P.PRX"), ""_t), rc::kFileIo);
  EXPECT_EQ(Detail(), scratch_.runtime("P.PRX"));
  EXPECT_EQ(scratch_.read("P.PRX"), "A=1\r\n");
}

TEST_F(ProcedureFileTest, AFailingWriteKeepsTheOldFile) {
  PoolScope scope;
  scratch_.write("P.PRX", "A=1\r\n");
  // 8000 bytes against a limit of 4096 make the write fail.
  const std::string large(8000, 'n');
  {
    FileSizeLimit limit(4096);
    EXPECT_EQ(ProcedureSave(Path("P.PRX"), TextRef(large.data(), 8000)), rc::kFileIo);
  }
  EXPECT_EQ(scratch_.read("P.PRX"), "A=1\r\n");
  EXPECT_EQ(EntriesInScratch(), 1u);
}

}  // namespace

// REL.DAT kept with its files by the dictionary save: renumbered after inserts and deletes, the
// lines of deleted files dropped, written beside a dictionary saved elsewhere, and left byte for
// byte as it was when the numbering did not change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "definitions/dict_file.h"
#include "definitions_fixture.h"

namespace {

// Checks that saving a dictionary keeps the file numbers in REL.DAT in step with the dictionary.
// Each test starts from copies of the demo's two files in the scratch folder, edits the loaded
// dictionary in memory, saves it and compares the REL.DAT text with what is expected. The
// dictionary is cleared before a reload, so what is then seen comes from the files. Keys are
// compared by file name rather than number, since the numbers are what the edits change.
const std::string kDemo = std::string(KESTRION_SOURCE_DIR) + "/examples/demo/";

class DictRelationFileTest : public DefinitionsTest {
 protected:
  void SetUp() override {
    DefinitionsTest::SetUp();
    // Saves write over these files, so the tests work on copies and the demo stays as it is.
    for (const char* name : {"ABDICC.DAT", "ABREL.DAT"}) std::filesystem::copy_file(kDemo + name, scratch_.native(name));
    ASSERT_EQ(Load(), 0) << Detail();
  }
  ResultCode Load() {
    PoolScope scope;
    return DictLoad(Folder(), "AB"_t, ""_t);
  }
  ResultCode SaveAs(const std::string& name) {
    PoolScope scope;
    return DictSave(Path(name));
  }
  // Each file by name with the keys REL.DAT gave it, sorted by name.
  static std::map<std::string, std::string> KeysByFile() {
    PoolScope scope;
    std::map<std::string, std::string> out;
    for (uint16_t n = 1; n <= DictFileCount(); ++n) {
      std::string held;
      DictKeyRec key;
      uint32_t segments = 0;
      // Keys are numbered through the whole dictionary, not per file, so each file walks them all
      // until a number has no record.
      for (uint16_t k = 0; DictKeyRecord(k, key, segments); ++k) {
        if (key.file != n || key.source != DictKeySource::kRelationFile) continue;
        held += " key";
        for (uint32_t s = 0; s < segments; ++s)
          held += " " + std::to_string(key.segments[s].start) + "/" + std::to_string(key.segments[s].length);
      }
      out[Bytes(DictFileNameOf(n))] = held;
    }
    return out;
  }
};

struct RenumberCase {
  const char* name;
  void (*edit)();
  const char* expected;  // the new REL.DAT
};

TEST_F(DictRelationFileTest, InsertsAndDeletesRenumberRelDatAndKeepEachFilesLines) {
  const RenumberCase cases[] = {
      {"a file inserted first moves every line up",
       [] { ASSERT_EQ(DictFileInsert(1, "nuevo"_t, ""_t), 0); },
       "32<0007040>\r\n33<00510040001010>\r\n34<00170060009008>\r\n64:CODCLI{4}=CODCLI{2}\r\n"
       "65:NUMFAC{5}=NUMFAC{4}\r\n65:CODART{5}=CODART{3}\r\n"},
      {"a deleted file's lines go, and so do relations naming it; later files' lines move down",
       [] { ASSERT_EQ(DictFileDelete(2), 0); },
       "31<0007040>\r\n32<00170060009008>\r\n62:CODCLI{2}=CODCLI{1}\r\n63:NUMFAC{3}=NUMFAC{2}\r\n"},
      {"insert and delete together",
       [] {
         // Files 2, 3 and 4 become 1, 2 and 3; the insert at 3 then moves the last one back to 4.
         // The relation of old file 3 goes because it names the deleted file 1.
         ASSERT_EQ(DictFileDelete(1), 0);
         ASSERT_EQ(DictFileInsert(3, "nuevo"_t, ""_t), 0);
       },
       "31<00510040001010>\r\n32<00170060009008>\r\n64:NUMFAC{4}=NUMFAC{2}\r\n64:CODART{4}=CODART{1}\r\n"},
  };
  for (const RenumberCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before has saved renumbered files here, so both are copied again.
    for (const char* name : {"ABDICC.DAT", "ABREL.DAT"})
      std::filesystem::copy_file(kDemo + name, scratch_.native(name), std::filesystem::copy_options::overwrite_existing);
    (void)DictClear();
    ASSERT_EQ(Load(), 0) << Detail();
    std::map<std::string, std::string> before = KeysByFile();
    c.edit();
    // Taken after the edit but before the save, so the reload is compared with what memory held.
    std::map<std::string, std::string> expected = KeysByFile();
    ASSERT_EQ(SaveAs("ABDICC.DAT"), 0) << Detail();
    EXPECT_EQ(scratch_.read("ABREL.DAT"), c.expected);
    (void)DictClear();
    ASSERT_EQ(Load(), 0) << Detail();
    EXPECT_EQ(KeysByFile(), expected) << "each file keeps its own keys";
    for (const auto& [name, held] : expected) {
      // The inserted file was not there before and has nothing to compare with.
      if (before.count(name)) {
        EXPECT_EQ(held, before[name]) << name;
      }
    }
    // A second save in the new numbering changes nothing.
    const std::string once = scratch_.read("ABREL.DAT");
    ASSERT_EQ(SaveAs("ABDICC.DAT"), 0) << Detail();
    EXPECT_EQ(scratch_.read("ABREL.DAT"), once);
  }
}

TEST_F(DictRelationFileTest, FileNumbersInsideRelationTextsFollowTheirFiles) {
  // Numbers in braces are files; names, the current file ({}), a file that did not exist and the
  // text before the first ":" are not numbers of files that moved.
  scratch_.write("ABREL.DAT",
                 "61:X{1}=Y{facturas}+Z{}+W{9}\r\n"
                 "63 {1}:CODCLI{3}=CODCLI{ 1}\r\n"
                 "64:A{4}:B{4}\r\n");
  // A number that changes is written anew, so "{ 1}" becomes "{2}" without its blank; one that
  // stays keeps its blank. The "{1}" ahead of the colon in "63 {1}:" is left alone even when file
  // 1 moves.
  struct TextCase {
    const char* name;
    void (*edit)();
    const char* expected;
  };
  const TextCase cases[] = {
      {"inserted before every file",
       [] { ASSERT_EQ(DictFileInsert(1, "nuevo"_t, ""_t), 0); },
       "62:X{2}=Y{facturas}+Z{}+W{9}\r\n64 {1}:CODCLI{4}=CODCLI{2}\r\n65:A{5}:B{5}\r\n"},
      {"a relation of a kept file that names a deleted one goes with the deleted file",
       [] { ASSERT_EQ(DictFileDelete(1), 0); },
       "63:A{3}:B{3}\r\n"},
      {"deleted after the files named",
       [] { ASSERT_EQ(DictFileDelete(2), 0); },
       "61:X{1}=Y{facturas}+Z{}+W{9}\r\n62 {1}:CODCLI{2}=CODCLI{ 1}\r\n63:A{3}:B{3}\r\n"},
  };
  // Only REL.DAT is put back for each case. ABDICC.DAT stays as the previous case saved it, so the
  // second case loads five files with "nuevo" first, and the third loads four again.
  const std::string source = scratch_.read("ABREL.DAT");
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    scratch_.write("ABREL.DAT", source);
    (void)DictClear();
    ASSERT_EQ(Load(), 0) << Detail();
    c.edit();
    ASSERT_EQ(SaveAs("ABDICC.DAT"), 0) << Detail();
    EXPECT_EQ(scratch_.read("ABREL.DAT"), c.expected);
    (void)DictClear();
    EXPECT_EQ(Load(), 0) << Detail() << ": the renumbered REL.DAT loads back";
  }
}

TEST_F(DictRelationFileTest, AnUnchangedNumberingLeavesRelDatByteForByte) {
  // LF line ends, a blank line and no end on the last line: any rewrite would show.
  const std::string odd = "31<0007040>\n\n63:CODCLI{3}=CODCLI{1}\n99 remark";
  scratch_.write("ABREL.DAT", odd);
  (void)DictClear();
  ASSERT_EQ(Load(), 0) << Detail();
  // Both edits change the dictionary but move no file number, so REL.DAT must not be touched.
  ASSERT_EQ(DictFieldSet(1, 2, "RAZON"_t, 30, 'A'), 0);
  ASSERT_EQ(DictFileRename(2, "productos"_t, ""_t), 0);
  ASSERT_EQ(SaveAs("ABDICC.DAT"), 0) << Detail();
  EXPECT_EQ(scratch_.read("ABREL.DAT"), odd);
}

TEST_F(DictRelationFileTest, ADictionarySavedElsewhereTakesItsRelDatAlong) {
  std::filesystem::create_directory(scratch_.native("other"));
  // Deleting the last file moves no other number, yet the two relation lines of file 4 must be
  // missing from the new REL.DAT.
  ASSERT_EQ(DictFileDelete(4), 0);
  ASSERT_EQ(SaveAs("other/XYDICC.DAT"), 0) << Detail();
  EXPECT_EQ(scratch_.read("other/XYREL.DAT"), "31<0007040>\r\n32<00510040001010>\r\n33<00170060009008>\r\n"
                                                "63:CODCLI{3}=CODCLI{1}\r\n");
  std::ifstream demo(kDemo + "ABREL.DAT", std::ios::binary);
  EXPECT_EQ(scratch_.read("ABREL.DAT"), std::string(std::istreambuf_iterator<char>(demo), {}))
      << "the REL.DAT read is left alone";
}

TEST_F(DictRelationFileTest, AFieldWithNoWrittenFormNamesTheFileAndField) {
  // The length is accepted in memory; the save refuses it because a field line has three digits
  // for it.
  ASSERT_EQ(DictFieldSet(2, 3, "ANCHO"_t, 1000, 'A'), 0);
  const std::string old = scratch_.read("ABDICC.DAT");
  EXPECT_EQ(SaveAs("ABDICC.DAT"), rc::kDataOutBound);
  EXPECT_NE(Detail().find("ABDICC.DAT(File:2, Field:3): ANCHO"), std::string::npos) << Detail();
  EXPECT_EQ(scratch_.read("ABDICC.DAT"), old);
}

}  // namespace

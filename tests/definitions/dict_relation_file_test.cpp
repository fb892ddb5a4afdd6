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

const std::string kDemo = std::string(KESTRION_SOURCE_DIR) + "/examples/demo/";

class DictRelationFileTest : public DefinitionsTest {
 protected:
  void SetUp() override {
    DefinitionsTest::SetUp();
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
  // Each file by name with its relation text and the keys REL.DAT gave it, sorted by name.
  static std::map<std::string, std::string> RelationsByFile() {
    PoolScope scope;
    std::map<std::string, std::string> out;
    for (uint16_t n = 1; n <= DictFileCount(); ++n) {
      std::string held = Bytes(DictRelationText(n));
      DictKeyRec key;
      uint32_t segments = 0;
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
       "32<0007040>\r\n33<00510040001010>\r\n34<00170060009008>\r\n64:CODCLI{3}=CODCLI{1}\r\n"
       "65:NUMFAC{4}=NUMFAC{3}\r\n65:CODART{4}=CODART{2}\r\n"},
      {"a deleted file's lines go, later files' lines move down",
       [] { ASSERT_EQ(DictFileDelete(2), 0); },
       "31<0007040>\r\n32<00170060009008>\r\n62:CODCLI{3}=CODCLI{1}\r\n63:NUMFAC{4}=NUMFAC{3}\r\n"
       "63:CODART{4}=CODART{2}\r\n"},
      {"insert and delete together",
       [] {
         ASSERT_EQ(DictFileDelete(1), 0);
         ASSERT_EQ(DictFileInsert(3, "nuevo"_t, ""_t), 0);
       },
       "31<00510040001010>\r\n32<00170060009008>\r\n62:CODCLI{3}=CODCLI{1}\r\n64:NUMFAC{4}=NUMFAC{3}\r\n"
       "64:CODART{4}=CODART{2}\r\n"},
  };
  for (const RenumberCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* name : {"ABDICC.DAT", "ABREL.DAT"})
      std::filesystem::copy_file(kDemo + name, scratch_.native(name), std::filesystem::copy_options::overwrite_existing);
    (void)DictClear();
    ASSERT_EQ(Load(), 0) << Detail();
    std::map<std::string, std::string> before = RelationsByFile();
    c.edit();
    std::map<std::string, std::string> expected = RelationsByFile();
    ASSERT_EQ(SaveAs("ABDICC.DAT"), 0) << Detail();
    EXPECT_EQ(scratch_.read("ABREL.DAT"), c.expected);
    (void)DictClear();
    ASSERT_EQ(Load(), 0) << Detail();
    EXPECT_EQ(RelationsByFile(), expected) << "each file keeps its own keys and relations";
    for (const auto& [name, held] : expected) {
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

TEST_F(DictRelationFileTest, AnUnchangedNumberingLeavesRelDatByteForByte) {
  // LF line ends, a blank line and no end on the last line: any rewrite would show.
  const std::string odd = "31<0007040>\n\n63:CODCLI{3}=CODCLI{1}\n99 remark";
  scratch_.write("ABREL.DAT", odd);
  (void)DictClear();
  ASSERT_EQ(Load(), 0) << Detail();
  ASSERT_EQ(DictFieldSet(1, 2, "RAZON"_t, 30, 'A'), 0);
  ASSERT_EQ(DictFileRename(2, "productos"_t, ""_t), 0);
  ASSERT_EQ(SaveAs("ABDICC.DAT"), 0) << Detail();
  EXPECT_EQ(scratch_.read("ABREL.DAT"), odd);
}

TEST_F(DictRelationFileTest, ADictionarySavedElsewhereTakesItsRelDatAlong) {
  std::filesystem::create_directory(scratch_.native("other"));
  ASSERT_EQ(DictFileDelete(4), 0);
  ASSERT_EQ(SaveAs("other/XYDICC.DAT"), 0) << Detail();
  EXPECT_EQ(scratch_.read("other/XYREL.DAT"), "31<0007040>\r\n32<00510040001010>\r\n33<00170060009008>\r\n"
                                                "63:CODCLI{3}=CODCLI{1}\r\n");
  std::ifstream demo(kDemo + "ABREL.DAT", std::ios::binary);
  EXPECT_EQ(scratch_.read("ABREL.DAT"), std::string(std::istreambuf_iterator<char>(demo), {}))
      << "the REL.DAT read is left alone";
}

TEST_F(DictRelationFileTest, AFieldWithNoWrittenFormNamesTheFileAndField) {
  ASSERT_EQ(DictFieldSet(2, 3, "ANCHO"_t, 1000, 'A'), 0);
  const std::string old = scratch_.read("ABDICC.DAT");
  EXPECT_EQ(SaveAs("ABDICC.DAT"), rc::kDataOutBound);
  EXPECT_NE(Detail().find("ABDICC.DAT(File:2, Field:3): ANCHO"), std::string::npos) << Detail();
  EXPECT_EQ(scratch_.read("ABDICC.DAT"), old);
}

}  // namespace

// Undo and redo across a save: a file brought back by undo after a save that dropped its REL.DAT
// lines gets them back at the next save, and a redo of the delete drops them again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "definitions/definitions_fixture.h"
#include "definitions/dict_file.h"
#include "designers/struct_undo.h"

namespace {

const std::string kDemo = std::string(KESTRION_SOURCE_DIR) + "/examples/demo/";

class StructUndoTest : public DefinitionsTest {
 protected:
  void SetUp() override {
    DefinitionsTest::SetUp();
    for (const char* name : {"ABDICC.DAT", "ABREL.DAT"}) std::filesystem::copy_file(kDemo + name, scratch_.native(name));
    PoolScope scope;
    ASSERT_EQ(DictLoad(Folder(), "AB"_t, ""_t), 0) << Detail();
    StructUndoReset();
  }
  // As the structure editor saves: the dictionary written, then the undo history told.
  void Save() {
    PoolScope scope;
    ASSERT_EQ(DictSave(Path("ABDICC.DAT")), 0) << Detail();
    StructUndoSaved();
  }
};

TEST_F(StructUndoTest, AFileUndeletedAfterASaveGetsItsRelDatLinesBackAtTheNextSave) {
  const std::string loaded = scratch_.read("ABREL.DAT");
  StructUndoBefore();
  ASSERT_EQ(DictFileDelete(2), 0);
  Save();
  const std::string deleted = scratch_.read("ABREL.DAT");
  ASSERT_EQ(deleted, "31<0007040>\r\n32<00170060009008>\r\n62:CODCLI{2}=CODCLI{1}\r\n63:NUMFAC{3}=NUMFAC{2}\r\n");

  ASSERT_EQ(StructUndo(), 0);
  ASSERT_EQ(DictFileCount(), 4);
  Save();
  EXPECT_EQ(scratch_.read("ABREL.DAT"), loaded) << "the undeleted file's keys and relations are written back";

  ASSERT_EQ(StructRedo(), 0);
  Save();
  EXPECT_EQ(scratch_.read("ABREL.DAT"), deleted) << "redoing the delete drops them again";
}

}  // namespace

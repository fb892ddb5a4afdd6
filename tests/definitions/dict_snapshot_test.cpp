// A dictionary copied out and put back is the same dictionary, REL.DAT numbers included.
#include <gtest/gtest.h>

#include <filesystem>

#include "definitions/dict_file.h"
#include "definitions/dict_relation_file.h"
#include "definitions/dict_snapshot.h"
#include "definitions_fixture.h"

namespace {

using DictSnapshotTest = DefinitionsTest;

// Takes a copy of the loaded demo dictionary, changes files, fields, names and a folder, and
// restores the copy. A second copy is then compared with the first part by part, so a failure
// names the part that did not come back.
TEST_F(DictSnapshotTest, ASnapshotPutBackUndoesEveryKindOfChange) {
  for (const char* name : {"ABDICC.DAT", "ABREL.DAT"})
    std::filesystem::copy_file(std::string(KESTRION_SOURCE_DIR) + "/examples/demo/" + name, scratch_.native(name));
  {
    PoolScope scope;
    ASSERT_EQ(DictLoad(Folder(), "AB"_t, ""_t), 0) << Detail();
  }
  const DictSnapshot loaded = DictSnapshotTake();
  ASSERT_EQ(DictFileInsert(1, "nuevo"_t, ""_t), 0);
  ASSERT_EQ(DictFileDelete(3), 0);
  // File 2 is the demo's first file, moved up by the insert.
  ASSERT_EQ(DictFieldSet(1 + 1, 2, "RAZON"_t, 9, 'N'), 0);
  ASSERT_EQ(DictFileRename(4, "otro"_t, "C:\\X"_t), 0);
  ASSERT_EQ(DictSnapshotRestore(loaded), 0);
  const DictSnapshot back = DictSnapshotTake();
  EXPECT_EQ(back.files, loaded.files);
  EXPECT_EQ(back.fields, loaded.fields);
  EXPECT_EQ(back.keys, loaded.keys);
  for (size_t g = 0; g < 4; ++g) EXPECT_EQ(back.texts[g], loaded.texts[g]) << "group " << g + 1;
  ASSERT_EQ(back.fileRecords.size(), loaded.fileRecords.size());
  for (size_t n = 0; n < back.fileRecords.size(); ++n) {
    EXPECT_EQ(back.fileRecords[n].fieldCount, loaded.fileRecords[n].fieldCount);
    // The number a file had in REL.DAT is restored too; the save uses this numbering to tell
    // whether REL.DAT has to be rewritten.
    EXPECT_EQ(back.fileRecords[n].relNumber, n + 1);
  }
  EXPECT_EQ(DictRelationPresentNumbers(), (std::vector<uint16_t>{0, 1, 2, 3, 4})) << "REL.DAT's numbering came back";
  const std::string rel = scratch_.read("ABREL.DAT");
  PoolScope scope;
  // With every number back in place, the save has no reason to rewrite ABREL.DAT.
  ASSERT_EQ(DictSave(Path("ABDICC.DAT")), 0) << Detail();
  EXPECT_EQ(scratch_.read("ABREL.DAT"), rel) << "back as loaded: REL.DAT is left alone";
}

}  // namespace

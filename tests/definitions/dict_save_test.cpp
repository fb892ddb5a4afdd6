// Saving the dictionary: the written line forms, and dictionaries with folders, kinds, key lines,
// includes and REL.DAT keys that load back the same after a save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "definitions/dict_file.h"
#include "definitions_fixture.h"

namespace {

// Checks the text a dictionary is saved as, and that loading this text gives the same dictionary
// again. The line tests call the line builders directly; the others write ABDICC.DAT, sometimes
// with ABREL.DAT, load it, perhaps edit it, and go through SaveAndReload. Snapshot turns the whole
// dictionary into one string, so a single comparison before and after covers names, folders,
// kinds, relations, fields and keys. The dictionary is cleared between save and load, so nothing
// can be left over from memory.
class DictSaveTest : public DefinitionsTest {
 protected:
  ResultCode Load() {
    PoolScope scope;
    return DictLoad(Folder(), "AB"_t, ""_t);
  }
  ResultCode Save() {
    PoolScope scope;
    return DictSave(Path("ABDICC.DAT"));
  }
  // Saves over ABDICC.DAT, as the designer does, and loads the application again.
  void SaveAndReload() {
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on with
    // its own checks.
    ASSERT_EQ(Save(), 0) << Detail();
    (void)DictClear();
    ASSERT_EQ(Load(), 0) << Detail();
  }

  // Everything the dictionary holds, file by file: name, folder, kind, relation text, fields, and
  // the file's keys in the order they were defined with where each came from.
  static std::string Snapshot() {
    PoolScope scope;
    std::string out;
    for (uint16_t n = 1; n <= DictFileCount(); ++n) {
      DictFileRec file;
      // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns
      // void.
      EXPECT_TRUE(DictFileRecord(n, file));
      out += Bytes(DictFileNameOf(n)) + "|" + Bytes(DictFileFolder(n)) + "|" + std::to_string(file.kind) + "|" +
             Bytes(DictRelationText(n)) + "|";
      for (uint16_t f = 1; f <= DictFieldCount(n); ++f) {
        out += Bytes(DictFieldName(n, f)) + ":" + std::to_string(DictFieldLength(n, f)) + DictFieldType(n, f) + " ";
      }
      DictKeyRec key;
      uint32_t segments = 0;
      for (uint16_t k = 0; DictKeyRecord(k, key, segments); ++k) {
        if (key.file != n) continue;
        // The source is part of the text, so a default key that came back as a written one would
        // show as a difference even with the same segments.
        out += "|key" + std::to_string(static_cast<int>(key.source));
        for (uint32_t s = 0; s < segments; ++s) {
          out += " " + std::to_string(key.segments[s].start) + "/" + std::to_string(key.segments[s].length);
        }
      }
      out += "\n";
    }
    return out;
  }
};

TEST_F(DictSaveTest, LineForms) {
  struct FileCase {
    uint16_t file;
    uint8_t kind;
    const char* folder;
    const char* name;
    const char* line;  // null: refused with 168
  };
  // A file line holds a two-digit number, the folder, a two-digit kind and the name. An empty
  // folder is written as one blank and kind 0 as two blanks, while 100 does not fit either number.
  // The "*" divides the items and a quote can hide one, so neither may appear in a folder.
  const FileCase files[] = {
      {1, 0, "", "clientes", "01* *  clientes"},
      {5, 3, "C:\\DATOS", "CLIENTES", "05*C:\\DATOS*03CLIENTES"},
      {2, 7, "", "art", "02* *07art"},
      {30, 0, "D", "x", "30*D*  x"},
      {100, 0, "", "x", nullptr},
      {1, 100, "", "x", nullptr},
      {1, 3, "A$B", "x", nullptr},  // would read back as an include
      {1, 3, "A*B", "x", nullptr},
      {1, 3, "it's", "x", nullptr},
      {1, 3, "", "a*b", nullptr},
      {1, 3, "", "", nullptr},
  };
  for (const FileCase& c : files) {
    SCOPED_TRACE(c.name);
    SCOPED_TRACE(c.folder);
    PoolScope scope;
    // A refused line comes back as a text whose code() holds the reason, so no separate result is
    // needed.
    TextRef line = DictFileLine(c.file, c.kind, StrFromC(c.folder), StrFromC(c.name));
    if (c.line) {
      EXPECT_EQ(Bytes(line), c.line);
    } else {
      EXPECT_EQ(line.code(), rc::kDataOutBound);
    }
  }

  struct FieldCase {
    uint16_t file;
    uint16_t length;
    const char* name;
    const char* line;  // null: refused with 168
  };
  // Both the field number and the start are left without a value: "00" stands for the number, and
  // four blanks for the start ahead of the three-digit length. The order of the lines is then what
  // gives a field its place.
  const FieldCase fields[] = {
      {1, 6, "CODCLI", "0100<      6>ACODCLI"},
      {30, 999, "X", "3000<    999>AX"},
      {1, 1000, "X", nullptr},
      {100, 1, "X", nullptr},
      {1, 6, "A*B", nullptr},  // would read back as a file line
      {1, 6, "", nullptr},
  };
  for (const FieldCase& c : fields) {
    SCOPED_TRACE(c.name);
    PoolScope scope;
    TextRef line = DictFieldLine(c.file, c.length, 'A', StrFromC(c.name));
    if (c.line) {
      EXPECT_EQ(Bytes(line), c.line);
    } else {
      EXPECT_EQ(line.code(), rc::kDataOutBound);
    }
  }

  struct KeyCase {
    uint16_t file;
    DictKeyRec key;
    uint32_t segments;
    const char* line;
  };
  // The line number is 30 plus the file, and each segment is a four-digit start counted from 1
  // with a three-digit length. {50, 4} becomes 0051004. File 31 would give 61, which reads as a
  // relation of file 1, and start 9999 would need 10000. One to five segments are accepted.
  const KeyCase keys[] = {
      {1, {{{0, 5}}}, 1, "31<0001005>"},
      {2, {{{50, 4}, {0, 10}}}, 2, "32<00510040001010>"},
      {30, {{{9998, 999}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}}, 5, "60<99999990002001000300200040030005004>"},
      {31, {{{0, 5}}}, 1, nullptr},
      {1, {{{9999, 5}}}, 1, nullptr},
      {1, {{{0, 1000}}}, 1, nullptr},
      {1, {}, 0, nullptr},
      {1, {}, 6, nullptr},
  };
  for (const KeyCase& c : keys) {
    SCOPED_TRACE(c.line ? c.line : "refused");
    PoolScope scope;
    TextRef line = DictKeyLine(c.file, c.key, c.segments);
    if (c.line) {
      EXPECT_EQ(Bytes(line), c.line);
    } else {
      EXPECT_EQ(line.code(), rc::kDataOutBound);
    }
  }
}

TEST_F(DictSaveTest, ADictionaryWithoutFoldersKindsOrKeyLinesIsWrittenInThePlainForms) {
  // The start columns and field numbers of this input are not kept, and the file names come back
  // in lower case, so the saved text differs from it while the dictionary does not.
  scratch_.write("ABDICC.DAT", "01* *  CLIENTES\r\n0101<   0  6>ACODCLI\r\n0102<   6 40>ANOMBRE\r\n"
                               "02* *  ART\r\n0201<   0  8>DF\r\n");
  ASSERT_EQ(Load(), 0) << Detail();
  ASSERT_EQ(DictKeyCount(), 2);  // the default keys are not written: the loader gives them again
  const std::string before = Snapshot();
  SaveAndReload();
  EXPECT_EQ(scratch_.read("ABDICC.DAT"),
            "01* *  clientes\r\n0100<      6>ACODCLI\r\n0100<     40>ANOMBRE\r\n02* *  art\r\n0200<      8>DF\r\n");
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(DictSaveTest, SaveAndReloadGiveTheSameDictionary) {
  struct Case {
    const char* what;
    const char* dicc;
    const char* rel;
    const char* saved;  // the saved ABDICC.DAT
  };
  // Where a key line stands matters. A file defined after the last key line still gets a default
  // key, as B does in the second case; one already defined by then, as VACIO in the first, stays
  // without. The save therefore has to write key lines at their old place among the files. Default
  // keys get no line of their own, as the third case shows for file A.
  const Case cases[] = {
      {"folders, kinds and key lines after the files; the file after the last keyed one has no key",
       "01*C:\\DATOS*03CLIENTES\r\n0101<   0  6>ACODCLI\r\n0102<   6 30>ANOMBRE\r\n"
       "02*D:\\ART*07ARTICULOS\r\n0201<   0 10>ACODART\r\n03* *03VACIO\r\n0301<   0  2>AX\r\n"
       "31<0007030>\r\n32<00010100011004>\r\n",
       "",
       "01*C:\\DATOS*03clientes\r\n0100<      6>ACODCLI\r\n0100<     30>ANOMBRE\r\n"
       "02*D:\\ART*07articulos\r\n0200<     10>ACODART\r\n03* *03vacio\r\n0300<      2>AX\r\n"
       "31<0007030>\r\n32<00010100011004>\r\n"},
      {"a key line between files: the files after it keep their default keys",
       "01* *03A\r\n0101<   0  4>ACOD\r\n0102<   4  4>NN_LINE\r\n31<0005004>\r\n02* *03B\r\n0201<   0  3>AX\r\n",
       "",
       "01* *03a\r\n0100<      4>ACOD\r\n0100<      4>NN_LINE\r\n31<0005004>\r\n02* *03b\r\n0200<      3>AX\r\n"},
      {"a key line of a later file gives the earlier file its default key first",
       "01* *00A\r\n0101<   0  3>AX\r\n02* *00B\r\n0201<   0  5>AY\r\n32<00010050006002>\r\n",
       "",
       "01* *  a\r\n0100<      3>AX\r\n02* *  b\r\n0200<      5>AY\r\n32<00010050006002>\r\n"},
      {"keys and relations of REL.DAT stay there and come back from it",
       "01* *03A\r\n0101<   0  4>ACOD\r\n02* *03B\r\n0201<   0  3>AX\r\n",
       "31<0001002>\r\n61:COD{1}=X{2}\r\n",
       "01* *03a\r\n0100<      4>ACOD\r\n02* *03b\r\n0200<      3>AX\r\n"},
      {"an included application's files and key lines are written in place",
       "01*$*00XX\r\n02* *03FACTURAS\r\n0201<   0  8>ANUMFAC\r\n",
       "",
       "01* *03comun\r\n0100<      2>ACOD\r\n31<0001001>\r\n02* *03facturas\r\n0200<      8>ANUMFAC\r\n"},
  };
  // The last case includes this application. It brings one file in place of the include line, so
  // FACTURAS keeps number 2 and the saved file no longer has an include.
  scratch_.write("XXDICC.DAT", "01* *03COMUN\r\n0101<   0  2>ACOD\r\n31<0001001>\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (void)DictClear();
    // An ABREL.DAT from an earlier case would add its keys to this one. Removing a file that is
    // not there is no error.
    std::filesystem::remove(scratch_.native("ABREL.DAT"));
    scratch_.write("ABDICC.DAT", c.dicc);
    if (*c.rel) scratch_.write("ABREL.DAT", c.rel);
    ASSERT_EQ(Load(), 0) << Detail();
    const std::string before = Snapshot();
    SaveAndReload();
    EXPECT_EQ(scratch_.read("ABDICC.DAT"), c.saved);
    EXPECT_EQ(Snapshot(), before);
  }
}

TEST_F(DictSaveTest, FilesAndFieldsReadFromRelDatMoveIntoTheDictionaryOnce) {
  // REL.DAT may add fields to the last file and files of its own; the save writes them into
  // DICC.DAT, so REL.DAT must lose them or every save and load would add them again.
  scratch_.write("ABDICC.DAT", "01* *03A\r\n0101<   0  4>ACOD\r\n");
  scratch_.write("ABREL.DAT", "0102<   4  3>ANUM\r\n61:COD{1}=X{2}\r\n02* *03B\r\n0201<   0  5>AY\r\n");
  ASSERT_EQ(Load(), 0) << Detail();
  // The first round moves the lines over; the second shows that nothing is added again once they
  // have moved.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    SaveAndReload();
    EXPECT_EQ(scratch_.read("ABDICC.DAT"), "01* *03a\r\n0100<      4>ACOD\r\n0100<      3>ANUM\r\n"
                                           "02* *03b\r\n0200<      5>AY\r\n");
    EXPECT_EQ(scratch_.read("ABREL.DAT"), "61:COD{1}=X{2}\r\n");
    ASSERT_EQ(DictFileCount(), 2);
    EXPECT_EQ(DictFieldCount(1), 2);
    EXPECT_EQ(DictFieldCount(2), 1);
    EXPECT_EQ(Bytes(DictRelationText(1)), "COD{1}=X{2}");
  }
}

TEST_F(DictSaveTest, TheDemoDictionaryKeepsEverythingAfterAFieldChange) {
  const std::filesystem::path demo = KESTRION_SOURCE_DIR "/examples/demo";
  for (const char* name : {"ABDICC.DAT", "ABREL.DAT"}) {
    std::filesystem::copy_file(demo / name, scratch_.native(name));
  }
  ASSERT_EQ(Load(), 0) << Detail();
  ASSERT_EQ(DictFieldSet(1, 2, "NOMBRE"_t, 45, 'A'), 0);
  const std::string before = Snapshot();
  SaveAndReload();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(DictKeyCount(), 7);
  const std::string saved = scratch_.read("ABDICC.DAT");
  const std::string head = "01* *03clientes\r\n0100<      6>ACODCLI\r\n0100<     45>ANOMBRE\r\n";
  EXPECT_EQ(saved.substr(0, head.size()), head);
  // Key lines of the demo's files would start with 3, so none may follow a line end.
  EXPECT_EQ(saved.find("\r\n3"), std::string::npos) << "the demo's alternate keys live in ABREL.DAT";
  std::ifstream rel(demo / "ABREL.DAT", std::ios::binary);
  // Changing a field's length moves no file number, so ABREL.DAT must still match the demo's copy
  // byte for byte.
  EXPECT_EQ(scratch_.read("ABREL.DAT"), std::string(std::istreambuf_iterator<char>(rel), {}));
}

TEST_F(DictSaveTest, DefaultKeysFollowAChangedFieldInsteadOfBeingWritten) {
  scratch_.write("ABDICC.DAT", "01* *03A\r\n0101<   0  4>ACOD\r\n0102<   4  4>NN_LINE\r\n");
  ASSERT_EQ(Load(), 0);
  // The default key was 4 + 4 = 8 long. Had the save written it as a key line, the reload would
  // have kept 8 instead of working out the new length.
  ASSERT_EQ(DictFieldSet(1, 1, "COD"_t, 6, 'A'), 0);
  SaveAndReload();
  DictKeyRec key;
  uint32_t segments = 0;
  ASSERT_EQ(DictKeyCount(), 1);
  ASSERT_TRUE(DictKeyRecord(0, key, segments));
  EXPECT_EQ(key.segments[0].length, 10);  // up to the end of N_LINE, now at 6 + 4
}

TEST_F(DictSaveTest, KeysFollowTheirFilesThroughInsertsDeletesAndAddedKeys) {
  scratch_.write("ABDICC.DAT", "01* *03CLIENTES\r\n0101<   0  6>ACODCLI\r\n02* *03ART\r\n0201<   0 10>ACODART\r\n"
                               "03* *03VACIO\r\n31<0001006>\r\n32<0001010>\r\n");
  ASSERT_EQ(Load(), 0) << Detail();
  // Clientes, art and vacio move to 2, 3 and 4, and their keys must move with them. The delete of
  // file 2 below then takes clientes, so art ends as 2 and vacio as 3.
  ASSERT_EQ(DictFileInsert(1, "nuevo"_t, ""_t), 0);
  ASSERT_EQ(DictFieldInsert(1, 1, "ID"_t, 4, 'N'), 0);
  // Segment starts count from 0 here, so this covers the whole of the four-character ID field.
  const DictKeySegment added[] = {{0, 4}};
  ASSERT_EQ(DictKeyAdd(1, added, 1), 0);
  ASSERT_EQ(DictFileDelete(2), 0);  // clientes, with its key
  ASSERT_EQ(DictKeyCount(), 2);
  const std::string before = Snapshot();
  // Vacio has no key, and the reload must not give it a default one.
  EXPECT_EQ(before,
            "nuevo||0||ID:4N |key1 0/4\n"
            "art||3||CODART:10A |key1 0/10\n"
            "vacio||3||\n");
  SaveAndReload();
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(DictSaveTest, AFolderWithNoWrittenFormFailsTheSaveAndKeepsTheOldFile) {
  const std::string original = "01* *03A\r\n0101<   0  4>ACOD\r\n";
  scratch_.write("ABDICC.DAT", original);
  ASSERT_EQ(Load(), 0);
  // The rename takes the folder, but a "$" in a file line would read back as an include, so it is
  // the save that fails.
  ASSERT_EQ(DictFileRename(1, "a"_t, "\\\\SERVER\\C$\\DATOS"_t), 0);
  EXPECT_EQ(Save(), rc::kDataOutBound);
  EXPECT_EQ(scratch_.read("ABDICC.DAT"), original);
}

}  // namespace

// The dictionary files: line kinds, default keys, includes, save and reload, references, edits and
// malformed lines.
#include <gtest/gtest.h>

#include "definitions/dict_file.h"
#include "definitions/dictionary.h"
#include "definitions_fixture.h"
#include "kernel/value_arrays.h"

namespace {

// Checks the dictionary from both ends: text loaded from ABDICC.DAT and ABREL.DAT, and files and
// fields added or edited by calls. Load writes the given lines to the scratch folder and reads
// them as application AB; the other helpers turn a name or key segment into a plain value inside
// their own PoolScope. Loading adds to what is already there, so tests that load more than once
// clear the dictionary in between. Files and fields count from 1, keys and their segments from 0.
class DictionaryTest : public DefinitionsTest {
 protected:
  ResultCode Load(const std::string& dicc, const std::string& rel = "") {
    scratch_.write("ABDICC.DAT", dicc);
    if (!rel.empty()) scratch_.write("ABREL.DAT", rel);
    PoolScope scope;
    return DictLoad(Folder(), "AB"_t, ""_t);
  }
  static std::string Name(uint16_t file) {
    PoolScope scope;
    return Bytes(DictFileNameOf(file));
  }
  static std::string FieldName(uint16_t file, uint16_t field) {
    PoolScope scope;
    return Bytes(DictFieldName(file, field));
  }
  static DictKeySegment Segment(uint16_t key, uint16_t s) {
    DictKeyRec rec;
    uint32_t count = 0;
    EXPECT_TRUE(DictKeyRecord(key, rec, count));
    return rec.segments[s];
  }
};

TEST_F(DictionaryTest, ReadsFileFieldKeyAndRelationLines) {
  ASSERT_EQ(Load("05*C:\\DATOS*03CLIENTES\r\n"
                 "0501<   0  6>ACODCLI\r\n"
                 "0502<   6  8>NIMPORTE\r\n"
                 "31<0001005>\r\n"
                 "61:CODCLI{1}=CODCLI{2}\r\n"
                 "95 ignored\r\n"),
            0);
  ASSERT_EQ(DictFileCount(), 1);
  EXPECT_EQ(Name(1), "clientes");
  DictFileRec file;
  ASSERT_TRUE(DictFileRecord(1, file));
  EXPECT_EQ(file.kind, 3);
  EXPECT_EQ(file.recordLength, 14);
  {
    PoolScope scope;
    EXPECT_EQ(Bytes(DictFileFolder(1)), "C:\\DATOS");
    EXPECT_EQ(Bytes(DictRelationText(1)), "CODCLI{1}=CODCLI{2}");
  }
  EXPECT_EQ(FieldName(1, 2), "IMPORTE");
  EXPECT_EQ(DictFieldLength(1, 2), 8);
  EXPECT_EQ(DictFieldType(1, 2), 'N');
  EXPECT_EQ(DictFieldOffset(1, 2), 6);
  ASSERT_EQ(DictKeyCount(), 1);
  EXPECT_EQ(Segment(0, 0).start, 0);
  EXPECT_EQ(Segment(0, 0).length, 5);
}

TEST_F(DictionaryTest, FilesWithoutKeyLinesGetDefaultKeysUpToTheirNLineField) {
  // With no key line at all, each file gets one default key. It covers the first field, 4 long in
  // uno, or runs to the end of N_LINE if there is one: 8 + 4 = 12 in lineas. A file without fields
  // still gets its key, with length 0.
  ASSERT_EQ(Load("01* *03uno\r\n0101<   0  4>ACOD\r\n0102<   4 20>ANOMBRE\r\n"
                 "02* *03lineas\r\n0201<   0  8>ANUM\r\n0202<   8  4>NN_LINE\r\n0203<  12 10>2IMPORTE\r\n"
                 "03* *03vacio\r\n"),
            0);
  ASSERT_EQ(DictKeyCount(), 3);
  EXPECT_EQ(DictKeyedUpTo(), 3);
  EXPECT_EQ(Segment(0, 0).length, 4);   // field 1 of uno
  EXPECT_EQ(Segment(1, 0).length, 12);  // up to the end of N_LINE
  EXPECT_EQ(Segment(2, 0).length, 0);   // no fields at all
  DictFileRec rec;
  ASSERT_TRUE(DictFileRecord(2, rec));
  EXPECT_EQ(rec.keyCount, 1);
}

TEST_F(DictionaryTest, KeyLinesGiveEarlierFilesTheirDefaultKeyFirst) {
  // The line names file 2, but file 1 has no key yet, so its default goes in first as key 0 and
  // the line's own key becomes key 1.
  ASSERT_EQ(Load("01* *03a\r\n0101<   0  3>AX\r\n02* *03b\r\n0201<   0  5>AY\r\n32<00010050006002>\r\n"), 0);
  ASSERT_EQ(DictKeyCount(), 2);
  EXPECT_EQ(Segment(0, 0).length, 3);  // default key of a
  EXPECT_EQ(Segment(1, 1).start, 5);
  EXPECT_EQ(Segment(1, 1).length, 2);
}

TEST_F(DictionaryTest, IncludeLoadsAnotherApplicationAndShiftsLaterFileNumbers) {
  scratch_.write("XXDICC.DAT", "01* *03comun\r\n0101<   0  2>ACOD\r\n02* *03paises\r\n0201<   0  3>APAIS\r\n");
  ASSERT_EQ(Load("01*$*00XX\r\n02* *03facturas\r\n0201<   0  8>ANUMFAC\r\n32<0001008>\r\n", "62:PAIS{2}\r\n"), 0);
  ASSERT_EQ(DictFileCount(), 3);
  EXPECT_EQ(Name(1), "comun");
  EXPECT_EQ(Name(3), "facturas");
  DictFileRec rec;
  ASSERT_TRUE(DictFileRecord(3, rec));
  EXPECT_EQ(rec.keyCount, 1);
  PoolScope scope;
  EXPECT_EQ(Bytes(DictRelationText(3)), "PAIS{2}");
}

TEST_F(DictionaryTest, SaveWritesTheExactLineFormsAndReloadKeepsNamesFoldersKindsAndFields) {
  // Adding a field appends it to the file added last, so the order of these calls decides which
  // file gets which fields.
  ASSERT_EQ(DictFileAdd(3, "Clientes"_t, "C:\\DATOS"_t), 0);
  ASSERT_EQ(DictFieldAdd("CODCLI"_t, 6, 'A'), 0);
  ASSERT_EQ(DictFieldAdd("A\xD1O"_t, 120, '2'), 0);
  ASSERT_EQ(DictFileAdd(1, "art"_t, ""_t), 0);
  ASSERT_EQ(DictFieldAdd("F"_t, 8, 'D'), 0);
  {
    PoolScope scope;
    ASSERT_EQ(DictSave(Path("ABDICC.DAT")), 0);
  }
  EXPECT_EQ(scratch_.read("ABDICC.DAT"),
            "01*C:\\DATOS*03clientes\r\n0100<      6>ACODCLI\r\n0100<    120>2A\xD1O\r\n02* *01art\r\n"
            "0200<      8>DF\r\n");
  (void)DictClear();
  PoolScope scope;
  ASSERT_EQ(DictLoad(Folder(), "AB"_t, ""_t), 0);
  ASSERT_EQ(DictFileCount(), 2);
  EXPECT_EQ(Name(1), "clientes");
  EXPECT_EQ(FieldName(1, 2), "A\xD1O");
  EXPECT_EQ(DictFieldLength(1, 2), 120);
  EXPECT_EQ(DictFieldType(2, 1), 'D');
  DictFileRec rec;
  ASSERT_TRUE(DictFileRecord(1, rec));
  EXPECT_EQ(rec.kind, 3);
  EXPECT_EQ(Bytes(DictFileFolder(1)), "C:\\DATOS");
  ASSERT_TRUE(DictFileRecord(2, rec));
  EXPECT_EQ(rec.kind, 1);
  EXPECT_EQ(Bytes(DictFileFolder(2)), "");
}

TEST_F(DictionaryTest, ANameThatCannotBeWrittenBackFailsTheSaveAndKeepsTheOldFile) {
  // Found by fuzzing: the quote opening item 3 hides the "*" that follows it, so the name
  // "*\x18..." loads; written plainly, that "*" would end the item and the file would not load.
  ASSERT_EQ(Load(std::string("*\xC5*'2*\x18\0\0\0\0\0\0\x10\x8D#I\x13\x98\0\0", 22)), 0);
  ASSERT_EQ(DictFileCount(), 1);
  // The old content has to survive, which shows that the refusal comes before the existing file is
  // replaced.
  scratch_.write("SAVED.DAT", "old\r\n");
  {
    PoolScope scope;
    EXPECT_EQ(DictSave(Path("SAVED.DAT")), rc::kDataOutBound);
  }
  EXPECT_EQ(scratch_.read("SAVED.DAT"), "old\r\n");
}

TEST_F(DictionaryTest, LfOnlyLinesLoadTheSame) {
  ASSERT_EQ(Load("01* *03uno\n0101<   0  4>ACOD\n0102<   4 20>ANOMBRE\n"), 0);
  EXPECT_EQ(DictFieldCount(1), 2);
  EXPECT_EQ(FieldName(1, 2), "NOMBRE");
}

// The detail is the path looked for in each folder of the list, a path the user can read.
TEST_F(DictionaryTest, MissingDictionaryNotes164WithThePathsLookedFor) {
  PoolScope scope;
  ASSERT_EQ(DictLoad(Folder(), "ZZ"_t, ""_t), rc::kFileNotFound);
  EXPECT_EQ(ErrorLast().module, ErrorModule::DataFile);
  EXPECT_EQ(Detail(), scratch_.runtime("ZZDICC.DAT"));
}

TEST_F(DictionaryTest, MalformedLinesStopTheLoadKeepingWhatWasRead) {
  struct Case {
    const char* badLine;
    ResultCode code;
  };
  // Text that cannot be read as the format asks is a syntax error, while a number that reads well
  // but lies outside its range is out of bounds: "x6" is the first kind, "-4" the second.
  const Case cases[] = {
      {"0102<   6", rc::kSyntaxError},             // short field line
      {"0102<   6 x6>ANOMBRE", rc::kSyntaxError},  // garbled length
      {"0102<   6  0>ANOMBRE", rc::kDataOutBound}, // a length of nothing
      {"35<0001005>", rc::kDataError},            // key of a file that does not exist
      {"31<0000005>", rc::kDataOutBound},         // start 0 does not fit a 1-based start
      {"31<00010>", rc::kSyntaxError},            // broken key group
      {"65:X{5}", rc::kBadFileNumber},            // relation of a file that does not exist
      {"01*", rc::kSyntaxError},                  // file line without kind and name
      {"0102<   6   >ANOMBRE", rc::kSyntaxError},  // no length at all
      {"0102<   6 -4>ANOMBRE", rc::kDataOutBound},  // a negative length
      {"31<0001 x5 >", rc::kSyntaxError},         // a key length that is no number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.badLine);
    (void)DictClear();
    // The last error and its detail outlive a load, so both are reset to make sure that what is
    // checked belongs to this case.
    ErrorLastResetForTests();
    ErrorDetailClear();
    EXPECT_EQ(Load(std::string("01* *03uno\r\n0101<   0  4>ACOD\r\n") + c.badLine + "\r\n0103<   9  1>AZ\r\n"), c.code);
    EXPECT_EQ(ErrorLast().code, c.code);
    // The two good lines ahead of it make the bad line number 3, which is the number the detail
    // has to show.
    EXPECT_NE(Detail().find("ABDICC.DAT(3): " + std::string(c.badLine)), std::string::npos) << Detail();
    EXPECT_EQ(DictFileCount(), 1);
    EXPECT_EQ(DictFieldCount(1), 1);  // what came before stays, what follows is not read
  }
}

// Numbers are read as the format reads them: blanks and a sign, then the leading digits, whatever
// follows; a left-aligned or zero-padded number is the same number.
TEST_F(DictionaryTest, NumbersWrittenLeftAlignedOrPaddedReadAsTheirValue) {
  // The columns are fixed: inside the brackets come four characters of start, then three of
  // length. "   08  " is start 0 and length "8  ", which reads as 8, and "12x" reads as 12. In the
  // key line "1   4  " the start is 1, held as 0, and the length is 4.
  ASSERT_EQ(Load("01* *3 uno\r\n"
                 "0100<   08  >ANAME\r\n"
                 "0100<    8  >BCODE\r\n"
                 "0100<    008>NSUM\r\n"
                 "0100<    12x>AREST\r\n"
                 " 2* * 3dos\r\n"
                 "0200<    5  >ANOTE\r\n"
                 "31<1   4  >\r\n"
                 "32<  01 5 >\r\n"),
            0)
      << Detail();
  ASSERT_EQ(DictFileCount(), 2);
  EXPECT_EQ(Name(1), "uno");
  EXPECT_EQ(Name(2), "dos");
  for (uint16_t file = 1; file <= 2; ++file) {
    DictFileRec record;
    ASSERT_TRUE(DictFileRecord(file, record));
    EXPECT_EQ(record.kind, 3) << file;
  }
  ASSERT_EQ(DictFieldCount(1), 4);
  for (uint16_t field = 1; field <= 3; ++field) EXPECT_EQ(DictFieldLength(1, field), 8) << field;
  EXPECT_EQ(DictFieldLength(1, 4), 12);
  EXPECT_EQ(DictFieldType(1, 3), 'N');
  EXPECT_EQ(DictFieldLength(2, 1), 5);
  ASSERT_EQ(DictKeyCount(), 2);
  EXPECT_EQ(Segment(0, 0).start, 0);
  EXPECT_EQ(Segment(0, 0).length, 4);
  EXPECT_EQ(Segment(1, 0).start, 0);
  EXPECT_EQ(Segment(1, 0).length, 5);
}

TEST_F(DictionaryTest, FieldBeforeAnyFileAndThirtyFirstFileAre161) {
  // A field belongs to the last file read, so with no file there is nothing to add it to.
  EXPECT_EQ(Load("0101<   0  4>ACOD\r\n"), rc::kFileOutBound);
  (void)DictClear();
  std::string files;
  // Each line carries the number 01, yet they give files 1 to 30, since the order decides. The
  // 31st is refused and the thirty before it stay.
  for (int n = 1; n <= 31; ++n) files += "01* *03f" + std::to_string(n) + "\r\n";
  EXPECT_EQ(Load(files), rc::kFileOutBound);
  EXPECT_EQ(DictFileCount(), kDictMaxFiles);
}

TEST_F(DictionaryTest, FieldReferencesByNameOrNumber) {
  ASSERT_EQ(DictFileAdd(3, "clientes"_t, ""_t), 0);
  ASSERT_EQ(DictFieldAdd("CODCLI"_t, 6, 'A'), 0);
  ASSERT_EQ(DictFileAdd(3, "x"_t, ""_t), 0);
  ASSERT_EQ(DictFieldAdd("NAME"_t, 4, 'A'), 0);
  ASSERT_EQ(DictFieldAdd("S"_t, 9, 'N'), 0);
  struct Case {
    TextRef reference;
    ResultCode code;
    uint8_t file;
    uint16_t fieldNo;
    uint16_t offset;
  };
  // A reference is a field, by name or number, followed by its file in braces, also by name or
  // number; case does not matter for the file. "2{x}" is the second field of x, at offset 4
  // because NAME is 4 long. Braces with no field ahead of them succeed with a record of zeros. An
  // unknown field and a missing brace are syntax errors, but an unknown file number has its own
  // code.
  const Case cases[] = {
      {"NAME{2}"_t, 0, 2, 1, 0},           {"NAME{X}"_t, 0, 2, 1, 0},
      {"2{x}"_t, 0, 2, 2, 4},              {"CODCLI{clientes}"_t, 0, 1, 1, 0},
      {"{2}"_t, 0, 0, 0, 0},               {"NOPE{1}"_t, rc::kSyntaxError, 0, 0, 0},
      {"NAME{9}"_t, rc::kFileOutBound, 0, 0, 0}, {"NAME{2}x"_t, rc::kSyntaxError, 0, 0, 0},
      {"NAME"_t, rc::kSyntaxError, 0, 0, 0}, {"3{2}"_t, rc::kSyntaxError, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.reference.view()));
    DictFieldRec rec;
    EXPECT_EQ(DictFieldRef(c.reference, rec), c.code);
    EXPECT_EQ(rec.file, c.file);
    EXPECT_EQ(rec.fieldNo, c.fieldNo);
    EXPECT_EQ(rec.offset, c.offset);
  }
  DictFieldRec rec;
  // The failing cases above have left an error and a detail behind; both are cleared so the text
  // checked is from the next call.
  ErrorLastResetForTests();
  ErrorDetailClear();
  (void)DictFieldRef("NAME"_t, rec);
  EXPECT_EQ(Detail(), "Field:NAME");
  PoolScope scope;
  EXPECT_EQ(Bytes(DictFieldRefText(2)), "{2}");
  EXPECT_EQ(Bytes(DictFieldRefText(0)), "{}");
}

TEST_F(DictionaryTest, EditsRenumberFieldsAndKeepFilesConsistent) {
  ASSERT_EQ(DictFileAdd(3, "a"_t, ""_t), 0);
  ASSERT_EQ(DictFieldAdd("A1"_t, 2, 'A'), 0);
  ASSERT_EQ(DictFieldAdd("A2"_t, 3, 'A'), 0);
  ASSERT_EQ(DictFileAdd(3, "b"_t, ""_t), 0);
  ASSERT_EQ(DictFieldAdd("B1"_t, 5, 'N'), 0);
  ASSERT_EQ(DictRelationAdd(2, "rel-b"_t), 0);

  // The field goes in at place 2 and pushes A2 to offset 2 + 10 = 12. The fields of the next file
  // move along in the list but keep their own numbers.
  ASSERT_EQ(DictFieldInsert(1, 2, "MID"_t, 10, 'A'), 0);
  EXPECT_EQ(DictFieldOffset(1, 3), 12);
  EXPECT_EQ(FieldName(2, 1), "B1");
  ASSERT_EQ(DictFieldInsert(1, 4, "END"_t, 1, 'L'), 0);  // one past the last appends
  EXPECT_EQ(DictFieldInsert(1, 9, "NO"_t, 1, 'L'), rc::kDataOutBound);
  // Making A1 7 long moves the fields after it: END now starts at 7 + 10 + 3 = 20.
  ASSERT_EQ(DictFieldSet(1, 1, "A1"_t, 7, 'A'), 0);
  EXPECT_EQ(DictFieldOffset(1, 4), 20);

  // Files a and b become 2 and 3, so the calls below use the new numbers.
  ASSERT_EQ(DictFileInsert(1, "nuevo"_t, ""_t), 0);
  DictFieldRec rec;
  ASSERT_TRUE(DictFieldRecord(3, 1, rec));
  EXPECT_EQ(rec.file, 3);  // the moved file's fields follow it
  {
    PoolScope scope;
    EXPECT_EQ(Bytes(DictRelationText(3)), "rel-b");
  }
  // The last argument is a count: two fields go, MID and A2, which leaves A1 and END, with END at
  // offset 7.
  ASSERT_EQ(DictFieldDelete(2, 2, 2), 0);
  EXPECT_EQ(DictFieldCount(2), 2);
  EXPECT_EQ(FieldName(2, 2), "END");
  EXPECT_EQ(DictFieldOffset(2, 2), 7);
  ASSERT_EQ(DictFileDelete(2), 0);
  EXPECT_EQ(DictFileCount(), 2);
  // The inserted file never had fields, so B1 is the only one left.
  EXPECT_EQ(DictFieldCount(), 1);
  EXPECT_EQ(Name(2), "b");
  PoolScope scope;
  EXPECT_EQ(Bytes(DictRelationText(2)), "rel-b");
  EXPECT_EQ(DictFileDelete(5), rc::kDataOutBound);
  EXPECT_EQ(DictFieldCheck(2, 3), rc::kDataOutBound);
}

TEST_F(DictionaryTest, FileFindAndDataFileNames) {
  ASSERT_EQ(DictFileAdd(3, "clientes"_t, "C:\\DATOS"_t), 0);
  ASSERT_EQ(DictFileAdd(3, "articulos_largos"_t, ""_t), 0);
  // A name is matched without regard to case, digits are taken as a file number, and 0 means no
  // such file. An empty text stands for the current file, which is read from integer variable 2.
  EXPECT_EQ(DictFileFind("CLIENTES"_t), 1);
  EXPECT_EQ(DictFileFind("2"_t), 2);
  EXPECT_EQ(DictFileFind("otro"_t), 0);
  (void)IntVarSet(2, 2);  // _CURFIL
  EXPECT_EQ(DictFileFind(""_t), 2);
  PoolScope scope;
  EXPECT_EQ(Bytes(DataFileName(1, 1)), "clientes");
  EXPECT_EQ(Bytes(DataFileName(1, 2)), "C:\\DATOS\\clientes.FD");
  EXPECT_EQ(Bytes(DataFileName(1, 0x84)), "C:\\DATOS\\clientes.ndx");
  (void)IntVarSet(20, 8 | 2);  // _COMPAT: short names, index for directory
  // The name is cut to eight characters, and there is no folder ahead of it because this file has
  // none. The list of names on the next line still gives the full name.
  EXPECT_EQ(Bytes(DataFileName(2, 3)), "articulo.NDX");
  EXPECT_EQ(Bytes(DictFileNames(1)), "clientes,articulos_largos");
  EXPECT_EQ(DataFileName(3, 1).code(), rc::kFileOutBound);
}

}  // namespace

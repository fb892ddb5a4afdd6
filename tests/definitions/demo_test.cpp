// The demo sales application of examples/demo: every file loads and the pieces fit together.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "definitions/dict_file.h"
#include "definitions/keyed_file.h"
#include "definitions/screen_layout.h"
#include "definitions/screen_params.h"
#include "definitions_fixture.h"
#include "os/native_path.h"

namespace {

// Loads the demo application from the source tree and checks its dictionary, screens and remaining
// files against known counts and against each other. The dictionary test covers keys and
// relations; the screen test needs the dictionary loaded first, because it resolves each screen
// field in it. The other files are counted through one keyed-read helper, and the last test walks
// the folder on disk and looks at raw bytes. The expected numbers describe the demo itself, so a
// change to its files has to be matched here.
const std::string kDemo = KESTRION_SOURCE_DIR "/examples/demo";

class DemoTest : public DefinitionsTest {
 protected:
  // The base set-up runs first because it gives a fresh kernel; the document path is set in that
  // one.
  void SetUp() override {
    DefinitionsTest::SetUp();
    (void)EnvSet(env::kAppGroup, env::kDocPath, StrFromC(folder_.c_str()));
  }
  static TextRef Demo(const char* name) {
    return AcumPush(StrFromC((RuntimePath(kDemo) + "\\" + name).c_str()));
  }
  // A read leaves its lines queued, so the queue is cleared before the count is returned and the
  // next read starts from nothing.
  static uint16_t Lines(const char* name, uint16_t type = 0, uint32_t key = 0) {
    PoolScope scope;
    const uint16_t count = KeyedRead(Demo(name), type, key);
    KeyedQueueClear();
    return count;
  }
  std::string folder_ = RuntimePath(kDemo);
};

TEST_F(DemoTest, DictionaryLoadsWithKeysAndRelations) {
  PoolScope scope;
  ASSERT_EQ(DictLoad(StrFromC(folder_.c_str()), "AB"_t, "DATOS"_t), 0) << Detail();
  ASSERT_EQ(DictFileCount(), 4);
  EXPECT_EQ(Bytes(DictFileNameOf(4)), "lineasfac");
  EXPECT_EQ(Bytes(DictFileFolder(1)), "DATOS");
  EXPECT_EQ(DictFieldCount(1), 10);
  EXPECT_EQ(DictFieldCount(), 33);
  EXPECT_EQ(DictKeyCount(), 7);  // one default key per file, three alternate keys
  DictKeyRec key;
  uint32_t segments = 0;
  // Keys are numbered from 0, so 3 is the default key of the fourth file.
  ASSERT_TRUE(DictKeyRecord(3, key, segments));
  EXPECT_EQ(key.segments[0].length, 12);  // NUMFAC and N_LINE of the invoice lines
  // The two relation lines of file 4 are held as one text, joined by ":".
  EXPECT_EQ(Bytes(DictRelationText(4)), "NUMFAC{4}=NUMFAC{3}:CODART{4}=CODART{2}");
}

TEST_F(DemoTest, ScreensReadAndTheirFieldsResolveInTheDictionary) {
  PoolScope scope;
  ASSERT_EQ(DictLoad(StrFromC(folder_.c_str()), "AB"_t, ""_t), 0);
  EXPECT_EQ(ScreenCount("ABPANT"_t), 3);
  const uint16_t expectedFields[] = {10, 7, 28};
  for (uint16_t screen = 1; screen <= 3; ++screen) {
    SCOPED_TRACE(screen);
    ScreenFieldDesc fields[80];
    uint16_t texts = 0;
    const uint16_t count = ScreenLayoutRead("ABPANT"_t, screen, 0, fields, 80, [&](TextRef) -> ResultCode {
      ++texts;
      return 0;
    });
    ASSERT_EQ(count, expectedFields[screen - 1]);
    EXPECT_GT(texts, 0);
    // The load leaves the parameter text on top of group 31. It is put in the pool before the drop
    // because the loop below still reads from it.
    ASSERT_EQ(ScreenParamsLoad(ScreenFile("ABPANT"_t, 1), screen), 0);
    TextRef params = AcumPush(EnvTop(31));
    (void)ScreenParamsDrop();
    for (uint16_t f = 0; f < count; ++f) {
      DictFieldRec rec;
      // Items count from 1, hence f + 1; item 0, used further down, gives the whole value.
      ASSERT_EQ(DictFieldRef(ParamValue(55, f + 1, params), rec), 0) << f;  // FILEDEF$ item
      EXPECT_EQ(rec.file, fields[f].file);
      EXPECT_EQ(rec.fieldNo, fields[f].fieldNo);
    }
    EXPECT_EQ(StrItemCount(ParamValue(51, 0, params), ','), count);  // FD$: one variable per field
  }
  ASSERT_EQ(ScreenParamsLoad(ScreenFile("ABPANT"_t, 1), 3), 0);
  EXPECT_EQ(Bytes(ParamValue(48, 0, EnvTop(31))), "4");  // MAXLIN%
  (void)ScreenParamsDrop();
}

TEST_F(DemoTest, EveryOtherFileReads) {
  EXPECT_EQ(Lines("FACTURA.PDC"), 10);
  EXPECT_EQ(Lines("TOTALES.PRX"), 5);
  EXPECT_EQ(Lines("VENTAS.ZRA"), 2);
  EXPECT_EQ(Lines("ZR_LANG_ES.MSJ"), 21);
  EXPECT_EQ(Lines("ABMENU.PPN", 1, 1), 4);
  EXPECT_EQ(Lines("Help\\index.html"), 15);
  EXPECT_EQ(Lines("Help\\ABHELP.HLP", 1, 3), 3);
}

TEST_F(DemoTest, FilesAreWindowsTextWithCrLfLines) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kDemo)) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().string());
    // Binary mode keeps the line ends as they are on disk; text mode could hide a missing CR.
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') {
        ASSERT_EQ(text[i - 1], '\r') << "at " << i;
      }
    }
  }
}

}  // namespace

// Numbered messages: the built-in catalog, language module files, loaders and the index limits.
#include "kernel/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "kernel/env_table.h"
#include "kernel/language.h"
#include "kernel/text.h"
#include "os/native_path.h"
#include "support/kernel_fixture.h"

namespace {

using Messages = KernelTest;

TextRef Ref(const std::string& s) { return TextRef(s.data(), static_cast<uint16_t>(s.size())); }

const std::string& FixtureFolder() {
  static const std::string folder = RuntimePath(KESTRION_SOURCE_DIR "/tests/kernel/fixtures/lang");
  return folder;
}

const std::string& EmptyFolder() {
  static const std::string folder = RuntimePath(KESTRION_SOURCE_DIR "/tests/kernel");
  return folder;
}

// A loader that queues `lines` in group 37, as the built-in-module loader does.
std::vector<std::string> gLoaderLines;
uint16_t QueueLines(uint16_t) {
  for (const std::string& line : gLoaderLines) (void)EnvPush(env::kLineQueue, Ref(line));
  return static_cast<uint16_t>(gLoaderLines.size());
}

TEST_F(Messages, WithoutAModuleRequestsAnswerWithTheirDefaultOrTheCatalog) {
  (void)EnvSet(0, env::kDocPath, Ref(EmptyFolder()));
  struct Case {
    const char* request;
    const char* text;
  } cases[] = {
      {"1014 Text Format,Html Format", "Text Format,Html Format"},
      {"0012", "Mensaje Informativo"},
      {"0012 Own default", "Own default"},
      {"0069", ""},
      {"0008", "Precauci\xF3n "},
      {"0025", "\xBF" "Anular Registro(s)?"},
      {"0035", "Debe efectuar una configuraci\xF3n en la carpeta por defecto.\r\nConsulte la documentaci\xF3n"},
      {"0110", "'Informes','"},  // a menu answers with its first line
      {"0130", "Salir,Imprimir,Grabar"},
      {"012", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Bytes(MsgText(StrFromC(c.request))), c.text) << c.request;
  EXPECT_EQ(MsgModuleState(), kModulesTried);
}

TEST_F(Messages, AModuleFileAnswersItsNumbersGapsIncluded) {
  (void)EnvSet(0, env::kDocPath, Ref(FixtureFolder()));
  ASSERT_EQ(LangSet("ES"_t, nullptr, 141, 0), 0);
  ASSERT_EQ(MsgModuleState(), kModulesIndexed);
  struct Case {
    const char* request;
    const char* text;
  } cases[] = {
      {"0001", "Uno"},
      {"0002", "Dos\r\nTres"},
      {"0003 default", ""},  // a gap inside the module is the empty text
      {"0004", ""},          // a number that does not ascend is skipped
      {"0005", "Cinco"},
      {"0007 default", "Siete"},
      {"0008 default", "default"},  // beyond the module: the default
      {"0012", "Mensaje Informativo"},  // ... or the catalog
  };
  for (const Case& c : cases) EXPECT_EQ(Bytes(MsgText(StrFromC(c.request))), c.text) << c.request;
  EXPECT_EQ(EnvCount(env::kLineQueue), 0);
}

TEST_F(Messages, AnEmptyLanguageMatchesAnyModuleAndTheFirstRequestLoadsIt) {
  (void)EnvSet(0, env::kDocPath, Ref(FixtureFolder()));
  EXPECT_EQ(Bytes(MsgText("0005"_t)), "Cinco");
}

TEST_F(Messages, TheLoaderIsUsedWhenNoFileIsFound) {
  (void)EnvSet(0, env::kDocPath, Ref(EmptyFolder()));
  gLoaderLines = {"0141 main", "0142 second"};
  (void)LangSet("es"_t, QueueLines, 141, 142);
  EXPECT_EQ(Bytes(EnvGet(0, env::kLangModule)), "es");
  EXPECT_EQ(Bytes(MsgText("0141"_t)), "main");
  EXPECT_EQ(Bytes(MsgText("0142"_t)), "second");
  EXPECT_EQ(Bytes(MsgText("0140 before"_t)), "before");  // below every range
}

TEST_F(Messages, IndexLimits) {
  (void)EnvSet(0, env::kDocPath, Ref(EmptyFolder()));
  MsgModuleLoad(nullptr, 0);
  // A module of 256 lines is not indexed, and its lines leave the queue.
  gLoaderLines.assign(256, "0001 x");
  MsgModuleIndex(QueueLines(0));
  EXPECT_EQ(MsgModuleState(), kModulesTried);
  EXPECT_EQ(EnvCount(env::kLineQueue), 0);
  // Offsets stop at 256: numbers beyond the last kept entry fall back to the default.
  gLoaderLines = {"0001 first", "0300 far"};
  MsgModuleIndex(QueueLines(0));
  EXPECT_EQ(Bytes(MsgText("0001"_t)), "first");
  EXPECT_EQ(Bytes(MsgText("0255 gap"_t)), "");
  EXPECT_EQ(Bytes(MsgText("0300 default"_t)), "default");
  // Five modules at most: a sixth is not indexed.
  for (int module = 2; module <= 5; ++module) {
    gLoaderLines = {std::to_string(1000 * module) + " m" + std::to_string(module)};
    MsgModuleIndex(QueueLines(0));
  }
  EXPECT_EQ(Bytes(MsgText("5000"_t)), "");  // its offset did not fit any more
  gLoaderLines = {"6000 sixth"};
  MsgModuleIndex(QueueLines(0));
  EXPECT_EQ(Bytes(MsgText("6000 default"_t)), "default");
  EXPECT_EQ(EnvCount(env::kLineQueue), 0);
}

TEST_F(Messages, SeveralModulesShareTheOffsets) {
  (void)EnvSet(0, env::kDocPath, Ref(EmptyFolder()));
  MsgModuleLoad(nullptr, 0);
  gLoaderLines = {"0001 a", "0003 c"};
  MsgModuleIndex(QueueLines(0));
  gLoaderLines = {"2001 runtime", "rem", "2002 designer"};
  MsgModuleIndex(QueueLines(0));
  EXPECT_EQ(Bytes(MsgText("0003"_t)), "c");
  EXPECT_EQ(Bytes(MsgText("0002"_t)), "");
  EXPECT_EQ(Bytes(MsgText("2002"_t)), "designer");
  EXPECT_EQ(Bytes(MsgText("1000 between"_t)), "between");
  EXPECT_EQ(Bytes(EnvGet(9, 2)), "acruntimedesigner");
}

TEST_F(Messages, LanguageIndexAndFileNames) {
  struct Case {
    const char* code;
    uint16_t index;
  } codes[] = {{"ES", 2}, {"IT", 5}, {"es", 0}, {"", 0}, {"XX", 0}};
  for (const Case& c : codes) {
    (void)EnvSet(0, env::kLangModule, StrFromC(c.code));
    EXPECT_EQ(LangIndex(), c.index) << c.code;
  }
  (void)EnvSet(0, env::kLangModule, "ES"_t);
  EXPECT_EQ(Bytes(LangFileName("X.HLP"_t, kNone)), "X_es.HLP");
  EXPECT_EQ(Bytes(LangFileName("X.HLP"_t, 4)), "X_de.HLP");
  EXPECT_EQ(Bytes(LangFileName("X.HLP"_t, 0)), "X.HLP");
  EXPECT_EQ(Bytes(LangFileName("a.b\\X"_t, 1)), "a.b\\X_en");
  EXPECT_EQ(Bytes(LangFileName("a.b\\X.y.HLP"_t, 3)), "a.b\\X.y_fr.HLP");
}

}  // namespace

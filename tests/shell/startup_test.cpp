// Start-up and shut-down: command-line narrowing, a clean run, and the box for a left-over block.
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/scratch_folder.h"

#include "data/data_files.h"
#include "data/sql/data_engine.h"
#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/memory.h"
#include "kernel/value_arrays.h"

namespace {

// Runs the application's start-up and shut-down with hooks in place of the real window and message
// box. The recorder counts the windows and keeps a copy of each box, while the function given to
// Hooks runs where the main window would, so a test can read the environment or disturb it while
// it exists. KestrionAppRun's return value and the recorded boxes are checked afterwards. Memory
// blocks and error notes can outlast a run, so tests that cause them tidy up at their end.
struct Recorder {
  int windows = 0;
  std::vector<ShutdownBox> boxes;
  StartupHooks Hooks(std::function<void()> duringWindow = {}) {
    StartupHooks hooks;
    // The hooks keep a pointer to the recorder, so it must outlive the run; `duringWindow` is
    // copied into the lambda.
    hooks.runMainWindow = [this, duringWindow] {
      ++windows;
      if (duringWindow) duringWindow();
    };
    hooks.showBox = [this](std::string_view text, std::string_view title, int kind) {
      boxes.push_back(ShutdownBox{std::string(text), std::string(title), kind});
    };
    return hooks;
  }
};

// Both characters in the second call would mislead if cut to their low byte: U+4E41 would become
// "A" and U+042F "/", giving "k Ax/" in place of "k ?x?".
TEST(Startup, CommandLineIsNarrowedAndDoubleBlanksBetweenQuotesFolded) {
  MemSizes(512, 64);
  ASSERT_EQ(MemInit(), 0);
  EXPECT_EQ(CommandLineNarrow(u"\"C:\\app\\kestrion.exe\"  \"a b.PPN\""), "\"C:\\app\\kestrion.exe\" \"a b.PPN\"");
  // A character Windows-1252 cannot hold is "?", never its low byte: "\u042F" would read as "/".
  EXPECT_EQ(CommandLineNarrow(u"k \u4E41x\u042F"), "k ?x?");
  MemLeakCheck(true);
}

TEST(Startup, TheWindowRunsWithCommandLineLanguageHelpAndNameInPlace) {
  Recorder r;
  std::string commandLine, apDescrip, language, help;
  bool compat = false;
  KestrionAppRun(u"\"C:\\k\\kestrion.exe\"  \"a b.PPN\"", r.Hooks([&] {
                   // The values are copied into strings while the window hook runs, because the
                   // environment is gone by the time they are compared.
                   commandLine = EnvGet(0, env::kCommandLine).view();
                   apDescrip = EnvGet(0, env::kApDescrip).view();
                   language = EnvGet(0, env::kLangModule).view();
                   help = EnvGet(0, env::kHelpPath).view();
                   compat = IntVarTest(20, 1024);
                 }));
  EXPECT_EQ(commandLine, "\"C:\\k\\kestrion.exe\" \"a b.PPN\"");
  EXPECT_EQ(apDescrip, "Kestrion");
  EXPECT_EQ(language, "ES");
  EXPECT_EQ(help, "Help");
  EXPECT_TRUE(compat);
}

TEST(Startup, CleanRunShowsTheWindowAndNoBox) {
  Recorder r;
  EXPECT_EQ(KestrionAppRun(u"kestrion", r.Hooks()), 0);
  EXPECT_EQ(r.windows, 1);
  EXPECT_TRUE(r.boxes.empty());
  EXPECT_EQ(MemControl().tableSize, 0);  // everything released

  Recorder second;  // a second run starts clean
  EXPECT_EQ(KestrionAppRun(u"kestrion", second.Hooks()), 0);
  EXPECT_TRUE(second.boxes.empty());
}

TEST(Startup, LeftOverBlockIsReportedAsAWarning) {
  Recorder r;
  uint16_t value = KestrionAppRun(u"kestrion", r.Hooks([] { MemAlloc(owner::kScreens, 10); }));
  // The return value is the owner number of the block left behind, which tells who failed to
  // release it.
  EXPECT_EQ(value, owner::kScreens);
  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_EQ(r.boxes[0].kind, 1);
  EXPECT_EQ(r.boxes[0].title, "Mensaje Informativo");
  // The text is in Windows-1252, where \xF3 is "ó", and it ends in a blank.
  EXPECT_EQ(r.boxes[0].text, "Precauci\xF3n ");
  MemLeakCheck(true);
}

TEST(Startup, AFailedReleaseShowsTheErrorBoxWithTheFirstErrorAndDetail) {
  Recorder r;
  uint16_t value = KestrionAppRun(u"kestrion", r.Hooks([] {
    ErrorNote(note::kFirst, ErrorModule::Streams, 164, 0);
    ErrorDetail(0, "ABDICC.DAT"_t, true);
    // Overwrite the guard behind the environment table's block, so that freeing it fails.
    (void)EnvSet(0, 0, "x"_t);
    // The index counts from the text of slot 0, not from the start of the block. The (kEnvGroups +
    // kEnvSlots) * 2 bytes in front of the texts are therefore taken off kEnvBufferSize, so that
    // the write lands just behind the buffer.
    char* texts = const_cast<char*>(EnvGet(0, 0).ptr);
    texts[kEnvBufferSize - (kEnvGroups + kEnvSlots) * 2] = 0;
  }));
  // The failed release gives the return value 180, while the box takes "Streams" and "ABDICC.DAT"
  // from the error noted first, whose number was 164.
  EXPECT_EQ(value, 180);
  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_EQ(r.boxes[0].kind, 3);
  EXPECT_EQ(r.boxes[0].title, "Alerta de Mensaje Fatal");
  EXPECT_EQ(r.boxes[0].text, "Error Memory Overflow(Streams): ABDICC.DAT");
  MemLeakCheck(true);
  ErrorLastResetForTests();
}

TEST(Startup, DatabaseOptionRunsTheWindowOnASqliteEngine) {
  ScratchFolder folder;
  const std::string database = folder.native("app.db");
  // Each char is widened to one char16_t by itself, which is right only for an ASCII path.
  const std::u16string commandLine = u"kestrion DATABASE='" + std::u16string(database.begin(), database.end()) + u"'";
  Recorder r;
  uint16_t level = 0;
  EXPECT_EQ(KestrionAppRun(commandLine, r.Hooks([&level] { level = DataFiles().DataFileLevel(); })), 0);
  EXPECT_EQ(level, SqlDataEngine::kEngineLevel);
  EXPECT_TRUE(r.boxes.empty());
  EXPECT_TRUE(std::filesystem::exists(database));  // made on first use
  EXPECT_EQ(DataFiles().DataFileLevel(), 0);         // the built-in engine again after the run
}

TEST(Startup, ADatabaseOutOfReachIsShownAndTheWindowRunsWithoutDataFiles) {
  Recorder r;
  // Starts at 1 so that the 0 expected below proves the hook ran and read the level.
  uint16_t level = 1;
  // The run still returns 0: a database that cannot be opened is shown in a box but does not
  // change the result.
  EXPECT_EQ(KestrionAppRun(u"kestrion DATABASE='/nonexistent-folder/app.db'", r.Hooks([&level] { level = DataFiles().DataFileLevel(); })), 0);
  EXPECT_EQ(r.windows, 1);
  EXPECT_EQ(level, 0);
  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_NE(r.boxes[0].text.find("/nonexistent-folder/app.db"), std::string::npos) << r.boxes[0].text;
  ErrorLastResetForTests();
}

}  // namespace

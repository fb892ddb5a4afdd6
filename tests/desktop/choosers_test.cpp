// File and folder choosers: filters, proposed names and extensions by kind, answers and the working folder.
#include "desktop/choosers.h"

#include <gtest/gtest.h>

#include "files/folders.h"
#include "kernel/env_table.h"
#include "kernel/messages.h"
#include "kernel/text.h"
#include "os/scripted_dialogs.h"
#include "support/kernel_fixture.h"

namespace {

using Choosers = KernelTest;

// Closes the filter list of each case below, and is the whole list for kinds 0 and 9.
const FileFilter kAll{"Todos (*.*)", "*.*"};

TEST_F(Choosers, FiltersAndProposedNamesFollowTheKindAndThePrefix) {
  (void)EnvSet(0, env::kApName, "AB:Ventas"_t);
  struct Case {
    bool save;
    int flags;
    const char* proposed;
    std::vector<FileFilter> filters;
    // Filled when saving a kind that has its own filter; requests to open leave it empty, and so
    // does saving kind 9.
    const char* extension;
  } cases[] = {
      {false, 2, "*.PAN", {{"Ficheros de Pantalla (*.PAN)", "*.PAN"}, kAll}, ""},
      {false, 2 | 0x40, "AB*.PAN", {{"Ficheros de Pantalla (*.PAN)", "*.PAN"}, kAll}, ""},
      {true, 1 | 0x40, "ABDICC.DAT", {{"Ficheros de Estructura (*.DAT)", "*.DAT"}, kAll}, "DAT"},
      {true, 1, "??DICC.DAT", {{"Ficheros de Estructura (*.DAT)", "*.DAT"}, kAll}, "DAT"},
      {false, 6 | 0x40, "ABMENU.PPN", {{"Ficheros de Men\xFA (*.PPN)", "*.PPN"}, kAll}, ""},
      {false, 10, "*.DAT", {{"Ficheros de Estructura (*.DAT)", "*.DAT"}, kAll}, ""},
      {true, 8 | 0x80, "*.TXT", {{"Ficheros de Texto (*.TXT)", "*.TXT"}, kAll}, "TXT"},
      {false, 0, "*", {kAll}, ""},
      {true, 9, "*", {kAll}, ""},
  };
  for (const Case& c : cases) {
    const FileDialogRequest request = FileChooserRequest(c.save, c.flags);
    EXPECT_EQ(request.save, c.save);
    EXPECT_EQ(request.proposedName, c.proposed) << c.flags;
    EXPECT_EQ(request.filters, c.filters) << c.flags;
    EXPECT_EQ(request.defaultExtension, c.extension) << c.flags;
  }
}

TEST_F(Choosers, AnEmptyApplicationNameGivesNoPrefix) {
  (void)EnvSet(0, env::kApName, ":Ventas"_t);
  // Without letters before the colon, 0x40 changes nothing: the names keep their wildcards, as if
  // the flag were not set.
  EXPECT_EQ(FileChooserRequest(false, 2 | 0x40).proposedName, "*.PAN");
  EXPECT_EQ(FileChooserRequest(false, 6 | 0x40).proposedName, "??MENU.PPN");
}

TEST_F(Choosers, TheChosenFileIsAnsweredAndItsFolderBecomesTheWorkingFolder) {
  // Kept as a string of its own, because the first answer moves the working folder and the test
  // needs the starting one again.
  const std::string start(CurrentFolder().view());
  const std::string parent = start.substr(0, start.rfind('\\'));
  ScriptedDialogs dialogs;
  // Answers are used in the order they are queued: a file one folder up, a cancel, then a file in
  // the starting folder.
  dialogs.AnswerFile(parent + "\\X.PAN");
  dialogs.AnswerFile("");
  dialogs.AnswerFile(start + "\\Y.PAN");
  EXPECT_EQ(Bytes(FileChooser(false, 2)), parent + "\\X.PAN");
  EXPECT_EQ(std::string(CurrentFolder().view()), parent);
  (void)FolderChange(TextRef(start.data(), static_cast<uint16_t>(start.size())));

  // An empty answer is a cancel and comes back as empty text.
  EXPECT_EQ(Bytes(FileChooser(false, 2)), "");
  EXPECT_EQ(Bytes(FileChooser(true, 2 | 0x80)), start + "\\Y.PAN");
  EXPECT_EQ(std::string(CurrentFolder().view()), start);
  ASSERT_EQ(dialogs.asked().size(), 3u);
  EXPECT_EQ(dialogs.asked()[0].kind, DialogKind::FileDialog);
  // The third request found its queued answer.
  EXPECT_FALSE(dialogs.asked()[2].unanswered);
}

TEST_F(Choosers, TheFolderChooserDefaultsAndCancel) {
  ScriptedDialogs dialogs;
  dialogs.AnswerFolder("");
  dialogs.AnswerFolder("C:\\datos");
  EXPECT_EQ(Bytes(FolderChooser(""_t, ""_t)), "");
  EXPECT_EQ(Bytes(FolderChooser("C:\\apps"_t, "Carpeta"_t)), "C:\\datos");
  ASSERT_EQ(dialogs.asked().size(), 2u);
  // An empty start folder is replaced by the working folder, and an empty caption by message 0049.
  // The second call passes both, and they reach the dialog unchanged.
  EXPECT_EQ(dialogs.asked()[0].text, std::string(CurrentFolder().view()));
  EXPECT_EQ(dialogs.asked()[0].caption, Bytes(MsgText("0049"_t)));
  EXPECT_EQ(dialogs.asked()[1].text, "C:\\apps");
  EXPECT_EQ(dialogs.asked()[1].caption, "Carpeta");
}

TEST_F(Choosers, WithoutAWindowSystemEveryChooserAnswersAsCancelled) {
  // No ScriptedDialogs exists in this test, so nobody can answer, and the caller gets the same
  // empty text as after a cancel.
  EXPECT_EQ(Bytes(FileChooser(false, 2)), "");
  EXPECT_EQ(Bytes(FolderChooser(""_t, ""_t)), "");
}

}  // namespace

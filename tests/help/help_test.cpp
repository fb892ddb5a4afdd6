// Help and about: help files found in the help folders or in their language form, the help pages
// handed to the HTML viewer, numbered topics in an information box, and the about box.
#include "help/help.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "definitions/screen_params.h"
#include "files/folders.h"
#include "kernel/env_table.h"
#include "kernel/language.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "os/os_files.h"
#include "os/scripted_dialogs.h"
#include "support/kernel_fixture.h"
#include "support/scratch_folder.h"

namespace {

// An application folder with a Help folder, the working folder while the test runs, and an HTML
// viewer that records the argument it was started with.
class HelpTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    std::filesystem::create_directory(scratch_.native("Help"));
    const std::string viewer = scratch_.native("html-viewer");
    std::ofstream(viewer) << "#!/bin/sh\necho \"$1\" >> \"" << scratch_.native("viewed.tmp") << "\"\nmv \""
                          << scratch_.native("viewed.tmp") << "\" \"" << scratch_.native("viewed") << "\"\n";
    std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
    setenv("KESTRION_HTML_VIEWER", viewer.c_str(), 1);
    home_ = std::filesystem::current_path();
    std::filesystem::current_path(scratch_.path());
    Set(env::kLangModule, "ES");
    Set(env::kHelpPath, "Help");
  }
  void TearDown() override {
    std::filesystem::current_path(home_);
    unsetenv("KESTRION_HTML_VIEWER");
    unsetenv("KESTRION_HELP_URL");
    KernelTest::TearDown();
  }
  static void Set(uint16_t slot, const std::string& text) {
    ASSERT_EQ(EnvSet(env::kAppGroup, slot, TextRef(text.data(), static_cast<uint16_t>(text.size()))), 0);
  }
  static std::string File(const std::string& name) {
    PoolScope scope;
    return Bytes(HelpFile(TextRef(name.data(), static_cast<uint16_t>(name.size()))));
  }
  // What the viewer was given, once it has run (empty when it never did).
  std::string Viewed() const {
    for (int tries = 0; tries < 200 && !scratch_.exists("viewed"); ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return scratch_.read("viewed");
  }

  ScratchFolder scratch_;
  ScriptedDialogs dialogs_;

 private:
  std::filesystem::path home_;
};

TEST_F(HelpTest, TheHelpFolderNameTakesTheLanguageCodeInLowerCase) {
  PoolScope scope;
  ASSERT_EQ(HelpFolderSet("Help"_t), 0);
  EXPECT_EQ(Bytes(EnvGet(env::kAppGroup, env::kHelpPath)), "Help");
  ASSERT_EQ(HelpFolderSet("Ayuda_%s"_t), 0);
  EXPECT_EQ(Bytes(EnvGet(env::kAppGroup, env::kHelpPath)), "Ayuda_es");
  const std::string tooLong(kHelpFolderMaxLength + 1, 'x');
  EXPECT_EQ(HelpFolderSet(TextRef(tooLong.data(), static_cast<uint16_t>(tooLong.size()))), rc::kStringTooLong);
  EXPECT_EQ(Bytes(EnvGet(env::kAppGroup, env::kHelpPath)), "Ayuda_es");
}

TEST_F(HelpTest, HelpFilesAreFoundInTheHelpFoldersOrInTheirLanguageForm) {
  scratch_.write("Help/ABHELP.HLP", " 1 T\r\n");
  scratch_.write("Help/index_es.html", "<html></html>");
  Set(env::kApName, "AB:ventas");
  EXPECT_EQ(File(""), scratch_.runtime("Help\\ABHELP.HLP"));
  EXPECT_EQ(File("index.html"), scratch_.runtime("Help\\index_es.html"));
  EXPECT_EQ(File("other.html"), "");
  // The definitions folder comes before the help folder, and a name found as given comes first.
  scratch_.write("index_es.html", "<html></html>");
  Set(env::kDocPath, scratch_.runtime());
  EXPECT_EQ(File("index.html"), scratch_.runtime("index_es.html"));
}

TEST_F(HelpTest, WithoutIndexPagesTheHelpCommandSaysSoWithTheEmptyPath) {
  dialogs_.AnswerBox(BoxAnswer::Ok);
  HelpCommand();
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_EQ(dialogs_.asked()[0].caption, "P\xE1ginas de Ayuda");
  EXPECT_EQ(dialogs_.asked()[0].text, "Pagina de Ayuda no definida\r\n");
  EXPECT_EQ(dialogs_.asked()[0].flags, 0);
}

TEST_F(HelpTest, TheLanguageFormOfTheIndexPageOpensInTheHtmlViewer) {
  scratch_.write("Help/index_es.html", "<html></html>");
  HelpCommand();
  EXPECT_EQ(Viewed(), scratch_.native("Help/index_es.html") + "\n");
  EXPECT_TRUE(dialogs_.asked().empty());
}

TEST_F(HelpTest, TheApplicationsOwnIndexPageComesFirst) {
  scratch_.write("Help/index.html", "<html></html>");
  scratch_.write("Help/ABindex.html", "<html></html>");
  Set(env::kApName, "ABCD");
  HelpCommand();
  EXPECT_EQ(Viewed(), scratch_.native("Help/ABindex.html") + "\n");
}

TEST_F(HelpTest, ARemoteHelpAreaOpensBelowTheDownloadLocation) {
  scratch_.write("Help/index.html", "<html></html>");
  Set(env::kApName, "AB:ventas\\manual");
  HelpCommand();  // no download location: the local pages
  EXPECT_EQ(Viewed(), scratch_.native("Help/index.html") + "\n");
  std::filesystem::remove(scratch_.native("viewed"));
  setenv("KESTRION_HELP_URL", "https://ayuda.example/areas/", 1);
  HelpCommand();
  EXPECT_EQ(Viewed(), "https://ayuda.example/areas/ventas/manual\n");
}

TEST_F(HelpTest, ATopicIsShownWithItsFirstLineAsTitle) {
  scratch_.write("Help/ABHELP.HLP", " 2 Otro\r\n 3 Factura de Venta\r\n 3 Cada l\xEDnea calcula su importe.\r\n 3 \r\n 3 Fin.\r\n"
                                    " 101 Tema largo\r\n 101 Texto largo\r\n");
  Set(env::kApName, "AB");
  dialogs_.AnswerBox(BoxAnswer::Ok);
  dialogs_.AnswerBox(BoxAnswer::Ok);
  EXPECT_EQ(HelpTopic(",3"_t), 0);
  EXPECT_EQ(HelpTopic("ABHELP.HLP,101"_t), 0);
  EXPECT_EQ(HelpTopic("ABHELP.HLP,7"_t), rc::kFileNotFound);
  EXPECT_EQ(HelpTopic("NONE.HLP,1"_t), rc::kFileNotFound);
  ASSERT_EQ(dialogs_.asked().size(), 2u);
  EXPECT_EQ(dialogs_.asked()[0].caption, "Factura de Venta");
  EXPECT_EQ(dialogs_.asked()[0].text, "Cada l\xEDnea calcula su importe.\r\n\r\nFin.");
  EXPECT_EQ(dialogs_.asked()[0].flags, 0);
  EXPECT_EQ(dialogs_.asked()[1].caption, "Tema largo");
  EXPECT_EQ(dialogs_.asked()[1].text, "Texto largo");
  EXPECT_EQ(EnvCount(env::kLineQueue), 0);
}

TEST_F(HelpTest, TheAboutBoxShowsVersionLanguageAndFolders) {
  Set(env::kApDescrip, "Kestrion");
  Set(env::kCommandLine, "\"/opt/kestrion/bin/kestrion\" ABDICC.DAT");
  Set(env::kDocPath, "C:\\APPS\\VENTAS");
  dialogs_.AnswerBox(BoxAnswer::Ok);
  AboutBox(""_t);
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_EQ(dialogs_.asked()[0].caption, "Acerca de");
  EXPECT_EQ(dialogs_.asked()[0].text,
            "(C) 2017 Kestrion\r\nVersion 2.20 (0 ES  1900)\r\nPrograma: /opt/kestrion/bin/kestrion\r\n"
            "Definiciones: C:\\APPS\\VENTAS\r\nDatos: C:\\APPS\\data");
}

// A language module's format cannot make the box read more values than it is given.
TEST_F(HelpTest, TheAboutFormatTakesOnlyItsPlaces) {
  PoolScope scope;
  EXPECT_EQ(Bytes(StrFillPlaces(64, "%s-%d-%s-%s %n %"_t, {"a"_t, "b"_t})), "a-%d-b- %n %");
  EXPECT_EQ(Bytes(StrFillPlaces(3, "%s%s"_t, {"ab"_t, "cd"_t})), "<fail 146>");
}

// The designer's own help files are found beside the program, with no copy in the application's
// folders, and have a topic for every parameter of their forms, in form order, titled with its name.
TEST_F(HelpTest, TheScreenParameterHelpFilesBesideTheProgramHaveATopicForEachParameter) {
  std::string program;
  ASSERT_TRUE(OsProgramFolder(program));
  EXPECT_EQ(File("SCR_MAIN.HLP"), program + "\\SCR_MAIN.HLP");
  const struct {
    const char* file;
    uint16_t first, last;  // the parameter numbers of the form's list
  } files[] = {{"SCR_MAIN.HLP", 11, 30}, {"SCR_FLDS.HLP", 51, 67}};
  for (const auto& f : files) {
    for (uint16_t n = f.first; n <= f.last; ++n) {
      PoolScope scope;
      // The screen's attributes end with FILEDEF$ after the basic screen's parameters.
      const std::string name(ParamName(n == 30 ? kParamFileDef : n).view());
      const std::string topic = std::string(f.file) + "," + std::to_string(n - f.first + 1);
      dialogs_.AnswerBox(BoxAnswer::Ok);
      ASSERT_EQ(HelpTopic(TextRef(topic.data(), static_cast<uint16_t>(topic.size()))), 0) << topic;
      const std::string caption = dialogs_.asked().back().caption;
      EXPECT_EQ(caption.substr(0, name.size() + 1), name + " ") << topic;
      EXPECT_FALSE(dialogs_.asked().back().text.empty()) << topic;
    }
  }
}

}  // namespace

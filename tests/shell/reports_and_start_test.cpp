// The report commands hand their files to the viewers; the first showing asks for the application
// folder when no file is named, and remembers a new folder only.
#include "main_window_fixture.h"
#include "shell/main_menu.h"

#include "designers/designer_state.h"
#include "expr/sys_vars.h"
#include "kernel/language.h"
#include "kernel/value_arrays.h"
#include "reports/struct_report.h"

namespace {

// Choice of "Report Type", the viewer that gets the file, and the files the viewer is given.
struct ReportCase {
  int choice;
  const char* viewer;
  const char* savedName;  // the listing file written in TEMP, or null for a new temporary file
};

class ReportTest : public MainWindowTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportTest, TheStructureReportIsWrittenAndShown) {
  const ReportCase report = GetParam();
  CommandLine(scratch_.native("ABDICC.DAT"));
  dialogs_.AnswerChoice(report.choice);
  if (report.choice >= 4) dialogs_.AnswerBox(BoxAnswer::No);  // include field types? no
  // Read while the designer is open: the fresh report files go when it closes.
  std::vector<std::string> viewed;
  std::string content;
  Run({{Where::MainWindow, [] { Choose("Fichero", "Informe"); }},
       {Where::MainWindow, [&] {
          viewed = Viewed(report.viewer, 1);
          if (!viewed.empty()) content = Slurp(viewed[0]);
          CloseMain();
        }}});
  ASSERT_GE(dialogs_.asked().size(), 1u);
  EXPECT_EQ(dialogs_.asked()[0].caption, "Report Type");
  EXPECT_EQ(dialogs_.asked()[0].items.size(), 5u);
  ASSERT_EQ(viewed.size(), 1u);
  const std::string& shown = viewed[0];
  PoolScope scope;
  const std::string expected(StructReport(kStructReportAllFiles, static_cast<StructReportForm>(report.choice == 5 ? 4 : report.choice),
                                          EnvGet(designer::kGroup, designer::kStructureSlot)).view());
  if (report.savedName) {
    EXPECT_EQ(shown, scratch_.native("tmp/") + report.savedName);
    EXPECT_EQ(content, expected);
    EXPECT_TRUE(std::filesystem::exists(shown)) << "a listing saved to compare with later stays";
  } else if (report.choice == 5) {
    // Compared with no saved listing: the compare tool says so.
    EXPECT_NE(content.find("filereport.txt"), std::string::npos) << content;
  } else {
    // A text report is a .txt file, an HTML one an .html file, as the viewer that opens it expects.
    const std::string extension = std::string(report.viewer) == "html" ? ".html" : ".txt";
    EXPECT_EQ(shown.substr(shown.size() - extension.size()), extension);
    EXPECT_EQ(content, expected);
  }
  if (report.choice >= 4) {
    EXPECT_EQ(IntVarGet(sysvar::kUser01), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryForm, ReportTest,
                         ::testing::Values(ReportCase{1, "text", nullptr}, ReportCase{2, "html", nullptr},
                                           ReportCase{3, "text", nullptr}, ReportCase{4, "text", "filereport.txt"},
                                           ReportCase{5, "text", nullptr}),
                         [](const ::testing::TestParamInfo<ReportCase>& info) {
                           return "Choice" + std::to_string(info.param.choice);
                         });

TEST_F(MainWindowTest, SavedAndComparedUnchangedStructureShowsNoDifference) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  for (int choice : {4, 5}) {
    dialogs_.AnswerChoice(choice);
    dialogs_.AnswerBox(BoxAnswer::Yes);
  }
  Run({{Where::MainWindow, [] { Choose("Fichero", "Informe"); }},
       {Where::MainWindow, [] { Choose("Fichero", "Informe"); }},
       {Where::MainWindow, [] { CloseMain(); }}});
  const std::vector<std::string> viewed = Viewed("text", 2);
  ASSERT_EQ(viewed.size(), 2u);
  EXPECT_EQ(Slurp(viewed[1]).find("NOMBRE"), std::string::npos) << Slurp(viewed[1]);
  EXPECT_NE(Slurp(viewed[0]).find("NOMBRE"), std::string::npos) << Slurp(viewed[0]);
  EXPECT_EQ(IntVarGet(sysvar::kUser01), 1);
  (void)IntVarSet(sysvar::kUser01, 0);
}

TEST_F(MainWindowTest, TheScreenReportOfTheCurrentScreenGoesToTheHtmlViewer) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  std::vector<std::string> viewed;
  std::string content;
  dialogs_.AnswerChoice(2);
  Run({{Where::MainWindow, [&] {
          const std::string set = scratch_.runtime("ABPANT");
          (void)EnvSet(designer::kGroup, designer::kScreenSlot, TextRef(set.data(), static_cast<uint16_t>(set.size())));
          DesignerState().screenNumber = 1;
          MainMenuRefresh(CKestrionDlg::Window());  // as a screen designer opening the screen would
          EXPECT_TRUE(MenuItem("Pantalla", "Informe")->isEnabled());
          Choose("Pantalla", "Informe");
        }},
       {Where::MainWindow, [&] {
          viewed = Viewed("html", 1);
          if (!viewed.empty()) content = Slurp(viewed[0]);
          CloseMain();
        }}});
  ASSERT_EQ(viewed.size(), 1u);
  EXPECT_NE(content.find("<br>\r\n"), std::string::npos);
  EXPECT_EQ(dialogs_.asked()[0].items.size(), 4u);
}

// The folder chooser's answer and what it leaves behind.
TEST_F(MainWindowTest, ANewApplicationFolderIsRememberedInConfigTxt) {
  CommandLine("");
  std::filesystem::create_directory(scratch_.native("app"));
  dialogs_.AnswerFolder(scratch_.runtime("app"));
  std::string workingFolder;
  EXPECT_TRUE(Run({{Where::MainWindow, [&] {
                     workingFolder = std::filesystem::current_path().string();
                     CloseMain();
                   }}}));
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_EQ(dialogs_.asked()[0].caption, "Kestrion. Seleccionar Carpeta de Aplicaci\xF3n");
  EXPECT_EQ(dialogs_.asked()[0].text, scratch_.runtime());
  EXPECT_EQ(scratch_.read("config.txt"), scratch_.runtime("app"));
  EXPECT_EQ(workingFolder, scratch_.native("app"));
}

TEST_F(MainWindowTest, ChoosingTheCurrentFolderLeavesConfigTxtAlone) {
  CommandLine("/nosuchswitch");  // a switch, not a file: the folder is asked for
  dialogs_.AnswerFolder(scratch_.runtime());
  EXPECT_TRUE(Run({{Where::MainWindow, [] { CloseMain(); }}}));
  EXPECT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_FALSE(scratch_.exists("config.txt"));
}

TEST_F(MainWindowTest, CancellingTheFolderChoiceEndsTheProgram) {
  CommandLine("");
  dialogs_.AnswerFolder("");
  EXPECT_FALSE(Run({}));
  EXPECT_EQ(CKestrionDlg::Window(), kNoWindow);
  EXPECT_FALSE(scratch_.exists("config.txt"));
}

}  // namespace

// "Fichero" "Comprobar aplicación" checks the application folder and shows what it found; the
// dictionaries it reads leave the one in the structure editor as it was.
TEST_F(MainWindowTest, TheApplicationCheckShowsItsFindingsInTheTextViewer) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  // Another dictionary of the folder, which the check loads, and a document with a row beyond 99.
  scratch_.write("ZZDICC.DAT", "01* *03CUENTAS\r\n0101<   0  8>ACODIGO\r\n");
  scratch_.write("FXDOC.PDC", " 1  3Factura\r\n100  5Linea cien\r\n");
  std::string clean, found;
  uint16_t files = 0;
  std::string lastFile;
  Run({{Where::MainWindow, [&] {
          // An edit not saved yet: the dictionary held differs from every one on disk.
          EXPECT_EQ(DictFileAdd(3, "nuevo"_t, ""_t), 0);
          Choose("Fichero", "Comprobar aplicaci\u00f3n");
          files = DictFileCount();
          PoolScope scope;
          lastFile = std::string(DictFileNameOf(files).view());
        }},
       {Where::MainWindow, [&] {
          const std::vector<std::string> viewed = Viewed("text", 1);
          if (!viewed.empty()) found = Slurp(viewed[0]);
          std::filesystem::remove(scratch_.native("FXDOC.PDC"));
          Choose("Fichero", "Comprobar aplicaci\u00f3n");
        }},
       {Where::MainWindow, [&] {
          const std::vector<std::string> viewed = Viewed("text", 2);
          if (viewed.size() == 2) clean = Slurp(viewed[1]);
          CloseMain();
        }}});
  EXPECT_EQ(found, scratch_.native("FXDOC.PDC") + "(2): rows-99: row 100 is beyond the 99 rows of a document\r\n");
  EXPECT_EQ(clean, "No problems found in " + scratch_.path() + "\r\n");
  EXPECT_EQ(files, 5u) << "the structure editor's dictionary is the one it holds";
  EXPECT_EQ(lastFile, "nuevo");
  EXPECT_TRUE(dialogs_.asked().empty()) << "nothing was asked or shown in a box";
}

// With no viewer program at all (no setting names one and the desktop's opener is not there), the
// commands that show a file say that no program could show it and name the file as the system
// writes it, so that the user can open it some other way.
TEST_F(MainWindowTest, WithoutAViewerTheCommandsNameTheFileNoProgramCouldShow) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  std::filesystem::copy(std::string(KESTRION_SOURCE_DIR) + "/examples/demo/Help", scratch_.native("Help"));
  ASSERT_EQ(HelpFolderSet("Help"_t), 0);
  for (const char* name : {"KESTRION_TEXT_VIEWER", "KESTRION_HTML_VIEWER"}) unsetenv(name);
  const std::string path = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", scratch_.native("tmp").c_str(), 1);
  dialogs_.AnswerChoice(1);  // "Informe": text format
  for (int box = 0; box < 4; ++box) dialogs_.AnswerBox(BoxAnswer::Ok);
  Run({{Where::MainWindow, [] { Choose("Fichero", "Comprobar aplicaci\u00f3n"); }},
       {Where::MainWindow, [] { Choose("Fichero", "Informe"); }},
       {Where::MainWindow, [] { Choose("Ayuda", "Ayuda"); }},
       {Where::MainWindow, [] { CloseMain(); }}});
  setenv("PATH", path.c_str(), 1);
  std::vector<std::string> boxes;
  for (const AskedDialog& asked : dialogs_.asked())
    if (asked.kind == DialogKind::MessageBox) boxes.push_back(asked.text);
  ASSERT_EQ(boxes.size(), 3u);
  const std::string temporary = "No program could show " + scratch_.native("tmp/");
  EXPECT_NE(boxes[0].find(temporary), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[1].find(temporary), std::string::npos) << boxes[1];
  EXPECT_NE(boxes[2].find("No program could show " + scratch_.native("Help/index.html") + ": xdg-open"), std::string::npos)
      << boxes[2];
  for (const std::string& box : boxes) EXPECT_EQ(box.find('\\'), std::string::npos) << box;
}

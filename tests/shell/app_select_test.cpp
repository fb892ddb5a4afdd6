// The application selector as a user meets it: the demo's selection file in four columns, edited
// and written back; a new file named on OK; and the help and about commands of the same menu bar.
#include <QPlainTextEdit>
#include <QPushButton>

#include "kernel/language.h"
#include "shell/designer_process.h"
#include "main_window_fixture.h"
#include "shell/app_select.h"

namespace {

// Drives the application selector through scripted runs of the designer's main window. A test
// first queues the answers that file choosers and message boxes will get, then hands Run a list of
// steps that are played in order, some in the main window and some in the open dialog. The helpers
// look the dialog up again on every call, so they work only inside a step while it is open. What a
// step learns is copied to locals of the test, because the dialog is gone when Run returns. The
// outcome is then checked against the scratch folder and the record of dialogs asked.
class AppSelectTest : public MainWindowTest {
 protected:
  // Works on a copy of the demo's selection file, so that a test pressing OK rewrites the copy and
  // leaves the example in the source tree alone.
  void SetUp() override {
    MainWindowTest::SetUp();
    std::filesystem::copy_file(std::string(KESTRION_SOURCE_DIR) + "/examples/demo/VENTAS.ZRA", scratch_.native("VENTAS.ZRA"));
    // The default start names a dictionary, so the selector stays closed until a menu command
    // opens it. A test may call CommandLine again before Run to start differently.
    CommandLine(scratch_.native("ABDICC.DAT"));
  }
  static WindowHandle Dialog() { return WindowTableHandleOf(UiScript::OpenDialog()); }
  // The cast gives null for a control of another class, so the id must be that of one of the text
  // columns.
  static QPlainTextEdit* Column(uint16_t id) { return qobject_cast<QPlainTextEdit*>(WindowWidget(WinChildById(Dialog(), id))); }
  // Lines come back separated by CR LF, although setPlainText in the steps below is given plain
  // line feeds.
  static std::string ColumnText(uint16_t id) { return WinTextGet(WinChildById(Dialog(), id)); }
  // Sends a real mouse click to the button. Steps do this last, because OK and Cancel end the
  // dialog that the other helpers look up.
  static void Press(uint16_t button) {
    QTest::mouseClick(qobject_cast<QPushButton*>(WindowWidget(WinChildById(Dialog(), button))), Qt::LeftButton);
  }
};

TEST_F(AppSelectTest, TheSelectionFileIsShownInFourColumnsAndWrittenBackUnchanged) {
  dialogs_.AnswerFile(scratch_.runtime("VENTAS.ZRA"));
  // Read before the run, since OK writes the same file again.
  const std::string original = scratch_.read("VENTAS.ZRA");
  std::vector<std::string> headings;
  std::string caption;
  Run({{Where::MainWindow, [] { Choose("Selecci\u00f3n de App.", "Abrir"); }},
       {Where::Dialog, [&] {
          caption = UiScript::OpenDialog()->windowTitle().toStdString();
          // Children with control id 0 are the headings. They are collected in child order, so the
          // comparison below checks their order too.
          for (WindowHandle child : WinChildren(Dialog()))
            if (WinControlId(child) == 0) headings.push_back(WinTextGet(child));
          // Line n of all the columns belongs to one application: AB goes with Ventas, ABMENU.PPN
          // and DATOS. AC has no menu file or folder, so those two columns end in an empty second
          // line.
          EXPECT_EQ(ColumnText(appselect::kIdentifiers), "AB\r\nAC");
          EXPECT_EQ(ColumnText(appselect::kNames), "Ventas\r\nContabilidad");
          EXPECT_EQ(ColumnText(appselect::kMenuFiles), "ABMENU.PPN\r\n");
          EXPECT_EQ(ColumnText(appselect::kDataFolders), "DATOS\r\n");
          EXPECT_EQ(WinTextGet(WinChildById(Dialog(), appselect::kCancel)), "Cancelar");
          Press(appselect::kOk);
        }},
       {Where::MainWindow, [] { CloseMain(); }}});
  // The path as the system writes it, not in the runtime's form.
  EXPECT_EQ(caption, "AppSelect (" + scratch_.native("VENTAS") + ")");
  EXPECT_EQ(headings, (std::vector<std::string>{"Id.Ap", "Nombre App", "_MenuFichero", "Carpeta de Datos"}));
  // Nothing was edited before OK, so equal bytes show that splitting the file into columns and
  // joining them again loses nothing, AC's empty entries included.
  EXPECT_EQ(scratch_.read("VENTAS.ZRA"), original);
  // The slot keeps the chosen path in the runtime's form and without its .ZRA extension.
  EXPECT_EQ(Bytes(EnvGet(designer::kGroup, designer::kAppSelectionSlot)), scratch_.runtime("VENTAS"));
}

// Made larger, the selector's columns share the new width and take the new height, and its
// buttons keep to the bottom right corner.
TEST_F(AppSelectTest, TheColumnsAndButtonsFollowTheWindow) {
  dialogs_.AnswerFile(scratch_.runtime("VENTAS.ZRA"));
  Run({{Where::MainWindow, [] { Choose("Selecci\u00f3n de App.", "Abrir"); }},
       {Where::Dialog, [] {
          const QRect names = Column(appselect::kNames)->geometry();
          QWidget* ok = WindowWidget(WinChildById(Dialog(), appselect::kOk));
          // Taken before the resize, as the expected places are worked out from the old ones.
          const QPoint okAt = ok->pos();
          QWidget* dialog = UiScript::OpenDialog();
          dialog->resize(dialog->size() + QSize(200, 60));
          // The new layout may arrive only once events are processed, so this polls for up to two
          // seconds. The columns are compared after the button has reached its place.
          EXPECT_TRUE(QTest::qWaitFor([&] { return ok->pos() == okAt + QPoint(200, 60); }, 2000));
          // The 200 extra pixels are split among four columns, 50 each. The names column is the
          // second, so it moves right by the 50 its left neighbour gained and widens by 50 itself,
          // while the full 60 go to its height.
          EXPECT_EQ(Column(appselect::kNames)->geometry(), QRect(names.x() + 50, names.y(), names.width() + 50, names.height() + 60));
          Press(appselect::kCancel);
        }},
       {Where::MainWindow, [] { CloseMain(); }}});
}

TEST_F(AppSelectTest, ClearingAnIdentifierRemovesItsLineAndCancelWritesNothing) {
  dialogs_.AnswerFile(scratch_.runtime("VENTAS.ZRA"));
  Run({{Where::MainWindow, [] { Choose("Selecci\u00f3n de App.", "Abrir"); }},
       {Where::Dialog, [] {
          // The empty first line clears AB's identifier while "Ventas" stays in the names column,
          // so it is the identifier alone that decides whether a line is kept.
          Column(appselect::kIdentifiers)->setPlainText("\nAC");
          Column(appselect::kMenuFiles)->setPlainText("\nCONTA.PPN");
          Press(appselect::kCancel);
        }},
       {Where::MainWindow, [] { Choose("Selecci\u00f3n de App.", "Ver"); }},
       {Where::Dialog, [] {
          // "Ver" opens the same selection without a chooser, which is why one file answer is
          // enough. The edits are made again because Cancel dropped the first ones.
          Column(appselect::kIdentifiers)->setPlainText("\nAC");
          Column(appselect::kMenuFiles)->setPlainText("\nCONTA.PPN");
          Press(appselect::kOk);
        }},
       {Where::MainWindow, [] { CloseMain(); }}});
  // The second line of each column makes up the remaining record. AC has no data folder, which
  // leaves the comma at the end.
  EXPECT_EQ(scratch_.read("VENTAS.ZRA"), "AC,Contabilidad,CONTA.PPN,\r\n");
}

TEST_F(AppSelectTest, ANewSelectionIsCaptionedNewAndAsksForItsNameOnOk) {
  // This answer is used when OK asks for the name, not when "New" is chosen.
  dialogs_.AnswerFile(scratch_.runtime("NUEVA.ZRA"));
  std::string caption;
  Run({{Where::MainWindow, [] { Choose("Selecci\u00f3n de App.", "New"); }},
       {Where::Dialog, [&] {
          caption = UiScript::OpenDialog()->windowTitle().toStdString();
          EXPECT_EQ(ColumnText(appselect::kIdentifiers), "");
          QTest::keyClicks(Column(appselect::kIdentifiers), "X1");
          QTest::keyClick(Column(appselect::kIdentifiers), Qt::Key_Return);  // Enter starts a new line
          QTest::keyClicks(Column(appselect::kIdentifiers), "X2");
          // Only the first line gets a name, to see how X2 is written without one.
          QTest::keyClicks(Column(appselect::kNames), "Uno");
          Press(appselect::kOk);
        }},
       {Where::MainWindow, [] { CloseMain(); }}});
  EXPECT_EQ(caption, "AppSelect (New)");
  // With the menu and folder columns empty the lines stop after the name, and X2 still keeps the
  // comma before its missing name.
  EXPECT_EQ(scratch_.read("NUEVA.ZRA"), "X1,Uno\r\nX2,\r\n");
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_TRUE(dialogs_.asked()[0].file.save);
  EXPECT_EQ(dialogs_.asked()[0].file.filters.front().pattern, "*.ZRA");
}

TEST_F(AppSelectTest, ASelectionFileNamedOnTheCommandLineOpensTheSelector) {
  // Replaces the command line set in SetUp, which named the dictionary.
  CommandLine(scratch_.native("VENTAS.ZRA"));
  std::string identifiers;
  // The first step already expects the dialog: no menu command is chosen to open it.
  Run({{Where::Dialog, [&] {
          identifiers = ColumnText(appselect::kIdentifiers);
          Press(appselect::kCancel);
        }},
       {Where::MainWindow, [] { CloseMain(); }}});
  EXPECT_EQ(identifiers, "AB\r\nAC");
  EXPECT_EQ(DesignerState().currentKind, designer::kAppSelection);
}

TEST_F(AppSelectTest, AMissingSelectionFileIsShownAsAnError) {
  // Given without an extension, as the selection slot holds it. The message checked below shows
  // .ZRA added.
  const std::string missing = scratch_.runtime("NONE");
  // The box is answered from this queue, so the script needs no dialog step for it.
  dialogs_.AnswerBox(BoxAnswer::Ok);
  Run({{Where::MainWindow, [&] {
          (void)EnvSet(designer::kGroup, designer::kAppSelectionSlot, TextRef(missing.data(), static_cast<uint16_t>(missing.size())));
          Choose("Selecci\u00f3n de App.", "Ver");
        }},
       {Where::MainWindow, [] { CloseMain(); }}});
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_NE(dialogs_.asked()[0].text.find(scratch_.native("NONE.ZRA")), std::string::npos) << dialogs_.asked()[0].text;
  EXPECT_EQ(dialogs_.asked()[0].text.find('\\'), std::string::npos) << "no path in the runtime's form";
  // Viewing a missing selection must not create it.
  EXPECT_FALSE(scratch_.exists("NONE.ZRA"));
}

// "Ejecutar" starts the runner (here a stand-in found in PATH that notes its arguments) on the
// selection file shown, as a program of its own; with none shown it says to open one first.
TEST_F(AppSelectTest, EjecutarStartsTheRunnerOnTheShownSelectionFile) {
  std::filesystem::create_directory(scratch_.native("bin"));
  // The script writes its arguments to a temporary name and renames it when done. The test waits
  // for args.txt to exist, so it cannot read a half-written file.
  scratch_.write("bin/kestrion-run", "#!/bin/sh\necho \"$@\" > \"" + scratch_.native("args.tmp") + "\"\nmv \"" +
                                         scratch_.native("args.tmp") + "\" \"" + scratch_.native("args.txt") + "\"\n");
  // Without the execute permission the script could not be started as a program.
  std::filesystem::permissions(scratch_.native("bin/kestrion-run"), std::filesystem::perms::owner_all);
  // Copied into a string because setenv may invalidate the pointer getenv returns. An unset PATH
  // counts as empty.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (scratch_.native("bin") + ":" + path).c_str(), 1);
  dialogs_.AnswerBox(BoxAnswer::Ok);
  dialogs_.AnswerFile(scratch_.runtime("VENTAS.ZRA"));
  Run({{Where::MainWindow, [] { Choose("Selecci\u00f3n de App.", "Ejecutar"); }},
       {Where::MainWindow, [] { Choose("Selecci\u00f3n de App.", "Abrir"); }},
       {Where::Dialog, [] { Press(appselect::kCancel); }},
       {Where::MainWindow, [] { Choose("Selecci\u00f3n de App.", "Ejecutar"); }},
       {Where::MainWindow, [] { CloseMain(); }}});
  // Restored before the assertions, since a failing ASSERT returns at once and would leave the
  // changed PATH to later tests.
  setenv("PATH", path.c_str(), 1);
  ASSERT_FALSE(dialogs_.asked().empty());
  // Searching backwards from position 0 tests for a prefix. The text stops before the accented
  // letter, so its encoding does not matter.
  EXPECT_EQ(dialogs_.asked()[0].text.rfind("Abra antes una selecci", 0), 0u) << dialogs_.asked()[0].text;
  // The runner is a separate process that may still be at work when Run returns, hence the wait.
  EXPECT_TRUE(designer_process::WaitFor([this] { return scratch_.exists("args.txt"); }));
  // echo ends its output with a line feed and puts blanks between arguments, so this match means
  // the path was the whole argument list.
  EXPECT_EQ(scratch_.read("args.txt"), scratch_.native("VENTAS.ZRA") + "\n");
}

// "Ayuda": the demo's help pages reach the HTML viewer; without them, message 0072.
TEST_F(AppSelectTest, TheHelpCommandHandsTheDemosIndexPageToTheViewer) {
  std::filesystem::copy(std::string(KESTRION_SOURCE_DIR) + "/examples/demo/Help", scratch_.native("Help"));
  ASSERT_EQ(HelpFolderSet("Help"_t), 0);  // as start-up sets it
  Run({{Where::MainWindow, [] { Choose("Ayuda", "Ayuda"); }},
       {Where::MainWindow, [] { CloseMain(); }}});
  EXPECT_EQ(Viewed("html", 1), (std::vector<std::string>{scratch_.native("Help/index.html")}));
  EXPECT_TRUE(dialogs_.asked().empty());
}

TEST_F(AppSelectTest, HelpWithoutPagesAndTheAboutBoxAreInformationBoxes) {
  dialogs_.AnswerBox(BoxAnswer::Ok);
  dialogs_.AnswerBox(BoxAnswer::Ok);
  (void)EnvSet(env::kAppGroup, env::kApDescrip, "Kestrion"_t);
  (void)EnvSet(env::kAppGroup, env::kLangModule, "ES"_t);
  // The folder is named but no pages are copied into it, which leads to the message instead of the
  // viewer.
  ASSERT_EQ(HelpFolderSet("Help"_t), 0);
  Run({{Where::MainWindow, [] { Choose("Ayuda", "Ayuda"); }},
       {Where::MainWindow, [] { Choose("Ayuda", "'Acerca de'"); }},
       {Where::MainWindow, [] { CloseMain(); }}});
  ASSERT_EQ(dialogs_.asked().size(), 2u);
  EXPECT_EQ(dialogs_.asked()[0].text, "Pagina de Ayuda no definida\r\n");
  EXPECT_EQ(dialogs_.asked()[1].caption, "Acerca de");
  // The name and the language module set above both appear in the text. A search is used so that
  // more text may surround them.
  EXPECT_NE(dialogs_.asked()[1].text.find("Kestrion\r\nVersion 2.20 (0 ES  1900)\r\n"), std::string::npos);
}

}  // namespace

// The document and procedure editors as a user meets them: the demo's files opened from the menus,
// typed into, a "|" answered in the document function choice, saved with a backup copy; and the
// failures that must keep the old file.
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "designers/designer_window.h"
#include "main_window_fixture.h"
#include "platform/choice_window.h"
#include "platform/edit_selection.h"
#include "platform/runtime_windows.h"

namespace {

// Drives the document and procedure editors through menus, keystrokes and scripted dialogs, then
// compares the edit area, the title, the modified flags and the files on disk. A test queues its
// file and box answers first and gives Run a list of steps; a step usually ends with the menu
// choice or key whose effect the next step looks at. The fixture puts the two demo files into a
// scratch folder and swaps in the real choice window, so an opening "|" leads to a step on that
// dialog. The scratch folder, the queued answers and the list of boxes asked are shared by the
// runs within one test.
class TextDesignersTest : public MainWindowTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, because the copies need the scratch folder and the host changed
    // below is the one already installed.
    MainWindowTest::SetUp();
    for (const char* name : {"FACTURA.PDC", "TOTALES.PRX"})
      std::filesystem::copy_file(std::string(KESTRION_SOURCE_DIR) + "/examples/demo/" + name, scratch_.native(name));
    CommandLine(scratch_.native("ABDICC.DAT"));
    // The document function choice is the real choice window, answered with the mouse.
    DialogHost host = DialogHostCurrent();
    // Only the choice box is exchanged in a copy of the current host, so the file dialogs and
    // message boxes keep their scripted answers.
    host.choiceBox = ChoiceWindowRun;
    DialogHostInstall(host);
  }

  static QPlainTextEdit* EditArea() {
    // The cast gives null when the child is not a plain text edit, so the key helpers need an
    // editor to be on screen.
    return qobject_cast<QPlainTextEdit*>(WindowWidget(WinChildById(CKestrionDlg::Window(), kEditAreaId)));
  }
  static std::string EditText() { return WinTextGet(WinChildById(CKestrionDlg::Window(), kEditAreaId)); }
  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(EditArea(), key, modifiers);
  }
  // Each character as the keyboard sends it; letters beyond ASCII too (QTest's key table has none).
  static void TypeText(const QString& text) {
    for (const QChar c : text) {
      for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, QString(c));
        // sendEvent delivers at once, so each character has been handled before the next is made.
        // The editor must take it from the event's text, as the key code is Key_unknown.
        QApplication::sendEvent(EditArea(), &event);
      }
    }
  }
  // The choice window's button for a function (1 Mask Delimiter ... 4 Loop), clicked.
  static void ChooseFunction(int function) {
    EXPECT_EQ(WinTextGet(WinTop()), "Document Function Selector");
    // Functions count from 1 and button ids from kChoiceFirstButtonId, so function 3 is the button
    // at that id plus 2.
    QTest::mouseClick(WindowWidget(WinChildById(WinTop(), static_cast<uint16_t>(kChoiceFirstButtonId + function - 1))),
                      Qt::LeftButton);
  }
  std::vector<std::string> Backups() const {
    std::vector<std::string> names;
    // The iterator throws on a folder that does not exist, so no backups yet means an empty list.
    // The order of the names is unspecified, which is why tests check for a single entry before
    // they read the first.
    if (!scratch_.exists("Backups")) return names;
    for (const auto& entry : std::filesystem::directory_iterator(scratch_.native("Backups")))
      names.push_back(entry.path().filename().string());
    return names;
  }
};

TEST_F(TextDesignersTest, PrintWritesTheEditedDocumentAsAPdfInTempAndOpensThePdfViewer) {
  const std::string viewer = scratch_.native("pdf-viewer");
  // The script stands in for the viewer and notes the path it was given. It writes to a ".part"
  // name and renames that, so the wait below cannot find a half-written note.
  std::ofstream(viewer) << "#!/bin/sh\necho \"$1\" > \"" << scratch_.native("viewed-pdf.part") << "\" && mv \""
                        << scratch_.native("viewed-pdf.part") << "\" \"" << scratch_.native("viewed-pdf") << "\"\n";
  std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
  // The variable belongs to the whole process, so it is set before the run that reads it and
  // removed afterwards to keep later tests unaffected.
  setenv("KESTRION_PDF_VIEWER", viewer.c_str(), 1);
  dialogs_.AnswerFile(scratch_.runtime("FACTURA.PDC"));
  Run({{Where::MainWindow, [] { Choose("Documentos", "Abrir"); }},
       {Where::MainWindow, [] { Choose("Documentos", "Imprimir"); }},
       {Where::MainWindow, [] { CloseMain(); }}});
  unsetenv("KESTRION_PDF_VIEWER");
  // The viewer runs on its own: its note appears once it has run.
  for (int wait = 0; wait < 200 && !scratch_.exists("viewed-pdf"); ++wait) QTest::qWait(25);
  std::string viewed = Slurp(scratch_.native("viewed-pdf"));
  // This has to stop the test before pop_back, which is undefined on an empty string.
  ASSERT_FALSE(viewed.empty());
  viewed.pop_back();  // the line end
  // With a start position of 0, rfind can match only at the very beginning, so this checks that
  // the path starts with the temp folder.
  EXPECT_EQ(viewed.rfind(scratch_.native("tmp") + "/", 0), 0u) << viewed;
  EXPECT_EQ(Slurp(viewed).substr(0, 5), "%PDF-");
}

TEST_F(TextDesignersTest, ADocumentOpenedFromTheMenuIsEditedWithAMarkerChoiceAndSavedByteForByte) {
  const std::string original = scratch_.read("FACTURA.PDC");
  dialogs_.AnswerFile(scratch_.runtime("FACTURA.PDC"));
  std::string title, shown;
  Run({{Where::MainWindow, [] { Choose("Documentos", "Abrir"); }},
       {Where::MainWindow, [&] {
          title = Main()->windowTitle().toStdString();
          shown = EditText();
          EXPECT_EQ(DesignerState().modifiedMask, 0);
          // Ctrl+Home, two lines down and End put the caret behind "|FECHA{3}|" in the third row,
          // whatever the caret's place after opening.
          Key(Qt::Key_Home, Qt::ControlModifier);
          Key(Qt::Key_Down);
          Key(Qt::Key_Down);
          Key(Qt::Key_End);
          TypeText(" Total: |");  // the "|" asks at once
        }},
       {Where::Dialog, [] { ChooseFunction(3); }},
       {Where::MainWindow, [] {
          // The caret is left right behind the chosen marker, so the "x" typed now follows \xAB
          // directly.
          TypeText("x");
          EXPECT_NE(EditText().find("|FECHA{3}| Total: \xABx\r\n"), std::string::npos);
          // Each kind of designer has its own bit, at its number minus one, so an exact match also
          // shows that no other kind was marked as changed.
          EXPECT_EQ(DesignerState().modifiedMask, 1 << (designer::kDocument - 1));
          Choose("Documentos", "Save");
        }},
       {Where::MainWindow, [] {
          EXPECT_EQ(DesignerState().modifiedMask, 0);
          CloseMain();
        }}});
  EXPECT_EQ(title, " Document Design (FACTURA)");
  // The 53 characters are 38 blanks, "FACTURA" (7), two line ends (4), two blanks with "N" (3) and
  // "ú" (1), which is the single byte \xFA in Windows-1252.
  EXPECT_EQ(shown.substr(0, 53), std::string(38, ' ') + "FACTURA\r\n\r\n  N\xFA");
  EXPECT_NE(shown.find("Base imponible: \xAB|IMPORTE{4}"), std::string::npos);
  std::string expected = original;
  const std::string row3 = "|FECHA{3}|\r\n";
  // The marker shown as \xAB is stored as \x18, so the expected file is the original with only
  // this row changed. Comparing whole files also catches any change to rows nobody edited.
  expected.replace(expected.find(row3), row3.size(), "|FECHA{3}| Total: \x18x\r\n");
  EXPECT_EQ(scratch_.read("FACTURA.PDC"), expected);
  const std::vector<std::string> backups = Backups();
  ASSERT_EQ(backups.size(), 1u);
  // Only the name up to the dot is compared; the rest of the backup's name is left open.
  EXPECT_EQ(backups[0].substr(0, 8), "FACTURA.");
  EXPECT_EQ(Slurp(scratch_.native("Backups/" + backups[0])), original);
  // Only the boxes the script answered: the file dialog.
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_EQ(dialogs_.asked()[0].file.filters.front().pattern, "*.PDC");
}

// Escape closes the choice without picking a function. The key goes to the focused child if there
// is one, otherwise to the choice window itself.
TEST_F(TextDesignersTest, CancellingTheFunctionChoiceLeavesTheDelimiter) {
  dialogs_.AnswerBox(BoxAnswer::Discard);  // 0018 on close
  Run({{Where::MainWindow, [] { Choose("Documentos", "New"); }},
       {Where::MainWindow, [] { TypeText("a|"); }},
       {Where::Dialog, [] { QTest::keyClick(WindowWidget(WinFocusedChild(WinTop())) ? WindowWidget(WinFocusedChild(WinTop()))
                                                                                     : WindowWidget(WinTop()),
                                            Qt::Key_Escape); }},
       {Where::MainWindow, [] {
          EXPECT_EQ(EditText(), "a|");
          CloseMain();
        }}});
}

// Keys typed ahead of the marker choice reach the edit area before the choice comes; the choice
// comes just below the caret, and only for a "|" that opens a field, not for the one that closes it.
TEST_F(TextDesignersTest, TheMarkerChoiceComesAtTheCaretForAnOpeningDelimiterAndKeepsKeysTypedMeanwhile) {
  dialogs_.AnswerFile(scratch_.runtime("FACTURA.PDC"));
  dialogs_.AnswerBox(BoxAnswer::Discard);  // 0018 on close
  PixelPoint caret, placed, expected;
  std::string textWhenAsked, afterClosing;
  Run({{Where::MainWindow, [] { Choose("Documentos", "Abrir"); }},
       {Where::MainWindow, [] {
          Key(Qt::Key_Home, Qt::ControlModifier);
          Key(Qt::Key_Down);
          Key(Qt::Key_Down);
          Key(Qt::Key_End);
          // Typed faster than the choice comes: every key waits in the queue.
          for (const char* typed : {"|", "A", "B"})
            for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
              QCoreApplication::postEvent(EditArea(), new QKeyEvent(type, Qt::Key_unknown, Qt::NoModifier, typed));
        }},
       {Where::Dialog, [&] {
          // The text and both positions are taken while the choice is open, since its rectangle
          // can be read only then.
          textWhenAsked = EditText();
          caret = EditCaretScreenPoint(WinChildById(CKestrionDlg::Window(), kEditAreaId));
          const PixelRect rect = WinRect(WinTop());
          placed = {rect.x, rect.y};
          // The expected place is the caret's screen point after the same correction that keeps a
          // window of this size on the screen, so the check also holds when the caret is near an
          // edge.
          expected = WinKeepOnScreen(caret, rect.width, rect.height);
          ChooseFunction(1);  // the mask delimiter stays
        }},
       {Where::MainWindow, [] { TypeText("|"); }},  // closes the field: no choice
       {Where::MainWindow, [&] {
          afterClosing = EditText();
          CloseMain();
        }}});
  // The first "|" of the pair closes the FECHA field and the second is the one typed; "A" and "B"
  // stand behind it although the choice was still open.
  EXPECT_NE(textWhenAsked.find("|FECHA{3}||AB\r\n"), std::string::npos) << "the keys typed meanwhile are there";
  EXPECT_EQ(placed, expected) << "just below the caret";
  // The last "|" ends the field opened before "AB". The script has no dialog step for it, because
  // no choice may come.
  EXPECT_NE(afterClosing.find("|FECHA{3}||AB|\r\n"), std::string::npos) << afterClosing;
}

// Ctrl+Z takes the typing back as far as the file as opened and no further, Ctrl+Y makes it again;
// the menu's "Undo" follows the edit area; the edit area grows with the window.
TEST_F(TextDesignersTest, UndoAndRedoWalkTheTextBackToTheFileAsOpened) {
  const struct {
    const char* menu;
    const char* file;
  } kinds[] = {{"Documentos", "FACTURA.PDC"}, {"Procedimientos", "TOTALES.PRX"}};
  for (const auto& kind : kinds) {
    dialogs_.AnswerFile(scratch_.runtime(kind.file));
    dialogs_.AnswerBox(BoxAnswer::Discard);  // 0018 on close
    std::string opened, typed, undone, redone;
    bool undoOffAtFirst = false, undoOnAfterTyping = false;
    PixelRect area, expected;
    Run({{Where::MainWindow, [&] { Choose(kind.menu, "Abrir"); }},
         {Where::MainWindow, [&] {
            opened = EditText();
            // Loading the file must not count as a step that can be undone, or Undo would be
            // enabled here and could empty the editor.
            undoOffAtFirst = !MenuItem("Fichero", "Undo")->isEnabled();
            Key(Qt::Key_End, Qt::ControlModifier);
            TypeText("xy");
            Key(Qt::Key_Return);
            TypeText("z");
          }},
         {Where::MainWindow, [&] {
            typed = EditText();
            undoOnAfterTyping = MenuItem("Fichero", "Undo")->isEnabled();
            // Four keys were typed: "x", "y", Return and "z". Six undos are therefore more than
            // enough even at one step per key, and the surplus must not go past the text as
            // opened. The six redos below work the same way.
            for (int step = 0; step < 6; ++step) Key(Qt::Key_Z, Qt::ControlModifier);
          }},
         {Where::MainWindow, [&] {
            undone = EditText();
            for (int step = 0; step < 6; ++step) Key(Qt::Key_Y, Qt::ControlModifier);
          }},
         {Where::MainWindow, [&] {
            redone = EditText();
            const PixelRect before = WinRect(CKestrionDlg::Window());
            // The window grows by 120 by 90 pixels, and the next step measures whether the edit
            // area has followed.
            WinMove(CKestrionDlg::Window(), before.x, before.y, before.width + 120, before.height + 90);
          }},
         {Where::MainWindow, [&] {
            const PixelPoint client = WinClientSize(CKestrionDlg::Window());
            area = WinRect(WinChildById(CKestrionDlg::Window(), kEditAreaId));
            // The edit area should fill the client area from its top left corner, so the size
            // comes from the window as it is now and not from fixed numbers.
            expected = {0, 0, client.x, client.y};
            CloseMain();
          }}});
    EXPECT_TRUE(undoOffAtFirst) << kind.file;
    EXPECT_TRUE(undoOnAfterTyping) << kind.file;
    // The Return key must show up as the two characters "\r\n", not as a single line feed.
    EXPECT_EQ(typed, opened + "xy\r\nz") << kind.file;
    EXPECT_EQ(undone, opened) << kind.file;
    EXPECT_EQ(redone, typed) << kind.file;
    EXPECT_EQ(area, expected) << kind.file;
  }
}

TEST_F(TextDesignersTest, AProcedureKeepsItsAccentsThroughTheEditAreaAndTheFile) {
  const std::string original = scratch_.read("TOTALES.PRX");
  dialogs_.AnswerFile(scratch_.runtime("TOTALES.PRX"));
  std::string shown;
  Run({{Where::MainWindow, [] { Choose("Procedimientos", "Abrir"); }},
       {Where::MainWindow, [&] {
          shown = EditText();
          EXPECT_EQ(Main()->windowTitle().toStdString(), " Script Edition (TOTALES)");
          Key(Qt::Key_End, Qt::ControlModifier);
          TypeText(QString::fromUtf8("A$='año Ñandú';"));
          Key(Qt::Key_Return);
          Choose("Procedimientos", "Save");
        }},
       {Where::MainWindow, [] { CloseMain(); }}});
  // A procedure is shown exactly as its file holds it, so the text can be compared with the raw
  // bytes.
  EXPECT_EQ(shown, original);
  // Each accented letter takes one byte in the file: \xF1 is "ñ", \xD1 is "Ñ" and \xFA is "ú". The
  // "a" after \xD1 is written as \x61 because a hex escape goes on over every hex digit that
  // follows, and "a" is one.
  EXPECT_EQ(scratch_.read("TOTALES.PRX"), original + "A$='a\xF1o \xD1\x61nd\xFA';\r\n");
  ASSERT_EQ(Backups().size(), 1u);
}

TEST_F(TextDesignersTest, SavingAnEmptyProcedureIsRefusedAndKeepsTheOldFile) {
  const std::string original = scratch_.read("TOTALES.PRX");
  dialogs_.AnswerFile(scratch_.runtime("TOTALES.PRX"));
  dialogs_.AnswerBox(BoxAnswer::Ok);   // the error box
  dialogs_.AnswerBox(BoxAnswer::Discard);  // 0018 on close: the procedure is still unsaved
  Run({{Where::MainWindow, [] { Choose("Procedimientos", "Abrir"); }},
       {Where::MainWindow, [] {
          // Selecting everything and deleting it leaves an empty text in a procedure that still
          // has its file name, so the save has a file it could overwrite.
          EditArea()->selectAll();
          Key(Qt::Key_Delete);
          Choose("Procedimientos", "Save");
        }},
       {Where::MainWindow, [] {
          // A refused save must leave the modified bit set, otherwise closing would drop the edit
          // without asking.
          EXPECT_EQ(DesignerState().modifiedMask, 1 << (designer::kProcedure - 1));
          CloseMain();
        }}});
  EXPECT_EQ(scratch_.read("TOTALES.PRX"), original);
  // The three are the file dialog, the error box and the question on closing, in that order, so
  // the error box is entry 1.
  ASSERT_EQ(dialogs_.asked().size(), 3u);
  EXPECT_EQ(dialogs_.asked()[1].flags, 3) << "an error box";
  // The file as the system writes it.
  EXPECT_NE(dialogs_.asked()[1].text.find(scratch_.native("TOTALES.PRX")), std::string::npos) << dialogs_.asked()[1].text;
}

// A new document is named on its first save; the views of the two editors keep their texts.
TEST_F(TextDesignersTest, ANewDocumentIsNamedOnItsFirstSaveAndEachEditorKeepsItsText) {
  // "New" asks for no name, so this answer waits until the document is saved.
  dialogs_.AnswerFile(scratch_.runtime("NUEVO.PDC"));
  Run({{Where::MainWindow, [] { Choose("Documentos", "New"); }},
       {Where::MainWindow, [] {
          TypeText("  Hola");
          Key(Qt::Key_Return);
          Key(Qt::Key_Return);
          TypeText("    Fin");
          Choose("Procedimientos", "New");
        }},
       {Where::MainWindow, [] {
          // The new procedure starts empty although the document typed before it has text, so the
          // two editors do not share their contents.
          EXPECT_EQ(EditText(), "");
          TypeText("A=1");
          Choose("Documentos", "Ver");
        }},
       {Where::MainWindow, [] {
          // Going back to the document brings its text, blank row included, while the procedure
          // keeps "A=1" for the last step.
          EXPECT_EQ(EditText(), "  Hola\r\n\r\n    Fin");
          Choose("Documentos", "Save");
        }},
       {Where::MainWindow, [] {
          EXPECT_EQ(Main()->windowTitle().toStdString(), " Document Design (NUEVO)");
          Choose("Procedimientos", "Ver");
        }},
       {Where::MainWindow, [] {
          EXPECT_EQ(EditText(), "A=1");
          // The procedure was never saved. Clearing the flags lets the window close without the
          // loss question, for which no answer is queued.
          DesignerState().modifiedMask = 0;
          CloseMain();
        }}});
  // A document is stored as one line per row with text, led by row and column counted from 1. "
  // Hola" in row 1 starts at column 3, the empty row 2 is left out, and "    Fin" in row 3 starts
  // at column 5. The last row gets a line end although none was typed.
  EXPECT_EQ(scratch_.read("NUEVO.PDC"), " 1  3Hola\r\n 3  5Fin\r\n");
  // The file did not exist before, so there was nothing to back up.
  EXPECT_TRUE(Backups().empty());
}

TEST_F(TextDesignersTest, DocumentsAndProceduresNamedOnTheCommandLineOpenWithoutTheFolderQuestion) {
  const struct {
    const char* file;
    uint16_t kind;
    const char* title;
  } cases[] = {{"FACTURA.PDC", designer::kDocument, " Document Design (FACTURA)"},
               {"TOTALES.PRX", designer::kProcedure, " Script Edition (TOTALES)"}};
  for (const auto& c : cases) {
    // The file is opened by the start of the run itself, so the first step already finds the
    // editor, its title and its text.
    CommandLine(scratch_.native(c.file));
    Run({{Where::MainWindow, [&] {
            EXPECT_EQ(DesignerState().shownKind, c.kind);
            EXPECT_EQ(Main()->windowTitle().toStdString(), c.title);
            EXPECT_EQ(EditText().empty(), false);
            CloseMain();
          }}});
  }
  // No box of any kind may have come up in either run, so even a file dialog would fail this.
  EXPECT_TRUE(dialogs_.asked().empty());
}

// Each editor's file, its menu and its title's form.
struct TextKindCase {
  const char* menu;
  const char* file;
  const char* other;  // another file of the kind
  const char* title;  // with "%s" for the name
};
constexpr TextKindCase kTextKinds[] = {{"Documentos", "FACTURA.PDC", "OTRO.PDC", " Document Design (%s)"},
                                       {"Procedimientos", "TOTALES.PRX", "OTRO.PRX", " Script Edition (%s)"}};

std::string TitleOf(const TextKindCase& c, const std::string& name) {
  std::string title = c.title;
  // The two characters "%s" give way to the name, so "New" in the document form yields " Document
  // Design (New)". The placeholder must be there, as replacing at npos throws.
  return title.replace(title.find("%s"), 2, name);
}

// "No" to the loss question when another file is opened leaves name, text and title; the next save
// writes the file that was open.
TEST_F(TextDesignersTest, DecliningTheLossQuestionKeepsTheOpenFileItsTextAndTitle) {
  for (const TextKindCase& c : kTextKinds) {
    SCOPED_TRACE(c.menu);
    // The other file starts as an exact copy of the first. Any difference after the save therefore
    // shows which of the two was written.
    std::filesystem::copy_file(scratch_.native(c.file), scratch_.native(c.other),
                               std::filesystem::copy_options::overwrite_existing);
    const std::string other = scratch_.read(c.other);
    dialogs_.AnswerFile(scratch_.runtime(c.file));
    dialogs_.AnswerFile(scratch_.runtime(c.other));
    dialogs_.AnswerBox(BoxAnswer::Cancel);  // 0018: keep the edit
    std::string edited, shown, title;
    Run({{Where::MainWindow, [&] { Choose(c.menu, "Abrir"); }},
         {Where::MainWindow, [&] {
            Key(Qt::Key_Home, Qt::ControlModifier);
            TypeText("xyz");
            // Taken after the typing and before the second "Abrir", this is the text that must
            // still be there once the question has been declined.
            edited = EditText();
            Choose(c.menu, "Abrir");
          }},
         {Where::MainWindow, [&] {
            shown = EditText();
            title = Main()->windowTitle().toStdString();
            Choose(c.menu, "Save");
          }},
         {Where::MainWindow, [] { CloseMain(); }}});
    EXPECT_EQ(shown, edited);
    // Both file names have seven letters before the dot, so the cut gives "FACTURA" or "TOTALES".
    // The "*" behind the name marks the edit as unsaved.
    EXPECT_EQ(title, TitleOf(c, std::string(c.file).substr(0, 7) + "*"));
    EXPECT_EQ(scratch_.read(c.other), other) << "the file not opened is not written";
    EXPECT_NE(scratch_.read(c.file), other) << "the save wrote the file that stayed open";
  }
}

// "New" after a file was open makes an untitled one, which its first save names.
TEST_F(TextDesignersTest, ANewFileAfterAnOpenOneIsUntitledAndLeavesTheOpenOneAlone) {
  for (const TextKindCase& c : kTextKinds) {
    SCOPED_TRACE(c.menu);
    const std::string original = scratch_.read(c.file);
    dialogs_.AnswerFile(scratch_.runtime(c.file));
    // The second answer is meant for the first save of the new file, as "New" itself asks for no
    // file.
    dialogs_.AnswerFile(scratch_.runtime(c.other));
    std::string title;
    Run({{Where::MainWindow, [&] { Choose(c.menu, "Abrir"); }},
         {Where::MainWindow, [&] { Choose(c.menu, "New"); }},
         {Where::MainWindow, [&] {
            title = Main()->windowTitle().toStdString();
            TypeText("A=1");
            Choose(c.menu, "Save");
          }},
         {Where::MainWindow, [] { CloseMain(); }}});
    EXPECT_EQ(title, TitleOf(c, "New"));
    // If the new file had inherited the open one's name, the save would have written "A=1" here.
    EXPECT_EQ(scratch_.read(c.file), original);
    EXPECT_TRUE(scratch_.exists(c.other)) << "the first save asked for the name";
    std::filesystem::remove(scratch_.native(c.other));
  }
}

// "Salvar como" over another file backs up that file, which it overwrites, not the source.
TEST_F(TextDesignersTest, SaveAsBacksUpTheFileItOverwrites) {
  for (const TextKindCase& c : kTextKinds) {
    SCOPED_TRACE(c.menu);
    // The folder outlives a pass, so without this the second pass would find two backups, its own
    // and the one from the first.
    std::filesystem::remove_all(scratch_.native("Backups"));
    // The target gets contents unlike the source's, so the backup's text below tells which file
    // was copied.
    scratch_.write(c.other, "A=2\r\n");
    dialogs_.AnswerFile(scratch_.runtime(c.file));
    dialogs_.AnswerFile(scratch_.runtime(c.other));
    Run({{Where::MainWindow, [&] { Choose(c.menu, "Abrir"); }},
         {Where::MainWindow, [&] {
            TypeText("x");
            Choose(c.menu, "Salvar como");
          }},
         {Where::MainWindow, [] { CloseMain(); }}});
    const std::vector<std::string> backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    // The prefix names the overwritten file; a backup of the source would begin with "FACTURA." or
    // "TOTALES." instead.
    EXPECT_EQ(backups[0].substr(0, 5), "OTRO.");
    EXPECT_EQ(Slurp(scratch_.native("Backups/" + backups[0])), "A=2\r\n");
  }
}

}  // namespace

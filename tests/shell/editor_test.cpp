// The structure editor as its users expect it: Esc wherever the focus is, whole captions and Tab
// round the field dialog, limits refused at entry, modal dialogs, the title after a change and a
// save, undo and redo, the question before a file with fields goes, lists that follow the window,
// the keyboard in the lists, and the report files removed at the end.
#include "main_window_fixture.h"

#include <QLabel>

#include "designers/designer_window.h"
#include "designers/struct_editor.h"
#include "expr/sys_vars.h"
#include "kernel/value_arrays.h"

namespace {

using EditorTest = MainWindowTest;

// The control that has the keyboard in the open dialog (the offscreen platform makes no window active,
// so the application's focus widget is not asked).
QWidget* Focused() { return UiScript::OpenDialog() ? UiScript::OpenDialog()->focusWidget() : nullptr; }
// Sends the key straight to the given widget, so it arrives without an active window.
void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(target, key, modifiers); }
// The caption as shown, with its leading blank and the star that marks unsaved changes.
std::string Title() { return WindowWidget(CKestrionDlg::Window())->windowTitle().toStdString(); }

TEST_F(EditorTest, EscWithTheFocusInAListCancelsLikeTheWindowItself) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  bool closed = false;
  // No CloseMain step follows, because Esc itself has to end the run.
  EXPECT_TRUE(Run({{Where::MainWindow, [] { DoubleClick(0, 0); }},
                   {Where::MainWindow, [&] {
                      List(1)->setFocus();
                      Key(List(1), Qt::Key_Escape);
                      // Checked directly after the key, so the window must have gone while the key
                      // was being handled.
                      closed = CKestrionDlg::Window() == kNoWindow;
                    }}}));
  EXPECT_TRUE(closed);
}

TEST_F(EditorTest, TheFieldDialogShowsWholeCaptionsTabsRoundItsEditsAndBlocksTheMainWindow) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  Run({{Where::MainWindow, [] { DoubleClick(0, 0); }},
       {Where::MainWindow, [] { DoubleClick(1, 0); }},
       {Where::Dialog, [] {
          QWidget* dialog = UiScript::OpenDialog();
          EXPECT_EQ(QApplication::activeModalWidget(), dialog) << "the dialog blocks every other window";
          EXPECT_EQ(Focused(), DialogEdit(0)) << "the dialog takes the keyboard as it opens";
          for (QLabel* label : dialog->findChildren<QLabel*>()) {
            SCOPED_TRACE(label->text().toStdString());
            // A label narrower than its text would be cut off, so its width is measured against
            // the font it uses.
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
            EXPECT_LE(label->geometry().right(), dialog->width());
          }
          // value(0) gives null for an empty list where an index would be out of range, and the
          // ASSERT below then stops the step.
          const QLabel* first = dialog->findChildren<QLabel*>().value(0);
          ASSERT_NE(first, nullptr);
          EXPECT_EQ(first->text().toStdString(), "Nombre de campo");
          EXPECT_LE(first->geometry().right(), DialogEdit(0)->geometry().left()) << "the label ends before its edit";
          Key(DialogEdit(0), Qt::Key_Tab);
          EXPECT_EQ(Focused(), DialogEdit(1));
          Key(DialogEdit(1), Qt::Key_Tab);
          EXPECT_EQ(Focused(), DialogEdit(2));
          Key(DialogEdit(2), Qt::Key_Tab);
          EXPECT_EQ(Focused(), DialogEdit(0)) << "Tab from the last edit comes round to the first";
          // Esc drops the dialog without a change, so closing afterwards raises no question.
          Key(DialogEdit(0), Qt::Key_Escape);
        }},
       {Where::MainWindow, [] { CloseMain(); }}});
}

// One entry that must be refused. The cases are used twice, to build the steps and to check the
// boxes afterwards, and are matched to the boxes by position.
struct LimitCase {
  const char* name;
  int edit;            // which edit of the field dialog gets the text
  const char* text;
  const char* limit;   // the box's text
};

TEST_F(EditorTest, TheDialogsRefuseAtEntryWhatTheDictionaryFileCannotHoldNamingTheLimit) {
  const LimitCase cases[] = {
      {"a length beyond three characters", 1, "1000", "The length must be a number from 1 to 999"},
      {"a field name with a star", 0, "A*B", "A name must not be blank, hold a \"*\", end in a blank or pass 400 characters"},
      {"a field name ending in a blank", 0, "NOMBRE ", "A name must not be blank, hold a \"*\", end in a blank or pass 400 characters"},
  };
  CommandLine(scratch_.native("ABDICC.DAT"));
  // Opens the first file's field list once, and the cases then work on its first field one after
  // another.
  std::deque<UiScript::Step> steps{{Where::MainWindow, [] { DoubleClick(0, 0); }}};
  for (const LimitCase& c : cases) {
    // One answer for each case, since every refusal shows one box.
    dialogs_.AnswerBox(BoxAnswer::Ok);
    steps.push_back({Where::MainWindow, [] { DoubleClick(1, 0); }});
    // The step runs after this loop has ended, so it takes its own copy of the case.
    steps.push_back({Where::Dialog, [c] {
                       Type(c.edit, c.text);
                       Enter();
                       EXPECT_NE(UiScript::OpenDialog(), nullptr) << c.name << ": the dialog stays open";
                       EXPECT_EQ(Focused(), DialogEdit(c.edit)) << c.name;
                       // The refused text is given up, so the next case opens the dialog afresh.
                       Key(DialogEdit(0), Qt::Key_Escape);
                     }});
  }
  steps.push_back({Where::MainWindow, [] { CloseMain(); }});
  Run(std::move(steps));
  // The loop below indexes asked() by case, so the counts must agree first.
  ASSERT_EQ(dialogs_.asked().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(dialogs_.asked()[i].text, cases[i].limit) << cases[i].name;
  // The field keeps its length of 6 although 1000 was entered for it.
  EXPECT_EQ(DictFieldLength(1, 1), 6) << "nothing was changed";
}

TEST_F(EditorTest, AThirtyFirstFileIsRefusedBeforeItsNameIsAskedFor) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  dialogs_.AnswerBox(BoxAnswer::Ok);
  Run({{Where::MainWindow, [] {
          while (DictFileCount() < kDictMaxFiles) ASSERT_EQ(DictFileAdd(0, "extra"_t, ""_t), 0);
          // The files were added directly to the dictionary, so the list has to be filled again
          // before its adding row can be picked.
          ASSERT_EQ(StructShowFiles(CKestrionDlg::Window()), 0);
          // Rows count from 0, so the 30 files take rows 0 to 29 and the adding row is row 30.
          List(0)->setCurrentItem(List(0)->topLevelItem(kDictMaxFiles));  // the adding row
          Key(List(0), Qt::Key_Return);
        }},
       {Where::MainWindow, [] {
          // Marks the structure as unchanged, so that closing asks no question, for which no
          // answer is queued.
          DesignerState().modifiedMask = 0;
          CloseMain();
        }}});
  ASSERT_EQ(dialogs_.asked().size(), 1u) << "no new-file dialog was shown";
  EXPECT_EQ(dialogs_.asked()[0].text, "A structure holds at most 30 data files");
}

TEST_F(EditorTest, TheTitleMarksAChangeAndASaveAsNamesTheNewFileWithoutABox) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  dialogs_.AnswerFile(scratch_.runtime("XYDICC.DAT"));
  std::vector<std::string> titles;
  Run({{Where::MainWindow, [] { DoubleClick(0, 0); }},
       {Where::MainWindow, [] {
          // Row 2 is the third field of the first file.
          List(1)->setCurrentItem(List(1)->topLevelItem(2));
          Key(List(1), Qt::Key_Delete);  // a field goes without a question: undo brings it back
        }},
       {Where::MainWindow, [&] {
          titles.push_back(Title());
          Choose("Fichero", "Salvar como");
        }},
       {Where::MainWindow, [&] {
          // Read in a step of its own, after the save has finished and before the window closes.
          titles.push_back(Title());
          CloseMain();
        }}});
  // The star after the name shows the unsaved deletion. Saving removes it and puts the new name in
  // the caption.
  EXPECT_EQ(titles, (std::vector<std::string>{" File Structure (ABDICC*)", " File Structure (XYDICC)"}));
  ASSERT_EQ(dialogs_.asked().size(), 1u) << "only the save chooser: no box to dismiss";
  EXPECT_NE(scratch_.read("XYDICC.DAT").find("clientes"), std::string::npos);
  // The relation file's name follows the dictionary's: XYDICC.DAT brings XYREL.DAT with it.
  EXPECT_EQ(scratch_.read("XYREL.DAT"), scratch_.read("ABREL.DAT")) << "the REL.DAT went along unchanged";
}

TEST_F(EditorTest, UndoAndRedoWalkEveryChangeBackToTheStructureAsLoaded) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  dialogs_.AnswerMenu(3);             // delete the file "articulos"
  dialogs_.AnswerBox(BoxAnswer::Yes); // it has fields: yes
  Run({{Where::MainWindow, [] {
          // Right after loading there is nothing to undo.
          EXPECT_FALSE(MenuItem("Fichero", "Undo")->isEnabled());
          DoubleClick(0, 0);
        }},
       {Where::MainWindow, [] { DoubleClick(1, 1); }},
       {Where::Dialog, [] {
          // Row 1 is the second field, NOMBRE, and renaming it is the first of the two changes.
          Type(0, "RAZON");
          Enter();
        }},
       {Where::MainWindow, [] { RightClickRow(0, 1); }},
       {Where::MainWindow, [] {
          // One of the four files is gone, which is the second change.
          EXPECT_EQ(DictFileCount(), 3);
          EXPECT_TRUE(MenuItem("Fichero", "Undo")->isEnabled());
          // Undo takes the latest change first, so this brings back the file and leaves the rename
          // in place.
          Key(List(0), Qt::Key_Z, Qt::ControlModifier);
        }},
       {Where::MainWindow, [] {
          // The last entry is the adding row, which is part of the list though it is no file.
          EXPECT_EQ(Column(0, 0), (std::vector<std::string>{"clientes", "articulos", "facturas", "lineasfac", "       +      "}));
          EXPECT_EQ(DictFieldCount(2), 7) << "the file came back with its fields";
          // The star stays because the rename has not been undone yet.
          EXPECT_EQ(Title(), " File Structure (ABDICC*)");
          Choose("Fichero", "Undo");
        }},
       {Where::MainWindow, [] {
          EXPECT_EQ(Bytes(DictFieldName(1, 2)), "NOMBRE");
          EXPECT_EQ(DesignerState().modifiedMask, 0) << "back to the structure as loaded";
          EXPECT_EQ(Title(), " File Structure (ABDICC)");
          EXPECT_FALSE(MenuItem("Fichero", "Undo")->isEnabled());
          EXPECT_TRUE(MenuItem("Fichero", "Redo")->isEnabled());
          // One redo brings back the oldest undone change, the rename, and not the deletion.
          Key(List(0), Qt::Key_Y, Qt::ControlModifier);
        }},
       {Where::MainWindow, [] {
          EXPECT_EQ(Bytes(DictFieldName(1, 2)), "RAZON");
          EXPECT_EQ(DesignerState().modifiedMask, 1);
          // The redone rename counts as unsaved, and clearing the mask avoids the question on
          // closing.
          DesignerState().modifiedMask = 0;
          CloseMain();
        }}});
  // The context menu is recorded first and the question second, hence index 1 below.
  ASSERT_EQ(dialogs_.asked().size(), 2u);
  EXPECT_EQ(dialogs_.asked()[1].text, "Delete the data file articulos with its 7 fields?");
}

// A change made in one file, another file chosen, then undo: the file whose change came back is
// current again, highlighted, and its fields are the ones shown and changed next.
TEST_F(EditorTest, AfterUndoTheHighlightedFileIsTheOneWhoseFieldsAreShownAndChanged) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  dialogs_.AnswerBox(BoxAnswer::Discard);  // 0018 on close
  int highlighted = -1;
  std::vector<std::string> shownFields;
  Run({{Where::MainWindow, [] { DoubleClick(0, 0); }},
       {Where::MainWindow, [] { DoubleClick(1, 1); }},
       {Where::Dialog, [] {
          // This change belongs to file 1, which is no longer current when it is undone.
          Type(0, "RAZON");
          Enter();
        }},
       {Where::MainWindow, [] { QTest::mouseClick(List(0)->viewport(), Qt::LeftButton, {}, RowCentre(0, 2)); }},
       {Where::MainWindow, [] {
          // Makes sure that the third file is current before the undo; otherwise its switch back
          // to the first would not be tested.
          ASSERT_EQ(IntVarGet(sysvar::kCurFil), 3);
          Key(List(0), Qt::Key_Z, Qt::ControlModifier);
        }},
       {Where::MainWindow, [&] {
          // A row number counting from 0, whereas the current file variable counts from 1: row 0
          // is file 1.
          highlighted = ListViewSelected(ListViewOf(0));
          shownFields = Column(1, 0);
          List(1)->setFocus();
          List(1)->setCurrentItem(List(1)->topLevelItem(0));
          // Deletes the first field shown. The file that loses a field tells which one the editor
          // treats as current.
          Key(List(1), Qt::Key_Delete);
        }},
       {Where::MainWindow, [] { CloseMain(); }}});
  EXPECT_EQ(highlighted, 0) << "the file the undone change was made in";
  ASSERT_FALSE(shownFields.empty());
  EXPECT_EQ(shownFields[1], "NOMBRE");
  // CODCLI was the first field of file 1, so its removal moves NOMBRE from place 2 to place 1.
  EXPECT_EQ(Bytes(DictFieldName(1, 1)), "NOMBRE") << "the delete went to the file shown";
  // The file chosen before the undo keeps all its fields.
  EXPECT_EQ(DictFieldCount(3), 8);
}

TEST_F(EditorTest, AFileDeletedSavedAndUndoneGetsItsKeysAndRelationsBackAtTheNextSave) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  // The relation file as delivered, kept to compare with the one written after the undo.
  const std::string relation = scratch_.read("ABREL.DAT");
  dialogs_.AnswerMenu(3);              // delete the file "articulos"
  dialogs_.AnswerBox(BoxAnswer::Yes);  // it has fields: yes
  std::string afterDelete;
  Run({{Where::MainWindow, [] { RightClickRow(0, 1); }},
       {Where::MainWindow, [] { Choose("Fichero", "Save"); }},
       {Where::MainWindow, [&] {
          // Read between the two saves, because the second one writes the file again.
          afterDelete = scratch_.read("ABREL.DAT");
          // The deletion has already been saved, so this also shows that a save does not empty the
          // undo history.
          Key(List(0), Qt::Key_Z, Qt::ControlModifier);
        }},
       {Where::MainWindow, [] {
          EXPECT_EQ(DictFileCount(), 4);
          Choose("Fichero", "Save");
        }},
       {Where::MainWindow, [] { CloseMain(); }}});
  EXPECT_EQ(afterDelete.find("32<00510040001010>"), std::string::npos) << "the deleted file's key line went";
  // Comparing the whole file also checks that the restored lines return to their old places.
  EXPECT_EQ(scratch_.read("ABREL.DAT"), relation) << "and came back with the file";
}

TEST_F(EditorTest, NoToTheDeleteQuestionKeepsTheFile) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  dialogs_.AnswerBox(BoxAnswer::No);
  Run({{Where::MainWindow, [] {
          List(0)->setFocus();
          List(0)->setCurrentItem(List(0)->topLevelItem(0));
          // The key goes to the file list, where deleting a file that has fields asks first. A
          // single field goes without a question.
          Key(List(0), Qt::Key_Delete);
        }},
       {Where::MainWindow, [] {
          EXPECT_EQ(DictFileCount(), 4);
          // A refused deletion must not count as a change, so the window closes without a
          // question.
          EXPECT_EQ(DesignerState().modifiedMask, 0);
          CloseMain();
        }}});
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_EQ(dialogs_.asked()[0].flags, 5) << "a yes/no box";
}

TEST_F(EditorTest, EnterAndTheArrowsInTheFileListShowTheFields) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  Run({{Where::MainWindow, [] {
          List(0)->setFocus();
          List(0)->setCurrentItem(List(0)->topLevelItem(0));
          // Return on row 0 opens file 1. The result is read in the next step, once the list has
          // dealt with the key.
          Key(List(0), Qt::Key_Return);
        }},
       {Where::MainWindow, [] {
          EXPECT_EQ(IntVarGet(sysvar::kCurFil), 1);
          EXPECT_EQ(Column(1, 0).front(), "CODCLI");
          // The arrow alone must show the next file's fields, without Return.
          Key(List(0), Qt::Key_Down);
        }},
       {Where::MainWindow, [] {
          EXPECT_EQ(IntVarGet(sysvar::kCurFil), 2);
          EXPECT_EQ(Column(1, 0).front(), "CODART");
          CloseMain();
        }}});
}

TEST_F(EditorTest, TheListsFollowTheWindowAndKeepTheirPlaceAfterAChange) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  Run({{Where::MainWindow, [] { DoubleClick(0, 0); }},
       {Where::MainWindow, [] {
          EXPECT_FALSE(WindowWidget(WinChildById(CKestrionDlg::Window(), kPictureId))->isVisible())
              << "the picture does not show beside the lists";
          EXPECT_GE(List(0)->height(), ListViewHeightForRows(ListViewOf(0), 10)) << "at least ten rows";
          // The size before growing, so that the window becomes exactly 200 wider and 150 higher.
          const PixelRect before = WinRect(CKestrionDlg::Window());
          WinMove(CKestrionDlg::Window(), before.x, before.y, before.width + 200, before.height + 150);
        }},
       {Where::MainWindow, [] {
          const PixelPoint client = WinClientSize(CKestrionDlg::Window());
          // The field list starts at 200, 30 and takes the rest. A width of client.x - 220 leaves
          // 20 pixels at the right, and a height of client.y - 60 leaves 30 below.
          EXPECT_EQ(WinRect(ListViewOf(1)), (PixelRect{200, 30, client.x - 220, client.y - 60}));
          // The file list was at least ten rows high before, so it must now be at least that plus
          // the 150 pixels gained.
          EXPECT_GE(List(0)->height(), ListViewHeightForRows(ListViewOf(0), 10) + 150) << "the file list grew too";
          List(1)->setFocus();
          List(1)->setCurrentItem(List(1)->topLevelItem(3));
          Key(List(1), Qt::Key_Delete);
        }},
       {Where::MainWindow, [] {
          // Row 3 was deleted, and the field that moved up into it is now selected.
          EXPECT_EQ(ListViewSelected(ListViewOf(1)), 3) << "the selection stays on its row";
          EXPECT_EQ(Column(1, 0)[3], "POBLACION") << "the field after the deleted one";
          DesignerState().modifiedMask = 0;
          CloseMain();
        }}});
}

TEST_F(EditorTest, CommandsAreEnabledOnlyWhenWhatTheyNeedExists) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  Run({{Where::MainWindow, [] {
          // The report command of this menu needs a screen, and opening a dictionary shows none.
          EXPECT_FALSE(MenuItem("Pantalla", "Informe")->isEnabled()) << "no screen is shown";
          EXPECT_FALSE(MenuItem("Fichero", "Undo")->isEnabled());
          EXPECT_FALSE(MenuItem("Fichero", "Redo")->isEnabled());
          CloseMain();
        }}});
}

TEST_F(EditorTest, ReportFilesInTheTemporaryFolderGoWhenTheDesignerCloses) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  dialogs_.AnswerChoice(1);  // text report
  Run({{Where::MainWindow, [] { Choose("Fichero", "Informe"); }}, {Where::MainWindow, [] { CloseMain(); }}});
  const std::vector<std::string> viewed = Viewed("text", 1);
  // Stops here if no report was viewed, since the next line reads the first entry.
  ASSERT_EQ(viewed.size(), 1u);
  // The viewer did receive this path, so the file existed during the run and was removed on
  // closing.
  EXPECT_FALSE(std::filesystem::exists(viewed[0])) << viewed[0];
}

}  // namespace

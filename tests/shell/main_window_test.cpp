// The main window as a user meets it: the demo dictionary opened from the command line, its lists,
// the field dialog, the context menus, saving with a backup copy, the loss question on close.
#include "main_window_fixture.h"

#include "expr/sys_vars.h"
#include "kernel/value_arrays.h"

namespace {

const std::vector<std::string> kDemoFiles = {"clientes", "articulos", "facturas", "lineasfac", "       +      "};

TEST_F(MainWindowTest, TheDemoDictionaryNamedOnTheCommandLineOpensInTheStructureEditor) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  std::string title;
  EXPECT_TRUE(Run({{Where::MainWindow, [&] {
                     title = Main()->windowTitle().toStdString();
                     EXPECT_EQ(Column(0, 0), kDemoFiles);
                     // The starting size, but never fewer than ten rows.
                     EXPECT_EQ(WinRect(ListViewOf(0)),
                               (PixelRect{20, 30, 150, std::max(100, ListViewHeightForRows(ListViewOf(0), 10))}));
                     EXPECT_EQ(List(0)->headerItem()->text(0).toStdString(), "File Name");
                     EXPECT_EQ(List(0)->palette().color(QPalette::Base), QColor(224, 224, 255));
                     EXPECT_EQ(ListViewOf(1), kNoWindow);
                     CloseMain();
                   }}}));
  EXPECT_EQ(title, " File Structure (ABDICC)");
  EXPECT_EQ(Bytes(EnvGet(designer::kGroup, designer::kStructureSlot)), scratch_.runtime("ABDICC"));
  EXPECT_TRUE(dialogs_.asked().empty()) << "no folder choice, no box";
}

TEST_F(MainWindowTest, TheMenuHoldsEveryCommandWithTheScreenReportOffUntilAScreenIsShown) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  Run({{Where::MainWindow, [&] {
          QStringList captions;
          for (QAction* entry : Main()->findChild<QMenuBar*>()->actions()) {
            QMenu* menu = entry->menu();
            QStringList items;
            for (QAction* action : menu->actions()) items << action->text() + (action->isEnabled() ? "" : "(off)");
            captions << menu->title() + ": " + items.join(",");
          }
          EXPECT_EQ(captions.join(" | ").toStdString(),
                    "Fichero: Ver,New,Abrir,Informe,Comprobar aplicaci\u00f3n,Save,Salvar como,Undo(off),Redo(off),Salir | "
                    "Pantalla: Ver,New,Abrir,Informe(off),Save,Salvar como,Importar de html,Vista previa | "
                    "Documentos: Ver,New,Abrir,Save,Salvar como,Imprimir | "
                    "Procedimientos: Ver,New,Abrir,Save,Salvar como | "
                    "Selecci\u00f3n de App.: Ver,New,Abrir,Ejecutar | Ayuda: Ayuda,'Acerca de'");
          CloseMain();
        }}});
}

TEST_F(MainWindowTest, DoubleClickOnAFileShowsItsFields) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  Run({{Where::MainWindow, [] { DoubleClick(0, 1); }},
       {Where::MainWindow, [&] {
          EXPECT_EQ(IntVarGet(sysvar::kCurFil), 2);
          EXPECT_EQ(Column(1, 0), (std::vector<std::string>{"CODART", "DESCRIP", "FAMILIA", "PRECIO", "IVA", "STOCK",
                                                            "FALTA", "       +      "}));
          EXPECT_EQ(Column(1, 1), (std::vector<std::string>{"10", "40", "4", "10", "5", "8", "8", ""}));
          EXPECT_EQ(Column(1, 2), (std::vector<std::string>{"A", "A", "A", "2", "2", "N", "D", ""}));
          const PixelPoint client = WinClientSize(CKestrionDlg::Window());
          EXPECT_EQ(WinRect(ListViewOf(1)), (PixelRect{200, 30, client.x - 220, client.y - 60}));
          EXPECT_EQ(List(1)->columnCount(), 3);
          CloseMain();
        }}});
}

// A click moves the selection before it is made (the press sets the current row, then selects it),
// an arrow key after: either way the fields shown are those of the file selected.
TEST_F(MainWindowTest, AClickOrAnArrowKeyOnTheFileListShowsThatFilesFields) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  Run({{Where::MainWindow, [] { QTest::mouseClick(List(0)->viewport(), Qt::LeftButton, {}, RowCentre(0, 2)); }},
       {Where::MainWindow, [] {
          EXPECT_EQ(IntVarGet(sysvar::kCurFil), 3);
          EXPECT_EQ(Column(1, 0), (std::vector<std::string>{"NUMFAC", "FECHA", "CODCLI", "FPAGO", "BASE", "CUOTAIVA",
                                                            "TOTAL", "COBRADA", "       +      "}));
          QTest::keyClick(List(0), Qt::Key_Up);
        }},
       {Where::MainWindow, [] {
          EXPECT_EQ(IntVarGet(sysvar::kCurFil), 2);
          EXPECT_EQ(Column(1, 0).front(), "CODART");
          CloseMain();
        }}});
}

// The field dialog keeps an invalid type, with the type selected, and upper-cases a valid one.
TEST_F(MainWindowTest, TheFieldDialogChecksTheTypeAndUpperCasesIt) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  Run({{Where::MainWindow, [] { DoubleClick(0, 0); }},
       {Where::MainWindow, [] { DoubleClick(1, 1); }},
       {Where::Dialog, [] {
          EXPECT_EQ(UiScript::OpenDialog()->windowTitle().toStdString(), "Propiedades de Campo");
          EXPECT_EQ(DialogEdit(0)->text().toStdString(), "NOMBRE");
          EXPECT_EQ(DialogEdit(1)->text().toStdString(), "40");
          EXPECT_EQ(DialogEdit(2)->text().toStdString(), "A");
          Type(0, "RAZON");
          Type(1, "x5z0");  // the length edit takes digits only
          Type(2, "e");
          Enter();
        }},
       {Where::Dialog, [] {
          EXPECT_EQ(DialogEdit(1)->text().toStdString(), "50");
          EXPECT_EQ(DialogEdit(2)->text().toStdString(), "E");
          EXPECT_EQ(DialogEdit(2)->selectedText().toStdString(), "E");
          Type(2, "t");
          Enter();
        }},
       {Where::MainWindow, [] {
          EXPECT_EQ(Column(1, 0)[1], "RAZON");
          EXPECT_EQ(Column(1, 1)[1], "50");
          EXPECT_EQ(Column(1, 2)[1], "T");
          EXPECT_EQ(DesignerState().modifiedMask, 1);
          DesignerState().modifiedMask = 0;
          CloseMain();
        }}});
  EXPECT_EQ(DictFieldType(1, 2), 'T');
  EXPECT_EQ(DictFieldLength(1, 2), 50);
  EXPECT_EQ(DictFieldOffset(1, 3), 56);
}

// The field dialog follows its window: made larger, the last edit of each row widens with it
// and the edit before it on its row keeps its width.
TEST_F(MainWindowTest, TheFieldDialogsEditsFollowItsWindow) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  Run({{Where::MainWindow, [] { DoubleClick(0, 0); }},
       {Where::MainWindow, [] { DoubleClick(1, 1); }},
       {Where::Dialog, [] {
          const int name = DialogEdit(0)->width(), length = DialogEdit(1)->width(), type = DialogEdit(2)->width();
          QWidget* dialog = UiScript::OpenDialog();
          dialog->resize(dialog->size() + QSize(120, 40));
          EXPECT_TRUE(QTest::qWaitFor([&] { return DialogEdit(0)->width() == name + 120; }, 2000)) << DialogEdit(0)->width();
          EXPECT_EQ(DialogEdit(1)->width(), length);
          EXPECT_EQ(DialogEdit(2)->width(), type + 120);
          QTest::keyClick(DialogEdit(0), Qt::Key_Escape);
        }},
       {Where::MainWindow, [] { CloseMain(); }}});
}

TEST_F(MainWindowTest, AnEmptyNameOrLengthKeepsTheFieldDialogOpenAndEscCancels) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  Run({{Where::MainWindow, [] { DoubleClick(0, 0); }},
       {Where::MainWindow, [] { DoubleClick(1, 10); }},  // the adding row: an empty dialog
       {Where::Dialog, [] {
          EXPECT_EQ(DialogEdit(0)->text().toStdString(), "");
          Type(1, "0");
          Type(2, "A");
          Enter();
        }},
       {Where::Dialog, [] {
          EXPECT_TRUE(DialogEdit(0)->hasFocus() || QApplication::focusWidget() == nullptr);
          Type(0, "NOTAS");
          Enter();
        }},
       {Where::Dialog, [] {
          EXPECT_EQ(DialogEdit(1)->selectedText().toStdString(), "0");
          QTest::keyClick(DialogEdit(1), Qt::Key_Escape);
        }},
       {Where::MainWindow, [] {
          EXPECT_EQ(ListViewRowCount(ListViewOf(1)), 11);
          EXPECT_EQ(DesignerState().modifiedMask, 0);
          CloseMain();
        }}});
}

TEST_F(MainWindowTest, ContextMenusInsertAndDeleteButNotOnTheAddingRow) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  dialogs_.AnswerMenu(2);  // file list, row 2: Insert
  dialogs_.AnswerMenu(3);  // field list, row 1: Delete
  Run({{Where::MainWindow, [] { RightClickRow(0, 4); }},  // the adding row: no menu
       {Where::MainWindow, [] { RightClickRow(0, 1); }},
       {Where::Dialog, [] {
          EXPECT_EQ(UiScript::OpenDialog()->windowTitle().toStdString(), "Nuevo Fichero");
          Type(0, "PROVEEDORES");
          Enter();
        }},
       {Where::MainWindow, [] {
          EXPECT_EQ(Column(0, 0), (std::vector<std::string>{"clientes", "proveedores", "articulos", "facturas",
                                                            "lineasfac", "       +      "}));
          DoubleClick(0, 0);
        }},
       {Where::MainWindow, [] { RightClickRow(1, 0); }},
       {Where::MainWindow, [] {
          EXPECT_EQ(Column(1, 0).front(), "NOMBRE");
          EXPECT_EQ(ListViewRowCount(ListViewOf(1)), 10);
          RightClickRow(1, 9);  // the adding row of the fields: no menu
        }},
       {Where::MainWindow, [] {
          DesignerState().modifiedMask = 0;
          CloseMain();
        }}});
  ASSERT_EQ(dialogs_.asked().size(), 2u);
  EXPECT_EQ(dialogs_.asked()[0].items, (std::vector<std::string>{"View", "Insert", "Delete", "Modify"}));
  EXPECT_EQ(dialogs_.asked()[1].items, (std::vector<std::string>{"View", "Insert", "Delete"}));
  EXPECT_EQ(DictFileCount(), 5);
  EXPECT_EQ(DictFieldCount(1), 9);
}

// Saving copies the old file to the backup folder, writes the new one and clears the modified bit;
// a second save without changes asks message 1013, and "no" writes nothing.
TEST_F(MainWindowTest, SaveWritesTheDictionaryAfterABackupCopy) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  const std::string original = scratch_.read("ABDICC.DAT");
  const std::string relation = scratch_.read("ABREL.DAT");
  dialogs_.AnswerMenu(3);                  // delete the first file
  dialogs_.AnswerBox(BoxAnswer::Yes);      // it has fields: delete it all the same
  dialogs_.AnswerBox(BoxAnswer::No);       // 1013: save anyway? no
  Run({{Where::MainWindow, [] { RightClickRow(0, 0); }},
       {Where::MainWindow, [] { Choose("Fichero", "Save"); }},
       {Where::MainWindow, [] {
          EXPECT_EQ(DesignerState().modifiedMask, 0);
          Choose("Fichero", "Save");
        }},
       {Where::MainWindow, [] { CloseMain(); }}});
  const std::string saved = scratch_.read("ABDICC.DAT");
  EXPECT_EQ(saved.substr(0, 40), "01* *03articulos\r\n0100<     10>ACODART\r\n");
  EXPECT_EQ(saved.find("clientes"), std::string::npos);
  std::vector<std::string> backups;
  for (const auto& entry : std::filesystem::directory_iterator(scratch_.native("Backups")))
    backups.push_back(entry.path().filename().string());
  std::sort(backups.begin(), backups.end());
  ASSERT_EQ(backups.size(), 2u) << "the dictionary and its REL.DAT, once: the second save wrote nothing";
  EXPECT_EQ(backups[0].substr(0, 7), "ABDICC.");
  EXPECT_EQ(backups[0].substr(backups[0].size() - 4), ".DAT");
  EXPECT_EQ(Slurp(scratch_.native("Backups/" + backups[0])), original);
  EXPECT_EQ(backups[1].substr(0, 6), "ABREL.");
  EXPECT_EQ(Slurp(scratch_.native("Backups/" + backups[1])), relation);
  EXPECT_EQ(scratch_.read("ABREL.DAT"), "31<00510040001010>\r\n32<00170060009008>\r\n"
                                        "63:NUMFAC{3}=NUMFAC{2}\r\n63:CODART{3}=CODART{1}\r\n")
      << "the first file's key line and the relation naming it went with it, the others moved down "
         "with the files they name";
  ASSERT_EQ(dialogs_.asked().size(), 3u);
  EXPECT_EQ(dialogs_.asked()[2].text, "No data modified. Do you want to save anyway?");
}

// A structure that cannot be written (a length above 999 has no written form) keeps the old file
// and stays modified.
// A save that cannot back up the old file writes nothing: the limits of the dictionary file are
// refused at entry, so a failing backup folder (a file stands in its place) is what makes it fail.
TEST_F(MainWindowTest, AFailedSaveKeepsTheOldFileAndTheModifiedMark) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  const std::string original = scratch_.read("ABDICC.DAT");
  scratch_.write("Backups", "not a folder");
  dialogs_.AnswerBox(BoxAnswer::Ok);   // the failure box
  dialogs_.AnswerBox(BoxAnswer::Discard);  // 0018 on close
  Run({{Where::MainWindow, [] { DoubleClick(0, 0); }},
       {Where::MainWindow, [] { DoubleClick(1, 0); }},
       {Where::Dialog, [] {
          Type(1, "100");
          Enter();
        }},
       {Where::MainWindow, [] { Choose("Fichero", "Save"); }},
       {Where::MainWindow, [] {
          EXPECT_EQ(DesignerState().modifiedMask, 1);
          CloseMain();
        }}});
  EXPECT_EQ(scratch_.read("ABDICC.DAT"), original);
  ASSERT_EQ(dialogs_.asked().size(), 2u);
  EXPECT_EQ(dialogs_.asked()[0].flags, 1) << "the exclamation box with the code's text";
  EXPECT_EQ(dialogs_.asked()[1].text, "Posible perdida de datos. Por favor confirmar");
}

TEST_F(MainWindowTest, ClosingWithUnsavedChangesAsksAndNoKeepsTheWindow) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  dialogs_.AnswerMenu(3);
  dialogs_.AnswerBox(BoxAnswer::Yes);  // the file has fields: delete it all the same
  dialogs_.AnswerBox(BoxAnswer::Cancel);
  dialogs_.AnswerBox(BoxAnswer::Discard);
  bool keptOpen = false;
  Run({{Where::MainWindow, [] { RightClickRow(0, 0); }},
       {Where::MainWindow, [] { CloseMain(); }},
       {Where::MainWindow, [&] {
          keptOpen = Main() && Main()->isVisible();
          CloseMain();
        }}});
  EXPECT_TRUE(keptOpen);
  ASSERT_EQ(dialogs_.asked().size(), 4u);
  EXPECT_EQ(dialogs_.asked()[2].text, "Posible perdida de datos. Por favor confirmar");
  EXPECT_EQ(dialogs_.asked()[3].text, "Posible perdida de datos. Por favor confirmar");
  EXPECT_EQ(DesignerState().modifiedMask, 0);
}

// "Salir" and Ctrl+Q leave as closing the window does: unsaved changes are asked about first.
TEST_F(MainWindowTest, SalirAndCtrlQLeaveAskingAboutUnsavedChangesFirst) {
  CommandLine(scratch_.native("ABDICC.DAT"));
  dialogs_.AnswerMenu(3);
  dialogs_.AnswerBox(BoxAnswer::Yes);  // the file has fields: delete it all the same
  dialogs_.AnswerBox(BoxAnswer::Cancel);   // "Salir": stay
  dialogs_.AnswerBox(BoxAnswer::Discard);  // Ctrl+Q: leave
  bool keptOpen = false;
  Run({{Where::MainWindow, [] { RightClickRow(0, 0); }},
       {Where::MainWindow, [] { Choose("Fichero", "Salir"); }},
       {Where::MainWindow, [&] {
          keptOpen = Main() && Main()->isVisible();
          // Should the key not close the window, the test fails instead of waiting for ever.
          QTimer::singleShot(3000, Main(), [] {
            ADD_FAILURE() << "Ctrl+Q left the window open";
            CloseMain();
          });
          QTest::keyClick(List(0), Qt::Key_Q, Qt::ControlModifier);
        }}});
  EXPECT_TRUE(keptOpen);
  ASSERT_EQ(dialogs_.asked().size(), 4u);
  EXPECT_EQ(dialogs_.asked()[2].text, "Posible perdida de datos. Por favor confirmar");
  EXPECT_EQ(dialogs_.asked()[3].text, "Posible perdida de datos. Por favor confirmar");
}

}  // namespace

// The screen designer as a user meets it: the demo's screen set opened from "Pantalla", screens
// stepped round with buttons 1502/1503, a typed "|" becoming a field that survives stepping away,
// the save writing the set's PAN file, and the working copy gone once the window closes.
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "definitions/keyed_file.h"
#include "definitions/screen_params.h"
#include "designers/designer_window.h"
#include "designers/screen_designer.h"
#include "kernel/language.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/value_arrays.h"
#include "main_window_fixture.h"
#include "os/native_path.h"
#include "platform/runtime_windows.h"
#include "shell/screen_field_dialog.h"

namespace {

class ScreenDesignerUiTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    CommandLine(scratch_.native("ABDICC.DAT"));
  }
  static QPlainTextEdit* EditArea() {
    return qobject_cast<QPlainTextEdit*>(WindowWidget(WinChildById(CKestrionDlg::Window(), kEditAreaId)));
  }
  static std::string EditText() { return WinTextGet(WinChildById(CKestrionDlg::Window(), kEditAreaId)); }
  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(EditArea(), key, modifiers);
  }
  static void Button(uint16_t id) {
    QWidget* button = WindowWidget(WinChildById(CKestrionDlg::Window(), id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  static std::string Title() { return Main()->windowTitle().toStdString(); }
  // A "|" typed at the end of the layout's second row: a new first field (row 2, column 19).
  static void TypeMarkAtRowTwosEnd() {
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_Down);
    Key(Qt::Key_End);
    QTest::keyClicks(EditArea(), "|");
  }
  // The open dialog's control with the identifier.
  static WindowHandle DialogControl(uint16_t id) {
    QWidget* dialog = UiScript::OpenDialog();
    return dialog ? WinChildById(WindowTableHandleOf(dialog), id) : kNoWindow;
  }
  static void DialogButton(uint16_t id) {
    QWidget* button = WindowWidget(DialogControl(id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  static std::string DialogText(uint16_t id) { return WinTextGet(DialogControl(id)); }
  static void DialogType(uint16_t id, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(WindowWidget(DialogControl(id)));
    ASSERT_NE(edit, nullptr) << id;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  // Types into a form's field as a user does: the form active, the field focused, then Tab, which
  // stores the typed text in the field.
  static void FormActive(WindowHandle form) {
    QWidget* window = WindowWidget(form);
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }
  static void FormType(WindowHandle form, uint16_t id, const QString& text) {
    ASSERT_NO_FATAL_FAILURE(FormActive(form));
    auto* edit = qobject_cast<QLineEdit*>(WindowWidget(WinChildById(form, id)));
    ASSERT_NE(edit, nullptr) << id;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
  }
  // The screen-field dialog's texts: number, row, column, type, size, file, field.
  static std::vector<std::string> FieldDialogTexts() {
    std::vector<std::string> texts;
    for (uint16_t id : {CScrFields::kNumberId, CScrFields::kRowId, CScrFields::kColumnId, CScrFields::kTypeId,
                        CScrFields::kSizeId, CScrFields::kFileId, CScrFields::kFieldId})
      texts.push_back(DialogText(id));
    return texts;
  }
  static std::string ReadDemo(const std::string& name) {
    std::ifstream in(std::string(KESTRION_SOURCE_DIR) + "/examples/demo/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A second screen set, ABCONTAC, copied from ABPANT; its PAN file's content.
  std::string SecondSet() const {
    for (const char* extension : {".PAN", ".PPN"})
      std::filesystem::copy_file(scratch_.native(std::string("ABPANT") + extension),
                                 scratch_.native(std::string("ABCONTAC") + extension));
    return scratch_.read("ABCONTAC.PAN");
  }
  size_t WorkingFiles() const {
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scratch_.native("tmp")))
      if (entry.path().filename().string().find("ABPANT") != std::string::npos) ++count;
    return count;
  }
};

TEST_F(ScreenDesignerUiTest, ScreensAreSteppedRoundEditedKeptAndSaved) {
  const std::string original = scratch_.read("ABPANT.PAN");
  const std::string originalParams = scratch_.read("ABPANT.PPN");
  dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
  std::vector<std::string> titles;
  std::string first;
  size_t workingWhileOpen = 0;
  Run({{Where::MainWindow, [] { Choose("Pantalla", "Abrir"); }},
       {Where::MainWindow, [&] {
          titles.push_back(Title());
          first = EditText();
          EXPECT_EQ(DesignerState().modifiedMask, 0);
          workingWhileOpen = WorkingFiles();
          Button(1502);  // from screen 1 round to the last
          titles.push_back(Title());
          EXPECT_NE(EditText().find("Factura de Venta"), std::string::npos);
          Button(1503);  // and on round to the first
          titles.push_back(Title());
          EXPECT_EQ(EditText(), first);
          Key(Qt::Key_Home, Qt::ControlModifier);
          Key(Qt::Key_Down);
          Key(Qt::Key_End);
          QTest::keyClicks(EditArea(), "|");  // the screen-field dialog shows the new field meanwhile
          EXPECT_EQ(DesignerState().modifiedMask, 1 << (designer::kScreen - 1));
          Button(1503);
          titles.push_back(Title());
          Button(1502);  // the edit of screen 1 was kept in the working copy
          EXPECT_EQ(EditText().substr(0, 21), "\r\n  Ficha de Cliente|");
          Choose("Pantalla", "Save");
        }},
       {Where::Dialog, [] { DialogButton(1); }},
       {Where::MainWindow, [] {
          EXPECT_EQ(DesignerState().modifiedMask, 0);
          CloseMain();
        }}});
  EXPECT_EQ(titles, (std::vector<std::string>{" Screen Design (ABPANT #1)", " Screen Design (ABPANT #3)",
                                              " Screen Design (ABPANT #1)", " Screen Design (ABPANT* #2)"}));
  EXPECT_EQ(first.substr(0, 24), "\r\n  Ficha de Cliente\r\n\r\n");
  EXPECT_EQ(workingWhileOpen, 2u);
  std::string expected = original;
  const std::string heading = "\" 10 2 3Ficha de Cliente\"\r\n";
  expected.insert(expected.find(heading) + heading.size(), "\" 11 219 0 0 1A\"\r\n");  // a new field: unbound
  EXPECT_EQ(scratch_.read("ABPANT.PAN"), expected);
  // The field typed before every other one takes an empty first item in each per-field list.
  std::string expectedParams = originalParams;
  for (const char* list : {" 1 FD$=", " 1 FILEDEF$=", " 1 TYPES$=", " 1 ALARM$=", " 1 CLEAR$="})
    expectedParams.insert(expectedParams.find(list) + std::string(list).size(), ",");
  EXPECT_EQ(scratch_.read("ABPANT.PPN"), expectedParams);
  EXPECT_EQ(WorkingFiles(), 0u);
}

TEST_F(ScreenDesignerUiTest, UnsavedScreenEditsAreGuardedByTheLossQuestion) {
  const std::string original = scratch_.read("ABPANT.PAN");
  dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
  dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
  dialogs_.AnswerBox(BoxAnswer::Cancel);   // 0018 on opening again: the edit stays
  dialogs_.AnswerBox(BoxAnswer::Discard);  // 0018 on close
  std::string edited;
  Run({{Where::MainWindow, [] { Choose("Pantalla", "Abrir"); }},
       {Where::MainWindow, [&] {
          Key(Qt::Key_Home, Qt::ControlModifier);
          QTest::keyClicks(EditArea(), "xyz");
          edited = EditText();
          Choose("Pantalla", "Abrir");
        }},
       {Where::MainWindow, [&] {
          EXPECT_EQ(EditText(), edited);
          CloseMain();
        }}});
  EXPECT_EQ(edited.substr(0, 3), "xyz");
  EXPECT_EQ(scratch_.read("ABPANT.PAN"), original);
  ASSERT_EQ(dialogs_.asked().size(), 4u);
  EXPECT_EQ(WorkingFiles(), 0u);
}

// "Cancelar" to the loss question when another set is opened leaves the set's name, its shown screen
// and the title; the next save writes the set that stayed open, not the other one.
TEST_F(ScreenDesignerUiTest, DecliningTheLossQuestionKeepsTheOpenSet) {
  const std::string other = SecondSet();
  dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
  dialogs_.AnswerFile(scratch_.runtime("ABCONTAC.PAN"));
  dialogs_.AnswerBox(BoxAnswer::Cancel);  // 0018: keep the edit
  std::string edited, shown, title;
  Run({{Where::MainWindow, [] { Choose("Pantalla", "Abrir"); }},
       {Where::MainWindow, [&] {
          Key(Qt::Key_Home, Qt::ControlModifier);
          QTest::keyClicks(EditArea(), "xyz");
          edited = EditText();
          Choose("Pantalla", "Abrir");
        }},
       {Where::MainWindow, [&] {
          shown = EditText();
          title = Title();
          Choose("Pantalla", "Save");
        }},
       {Where::MainWindow, [] { CloseMain(); }}});
  EXPECT_EQ(shown, edited);
  EXPECT_EQ(title, " Screen Design (ABPANT* #1)");
  EXPECT_EQ(scratch_.read("ABCONTAC.PAN"), other);
  EXPECT_NE(scratch_.read("ABPANT.PAN").find("xyz"), std::string::npos);
}

// The loss question offers to save: "Guardar" saves the open set and goes on to the other one,
// "Cancelar" stays, "Descartar" goes on without saving; Esc in the edit area leaves as the window's
// close does, through the same question.
TEST_F(ScreenDesignerUiTest, TheLossQuestionSavesDiscardsOrStaysAndEscAsksItToo) {
  const std::string other = SecondSet();
  dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
  dialogs_.AnswerFile(scratch_.runtime("ABCONTAC.PAN"));
  dialogs_.AnswerBox(BoxAnswer::Save);     // 0018 on opening the other set: save ABPANT first
  dialogs_.AnswerBox(BoxAnswer::Cancel);   // 0018 on Esc: stay
  dialogs_.AnswerBox(BoxAnswer::Discard);  // 0018 on Esc: leave without saving
  std::string title;
  bool stayed = false, closed = false;
  Run({{Where::MainWindow, [] { Choose("Pantalla", "Abrir"); }},
       {Where::MainWindow, [&] {
          Key(Qt::Key_Home, Qt::ControlModifier);
          QTest::keyClicks(EditArea(), "xyz");
          Choose("Pantalla", "Abrir");
        }},
       {Where::MainWindow, [&] {
          title = Title();
          QTest::keyClicks(EditArea(), "abc");
          Key(Qt::Key_Escape);
        }},
       {Where::MainWindow, [&] {
          stayed = CKestrionDlg::Window() != kNoWindow;
          QTimer::singleShot(3000, Main(), [] {
            ADD_FAILURE() << "Esc left the window open";
            CloseMain();
          });
          Key(Qt::Key_Escape);
          closed = CKestrionDlg::Window() == kNoWindow;
        }}});
  EXPECT_NE(scratch_.read("ABPANT.PAN").find("xyz"), std::string::npos) << "saved before the other set opened";
  EXPECT_EQ(title, " Screen Design (ABCONTAC #1)");
  EXPECT_EQ(scratch_.read("ABCONTAC.PAN"), other) << "discarded";
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(closed);
  ASSERT_EQ(dialogs_.asked().size(), 5u);
  for (size_t box : {2u, 3u, 4u}) EXPECT_EQ(dialogs_.asked()[box].flags, 7) << box;
}

// A deleted field comes back with Ctrl+Z as it was (binding and per-field parameters), Ctrl+Y
// deletes it again, and undo stops at the screen as opened.
TEST_F(ScreenDesignerUiTest, UndoBringsADeletedFieldBackAsItWasAndRedoDeletesItAgain) {
  dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
  dialogs_.AnswerBox(BoxAnswer::Discard);  // 0018 on close
  std::string opened, workingParams, paramsAfterUndo;
  ScreenFieldTable fields, afterUndo;
  size_t afterDelete = 0, afterRedo = 0;
  std::string afterAllUndone;
  const auto params = [] {
    PoolScope scope;
    return Slurp(NativePath(ScreenWorkingName().view()) + ".PPN");
  };
  Run({{Where::MainWindow, [] { Choose("Pantalla", "Abrir"); }},
       {Where::MainWindow, [&] {
          opened = EditText();
          fields = ScreenFields();
          workingParams = params();
          ScreenCaretToField(CKestrionDlg::Window(), 2);
          Key(Qt::Key_Delete);
        }},
       {Where::MainWindow, [&] {
          afterDelete = ScreenFields().size();
          Key(Qt::Key_Z, Qt::ControlModifier);
        }},
       {Where::MainWindow, [&] {
          afterUndo = ScreenFields();
          paramsAfterUndo = params();
          Key(Qt::Key_Y, Qt::ControlModifier);
        }},
       {Where::MainWindow, [&] {
          afterRedo = ScreenFields().size();
          for (int step = 0; step < 4; ++step) Key(Qt::Key_Z, Qt::ControlModifier);
        }},
       {Where::MainWindow, [&] {
          afterAllUndone = EditText();
          CloseMain();
        }}});
  EXPECT_EQ(afterDelete, fields.size() - 1);
  ASSERT_EQ(afterUndo.size(), fields.size());
  for (size_t n = 0; n < fields.size(); ++n) {
    EXPECT_EQ(afterUndo[n].file, fields[n].file) << n;
    EXPECT_EQ(afterUndo[n].fieldNo, fields[n].fieldNo) << n;
    EXPECT_EQ(afterUndo[n].width, fields[n].width) << n;
    EXPECT_EQ(afterUndo[n].type, fields[n].type) << n;
  }
  EXPECT_EQ(paramsAfterUndo, workingParams) << "the per-field lists came back with the field";
  EXPECT_EQ(afterRedo, fields.size() - 1);
  EXPECT_EQ(afterAllUndone, opened);
}

// The copies one save makes of the set's two files share one name.
TEST_F(ScreenDesignerUiTest, TheBackupCopiesOfOneSaveShareOneName) {
  dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
  Run({{Where::MainWindow, [] { Choose("Pantalla", "Abrir"); }},
       {Where::MainWindow, [] {
          QTest::keyClicks(EditArea(), "x");
          Choose("Pantalla", "Save");
        }},
       {Where::MainWindow, [] { CloseMain(); }}});
  std::vector<std::string> backups;
  for (const auto& entry : std::filesystem::directory_iterator(scratch_.native("Backups")))
    backups.push_back(entry.path().filename().string());
  std::sort(backups.begin(), backups.end());
  ASSERT_EQ(backups.size(), 2u);
  EXPECT_EQ(backups[0].substr(0, backups[0].size() - 3) + "PPN", backups[1]);
  EXPECT_EQ(backups[0].substr(backups[0].size() - 4), ".PAN");
}

using Texts = std::vector<std::string>;

TEST_F(ScreenDesignerUiTest, ATypedMarkOpensTheScreenFieldDialogOnTheNewField) {
  dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
  dialogs_.AnswerBox(BoxAnswer::Discard);  // 0018 on close
  std::string caption;
  Texts shown;
  Run({{Where::MainWindow, [] { Choose("Pantalla", "Abrir"); }},
       {Where::MainWindow, [] { TypeMarkAtRowTwosEnd(); }},
       {Where::Dialog, [&] {
          caption = UiScript::OpenDialog()->windowTitle().toStdString();
          shown = FieldDialogTexts();
          DialogType(CScrFields::kTypeId, "n");
          DialogType(CScrFields::kSizeId, "9");
          DialogButton(CScrFields::kDoneId);
        }},
       {Where::MainWindow, [] {
          ASSERT_EQ(ScreenFields().size(), 11u);
          EXPECT_EQ(ScreenFields()[0].type, 'N');
          EXPECT_EQ(ScreenFields()[0].width, 9);
          EXPECT_EQ(ScreenFields()[1].type, 'A');  // the field it displaced is left alone
          EXPECT_EQ(IntVarGet(sysvar::kCurEdFld), 1);
          CloseMain();
        }}});
  EXPECT_EQ(caption, "Propiedades de Campo de Pantalla");
  // The new field 1 at row 2, column 19 starts empty: bound to no data file, not a copy of the
  // field it displaced.
  EXPECT_EQ(shown, (Texts{"1", "2", "19", "A", "1", "0", "0"}));
}

// The dialog's texts come from the message catalog, so a language module translates them; "Tipo"
// takes one letter; a refused type says why; Esc cancels wherever the focus is, and the new field
// keeps no binding of its neighbour.
TEST_F(ScreenDesignerUiTest, TheScreenFieldDialogSpeaksTheCatalogRefusesWithAReasonAndEscCancels) {
  for (const char* line : {"0140 Screen Field Properties", "0141 Type,Size,File,Field,Field#:,At:", "0142 <,>,Params,Done"})
    ASSERT_EQ(EnvPush(env::kLineQueue, StrFromC(line)), 0);
  MsgModuleIndex(3);
  dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
  dialogs_.AnswerBox(BoxAnswer::Ok);       // the refused type
  dialogs_.AnswerBox(BoxAnswer::Discard);  // 0018 on close
  std::string caption, oneLetter, refusedType, done;
  std::vector<std::string> labels;
  bool openAfterRefusal = false, closedByEsc = false;
  Run({{Where::MainWindow, [] { Choose("Pantalla", "Abrir"); }},
       {Where::MainWindow, [] { TypeMarkAtRowTwosEnd(); }},
       {Where::Dialog, [&] {
          caption = UiScript::OpenDialog()->windowTitle().toStdString();
          for (WindowHandle child : WinChildren(WindowTableHandleOf(UiScript::OpenDialog())))
            if (WinControlId(child) == 0 && !WinTextGet(child).empty()) labels.push_back(WinTextGet(child));
          done = DialogText(CScrFields::kDoneId);
          DialogType(CScrFields::kTypeId, "nx");
          oneLetter = DialogText(CScrFields::kTypeId);
          DialogType(CScrFields::kTypeId, "e");
          DialogButton(CScrFields::kDoneId);
          refusedType = DialogText(CScrFields::kTypeId);
          openAfterRefusal = UiScript::OpenDialog() != nullptr;
          QWidget* next = WindowWidget(DialogControl(CScrFields::kNextId));
          next->setFocus();
          QTest::keyClick(next, Qt::Key_Escape);
          closedByEsc = UiScript::OpenDialog() == nullptr;
        }},
       {Where::MainWindow, [] {
          ASSERT_EQ(ScreenFields().size(), 11u);
          EXPECT_EQ(ScreenFields()[0].file, 0) << "no binding taken from the neighbour";
          EXPECT_EQ(ScreenFields()[0].fieldNo, 0);
          EXPECT_EQ(ScreenFields()[0].type, 'A');
          EXPECT_EQ(ScreenFields()[1].file, 1);
          CloseMain();
        }}});
  EXPECT_EQ(caption, "Screen Field Properties");
  EXPECT_EQ(labels, (std::vector<std::string>{"Type", "Size", "File", "Field", "Field#:", "At:"}));
  EXPECT_EQ(done, "Done");
  EXPECT_EQ(oneLetter, "n");
  EXPECT_EQ(refusedType, "E");
  EXPECT_TRUE(openAfterRefusal);
  EXPECT_TRUE(closedByEsc);
  ASSERT_GE(dialogs_.asked().size(), 2u);
  EXPECT_EQ(dialogs_.asked()[1].text, "A field's type is one of the letters 123456789ABCDFLNTV");
}

TEST_F(ScreenDesignerUiTest, FieldButtonOpensTheDialogAndArrowsKeepTheFieldsAtEitherEnd) {
  dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
  dialogs_.AnswerBox(BoxAnswer::Ok);       // the refused type's box
  dialogs_.AnswerBox(BoxAnswer::Discard);  // 0018 on close
  Texts atLast, afterNext, afterPrevious;
  std::string refusedType;
  Run({{Where::MainWindow, [] { Choose("Pantalla", "Abrir"); }},
       {Where::MainWindow, [] {
          Key(Qt::Key_End, Qt::ControlModifier);
          Button(1500);
        }},
       {Where::Dialog, [&] {
          atLast = FieldDialogTexts();
          DialogType(CScrFields::kSizeId, "4");
          DialogButton(CScrFields::kNextId);  // past the last field: it stays, kept
          afterNext = FieldDialogTexts();
          DialogType(CScrFields::kTypeId, "e");
          DialogButton(CScrFields::kPreviousId);  // "E" is no field type: the field stays
          refusedType = DialogText(CScrFields::kTypeId);
          DialogType(CScrFields::kTypeId, "L");
          DialogButton(CScrFields::kPreviousId);
          afterPrevious = FieldDialogTexts();
          QTest::keyClick(WindowWidget(DialogControl(CScrFields::kTypeId)), Qt::Key_Escape);
        }},
       {Where::MainWindow, [] {
          EXPECT_EQ(ScreenFields()[9].width, 4);
          EXPECT_EQ(ScreenFields()[9].type, 'L');
          EXPECT_EQ(IntVarGet(sysvar::kCurEdFld), 9);
          CloseMain();
        }}});
  ASSERT_EQ(atLast.size(), 7u);
  EXPECT_EQ(atLast[0], "10");
  Texts kept = atLast;
  kept[4] = "4";
  EXPECT_EQ(afterNext, kept);
  EXPECT_EQ(refusedType, "E");
  EXPECT_EQ(afterPrevious[0], "9");
}

TEST_F(ScreenDesignerUiTest, ScreenTypeButtonEditsTheTypesParametersInAForm) {
  dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
  dialogs_.AnswerChoice(1);            // Basic Screen (MAIN)
  dialogs_.AnswerBox(BoxAnswer::Discard);  // 0018 on close
  std::vector<std::string> captions;
  std::vector<PixelRect> places;
  std::string formTitle, startedWith;
  std::string params;
  Run({{Where::MainWindow, [&] {
          Choose("Pantalla", "Abrir");
        }},
       {Where::MainWindow, [&] {
          for (uint16_t id = 1500; id <= 1503; ++id) {
            captions.push_back(WinTextGet(WinChildById(CKestrionDlg::Window(), id)));
            places.push_back(WinRect(WinChildById(CKestrionDlg::Window(), id)));
          }
          Button(1501);
        }},
       {Where::Dialog, [&] {
          formTitle = UiScript::OpenDialog()->windowTitle().toStdString();
          startedWith = DialogText(2000);
          ASSERT_NO_FATAL_FAILURE(FormType(WindowTableHandleOf(UiScript::OpenDialog()), 2000, "80,24"));
          DialogButton(3100);
        }},
       {Where::MainWindow, [&] {
          PoolScope scope;
          EXPECT_EQ(DesignerState().modifiedMask, 1 << (designer::kScreen - 1));
          EXPECT_EQ(ScreenParamsLoad(FileTypeName(ScreenWorkingName(), filetype::kScreenParams), 1), 0);
          params = std::string(EnvTop(31).view());
          EXPECT_EQ(ScreenParamsDrop(), 0);
          CloseMain();
        }}});
  const std::string set = scratch_.read("ABPANT.PPN");
  EXPECT_EQ(captions, (std::vector<std::string>{"Field Attributes", "Screen Attributes", "Previous Screen", "Next Screen"}));
  ASSERT_EQ(places.size(), 4u);
  for (size_t i = 0; i < places.size(); ++i) {
    EXPECT_EQ(places[i].width, 150) << i;
    EXPECT_EQ(places[i].height, 20) << i;
    EXPECT_EQ(places[i].y, places[0].y) << i;
    if (i) {
      EXPECT_GT(places[i].x, places[i - 1].x + 150) << i;  // spread over the width
    }
  }
  EXPECT_EQ(formTitle, "Screen Attributes (ABPANT #1)");
  EXPECT_EQ(startedWith.substr(0, 5), "70,14");
  EXPECT_EQ(params.substr(0, 24), "SCREENSIZE$='80,24':SET$");
  // The inputs left as they were are not written back padded, nor the empty ones added.
  EXPECT_NE(params.find(":KEYMAP%=1:"), std::string::npos) << params;
  for (const char* absent : {"RELOPT%", "UNICNDX%", "AUTONDX%", "VOIDMODE%"})
    EXPECT_EQ(params.find(absent), std::string::npos) << params;
  EXPECT_EQ(set.substr(0, 22), " 1 SCREENSIZE$=70,14\r\n");  // the set waits for the save
}

// The visible top-level window with the title, waited for up to two seconds.
WindowHandle WindowTitled(const std::string& title) {
  for (int tries = 0; tries < 200; ++tries) {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() && top->windowTitle().toStdString() == title) return WindowTableHandleOf(top);
    QTest::qWait(10);
  }
  return kNoWindow;
}

TEST_F(ScreenDesignerUiTest, FieldParametersButtonEditsTheFieldsAttributesWithTheirHelp) {
  scratch_.write("SCR_FLDS.HLP", " 1 Campo\r\n 1 Nombre de la variable del campo.\r\n");
  dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
  dialogs_.AnswerBox(BoxAnswer::Ok);   // the help topic
  dialogs_.AnswerBox(BoxAnswer::Discard);  // 0018 on close
  std::string startedWith, params;
  Run({{Where::MainWindow, [] { Choose("Pantalla", "Abrir"); }},
       {Where::MainWindow, [] {
          Key(Qt::Key_End, Qt::ControlModifier);
          Button(1500);
        }},
       {Where::Dialog, [] { DialogButton(CScrFields::kParamsId); }},
       {Where::Dialog, [&] {
          const WindowHandle form = WindowTitled("Field Attributes (ABPANT #1 [Field 10])");
          ASSERT_NE(form, kNoWindow);
          startedWith = WinTextGet(WinChildById(form, 2000));
          ASSERT_NO_FATAL_FAILURE(FormActive(form));
          QWidget* first = WindowWidget(WinChildById(form, 2000));
          first->setFocus();
          QTest::keyClick(first, Qt::Key_F1);
          ASSERT_NO_FATAL_FAILURE(FormType(form, 2010, "0"));  // CLEAR$
          QTest::mouseClick(WindowWidget(WinChildById(form, 3100)), Qt::LeftButton);
        }},
       {Where::Dialog, [] { DialogButton(CScrFields::kDoneId); }},
       {Where::MainWindow, [&] {
          PoolScope scope;
          EXPECT_EQ(DesignerState().modifiedMask, 1 << (designer::kScreen - 1));
          EXPECT_EQ(ScreenParamsLoad(FileTypeName(ScreenWorkingName(), filetype::kScreenParams), 1), 0);
          params = std::string(EnvTop(31).view());
          EXPECT_EQ(ScreenParamsDrop(), 0);
          CloseMain();
        }}});
  EXPECT_EQ(startedWith.substr(0, 4), "BAJA");  // item 10 of FD$
  ASSERT_GE(dialogs_.asked().size(), 2u);
  EXPECT_EQ(dialogs_.asked()[1].caption, "Campo");
  EXPECT_EQ(dialogs_.asked()[1].text, "Nombre de la variable del campo.");
  EXPECT_NE(params.find(":CLEAR$='1,1,1,1,1,1,1,1,1,0'"), std::string::npos) << params;
}

TEST_F(ScreenDesignerUiTest, AScreenThatCannotBeReadLeavesTheShownScreenAndItsEditsInPlace) {
  const std::string one = "\" 10 1 1Uno\"\r\n", two = "\" 20 1 1Dos\"\r\n\" 21 1ab 0 0 5A\"\r\n",
                    three = "\" 30 1 1Tres\"\r\n";
  scratch_.write("ROTO.PAN", one + two + three);
  dialogs_.AnswerFile(scratch_.runtime("ROTO.PAN"));
  std::vector<std::string> titles, texts;
  Run({{Where::MainWindow, [] { Choose("Pantalla", "Abrir"); }},
       {Where::MainWindow, [&] {
          Key(Qt::Key_End);
          QTest::keyClicks(EditArea(), "X");
          Button(1503);  // screen 2 cannot be read: an error box, screen 1 stays
          titles.push_back(Title());
          texts.push_back(EditText());
          Button(1502);  // round to screen 3, then on to screen 1 again
          titles.push_back(Title());
          Button(1503);
          titles.push_back(Title());
          texts.push_back(EditText());
          Choose("Pantalla", "Save");
        }},
       {Where::MainWindow, [] { CloseMain(); }}});
  EXPECT_EQ(titles, (std::vector<std::string>{" Screen Design (ROTO* #1)", " Screen Design (ROTO* #3)",
                                              " Screen Design (ROTO* #1)"}));
  EXPECT_EQ(texts, (std::vector<std::string>{"UnoX", "UnoX"}));
  ASSERT_GE(dialogs_.asked().size(), 2u);
  EXPECT_NE(dialogs_.asked()[1].text.find("ROTO"), std::string::npos) << dialogs_.asked()[1].text;
  EXPECT_EQ(scratch_.read("ROTO.PAN"), "\" 10 1 1UnoX\"\r\n" + two + three);
}

TEST_F(ScreenDesignerUiTest, AScreenThatCannotBeKeptIsNotSteppedAwayFrom) {
  const std::string original = scratch_.read("ABPANT.PAN");
  dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
  dialogs_.AnswerBox(BoxAnswer::Yes);  // the error box
  dialogs_.AnswerBox(BoxAnswer::Discard);  // 0018 on close: the edit is given up
  std::string edited, after, title;
  Run({{Where::MainWindow, [] { Choose("Pantalla", "Abrir"); }},
       {Where::MainWindow, [&] {
          // A field on row 101: beyond what a layout line can hold.
          Key(Qt::Key_End, Qt::ControlModifier);
          for (int row = 0; row < 100; ++row) Key(Qt::Key_Return);
          QTest::keyClicks(EditArea(), "|");
        }},
       {Where::Dialog, [] {  // the screen-field dialog on the new field, left as it is
          QTest::keyClick(WindowWidget(DialogControl(CScrFields::kTypeId)), Qt::Key_Escape);
        }},
       {Where::MainWindow, [&] {
          edited = EditText();
          Button(1503);
          after = EditText();
          title = Title();
          CloseMain();
        }}});
  EXPECT_EQ(after, edited) << "the edit stays in the edit area";
  EXPECT_EQ(title, " Screen Design (ABPANT* #1)");
  ASSERT_GE(dialogs_.asked().size(), 2u);
  EXPECT_NE(dialogs_.asked()[1].text.find("DATAOUTBOUND"), std::string::npos) << dialogs_.asked()[1].text;
  EXPECT_EQ(scratch_.read("ABPANT.PAN"), original);
}

// The page's lines of the demo's contact screen, as screen `screen` of a set.
std::string ContactLines(char screen) {
  std::ifstream in(std::string(KESTRION_SOURCE_DIR) + "/examples/demo/ABCONTAC.PAN", std::ios::binary);
  std::string lines(std::istreambuf_iterator<char>(in), {});
  // Each line is a quote, the screen number in two places, then the item.
  for (size_t at = 0; at != std::string::npos && at + 2 < lines.size(); at = lines.find('\n', at)) {
    if (lines[at] == '\n') ++at;
    lines[at + 2] = screen;
  }
  return lines;
}

TEST_F(ScreenDesignerUiTest, AnHtmlPageIsImportedIntoTheShownScreenOrLeavesTheSetAlone) {
  const struct {
    const char* name;
    const char* page;  // in examples/demo, or written as `content`
    std::string content;
    bool imported;
  } cases[] = {
      {"the demo's contact page", "CONTACTO.html", "", true},
      {"a field too wide for the layout", "ancho.html", "<body>Ancho <input maxlength=\"100\"></body>", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* name : {"ABPANT.PAN", "ABPANT.PPN"}) {
      std::filesystem::remove(scratch_.native(name));
      std::filesystem::copy_file(std::string(KESTRION_SOURCE_DIR) + "/examples/demo/" + name, scratch_.native(name));
    }
    const std::string original = scratch_.read("ABPANT.PAN");
    if (c.content.empty())
      std::filesystem::copy_file(std::string(KESTRION_SOURCE_DIR) + "/examples/demo/" + c.page, scratch_.native(c.page),
                                 std::filesystem::copy_options::overwrite_existing);
    else
      scratch_.write(c.page, c.content);
    const size_t asked = dialogs_.asked().size();
    dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
    dialogs_.AnswerFile(scratch_.runtime(c.page));
    std::filesystem::remove_all(scratch_.native("Backups"));
    std::string before, after, title, setAtImport;
    Run({{Where::MainWindow, [] { Choose("Pantalla", "Abrir"); }},
         {Where::MainWindow, [&] {
            Button(1503);
            before = EditText();
            Choose("Pantalla", "Importar de html");
          }},
         {Where::MainWindow, [&] {
            after = EditText();
            title = Title();
            setAtImport = scratch_.read("ABPANT.PAN");
            // The import is an edit of the working copy: a save writes it, with its backup copy.
            if (c.imported) Choose("Pantalla", "Save");
          }},
         {Where::MainWindow, [] { CloseMain(); }}});
    ASSERT_EQ(dialogs_.asked().size(), asked + 3) << "the set, the page and the closing box";
    const std::string box = dialogs_.asked()[asked + 2].text;
    EXPECT_EQ(setAtImport, original) << "nothing reaches the set before a save";
    EXPECT_EQ(title, c.imported ? " Screen Design (ABPANT* #2)" : " Screen Design (ABPANT #2)");
    EXPECT_EQ(scratch_.exists("Backups"), c.imported);
    if (c.imported) {
      EXPECT_NE(box.find("Proceso"), std::string::npos) << box;
      std::string expected = original;
      const size_t first = expected.find("\" 20"), last = expected.find("\" 30");
      expected.replace(first, last - first, ContactLines('2'));
      EXPECT_EQ(scratch_.read("ABPANT.PAN"), expected);
      EXPECT_EQ(after.substr(0, 25), "\r\nContacto de Cliente\r\n\r\n");
      EXPECT_EQ(std::count(after.begin(), after.end(), '|'), 5);
    } else {
      EXPECT_NE(box.find("ancho.html"), std::string::npos) << box;
      EXPECT_EQ(scratch_.read("ABPANT.PAN"), original);
      EXPECT_EQ(after, before);
    }
    EXPECT_EQ(scratch_.read("ABPANT.PPN"), ReadDemo("ABPANT.PPN"));
  }
}

}  // namespace


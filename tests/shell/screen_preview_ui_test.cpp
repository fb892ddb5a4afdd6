// "Pantalla" "Vista previa" as a user meets it: the demo's first screen with an edit not yet kept,
// run in its own window with the texts, fields, tab order and alarms of the screen; typing in it
// and closing it leave the working copy byte for byte and the designer's state as they were; its
// controls show their whole width in a window that holds them, a NOEDIT$ field read-only. On a
// SQLite database made from the demo's clients, the preview pages through the records and saves,
// checks every alarm before it writes, wraps past the last field, asks before a changed record is
// left, and shows and takes dates in the date form.
#include <QLineEdit>
#include <QPlainTextEdit>

#include "data/data_files.h"
#include "data/sql/data_engine_start.h"
#include "data/sql/data_schema.h"
#include "data/sql/data_transfer.h"
#include "data/sqlite/sqlite_connection.h"
#include "designers/designer_state.h"
#include "designers/designer_window.h"
#include "designers/screen_designer.h"
#include "forms/forms.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/value_arrays.h"
#include "main_window_fixture.h"
#include "platform/runtime_windows.h"
#include "screens/screen_controls.h"
#include "screens/screen_runtime.h"

namespace {

// What the designer holds, compared before and after the preview.
struct DesignerSnapshot {
  uint16_t screenNumber = 0, screenCount = 0, modifiedMask = 0, shownKind = 0;
  std::string header, text, edited, title;
  size_t fields = 0;
  int16_t editedField = 0;
  std::string pan, ppn;
  bool operator==(const DesignerSnapshot&) const = default;
};

class ScreenPreviewUiTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    CommandLine(scratch_.native("ABDICC.DAT"));
  }
  static QPlainTextEdit* EditArea() {
    return qobject_cast<QPlainTextEdit*>(WindowWidget(WinChildById(CKestrionDlg::Window(), kEditAreaId)));
  }
  // The bytes of the working copy's file with that extension.
  std::string Working(const std::string& extension) const {
    for (const auto& entry : std::filesystem::directory_iterator(scratch_.native("tmp")))
      if (entry.path().extension() == "." + extension) return scratch_.read("tmp/" + entry.path().filename().string());
    return "(none)";
  }
  DesignerSnapshot Snapshot() const {
    DesignerSnapshot s;
    const DesignerStateRecord& state = DesignerState();
    s.screenNumber = state.screenNumber;
    s.screenCount = state.screenCount;
    s.modifiedMask = state.modifiedMask;
    s.shownKind = state.shownKind;
    s.header = std::string(EnvGet(designer::kGroup, designer::kScreenParamsSlot).view());
    s.text = std::string(EnvGet(designer::kGroup, designer::kScreenTextSlot).view());
    s.edited = EditArea()->toPlainText().toStdString();
    s.title = Main()->windowTitle().toStdString();
    s.fields = ScreenFields().size();
    s.editedField = IntVarGet(sysvar::kCurEdFld);
    s.pan = Working("PAN");
    s.ppn = Working("PPN");
    return s;
  }
  static QWidget* Field(uint16_t n) { return WindowWidget(ScreenFieldControl(n)); }
  // The preview window made active, as a user's click makes it, with its first field focused.
  static void ActivatePreview() {
    QWidget* window = WindowWidget(ScreenWindowCurrent()->window);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ScreenFocusField(kFieldControlFirst);
  }
  static bool Focused(uint16_t n) { return QApplication::focusWidget() == Field(n); }
};

TEST_F(ScreenPreviewUiTest, TheScreenRunsWithItsUnkeptEditAndLeavesTheDesignerAsItWas) {
  dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
  const std::string set = scratch_.read("ABPANT.PAN") + scratch_.read("ABPANT.PPN");
  DesignerSnapshot before, after;
  std::string title;
  std::vector<std::string> labels;
  int controls = 0;
  bool okButton = false, ownerDisabled = false, stayed = false, moved = false;
  size_t boxesAfterAlarm = 0;
  std::string alarmText;
  Run({{Where::MainWindow, [] { Choose("Pantalla", "Abrir"); }},
       {Where::MainWindow, [&] {
          // An edit of the layout that is not kept: a new text on a new last row.
          QTest::keyClick(EditArea(), Qt::Key_End, Qt::ControlModifier);
          QTest::keyClick(EditArea(), Qt::Key_Return);
          QTest::keyClicks(EditArea(), "  Notas internas");
          before = Snapshot();
          Choose("Pantalla", "Vista previa");
        }},
       {Where::Dialog, [&] {
          const WindowHandle preview = ScreenWindowCurrent()->window;
          title = WinTextGet(preview);
          ownerDisabled = !Main()->isEnabled();
          for (const WindowHandle child : WinChildren(preview)) {
            const uint16_t id = WinControlId(child);
            if (id >= kLabelIdBase) labels.push_back(WinTextGet(child));
            if (id >= kFieldControlFirst && id <= kFieldControlLast) ++controls;
            okButton = okButton || id == kFormOkId;
          }
          ASSERT_NO_FATAL_FAILURE(ActivatePreview());
          ASSERT_TRUE(Focused(1));
          // The code is empty: its alarm keeps the focus and says why.
          dialogs_.AnswerBox(BoxAnswer::Ok);
          QTest::keyClick(Field(1), Qt::Key_Tab);
          stayed = Focused(1);
          boxesAfterAlarm = dialogs_.asked().size();
          alarmText = dialogs_.asked().back().text;
          QTest::keyClicks(Field(1), "C0001");
          QTest::keyClick(Field(1), Qt::Key_Tab);
          moved = Focused(2);
          QTest::keyClicks(Field(2), "Ferreteria Lopez");
          QTest::keyClick(Field(2), Qt::Key_Escape);
        }},
       {Where::MainWindow, [&] {
          after = Snapshot();
          dialogs_.AnswerBox(BoxAnswer::Discard);  // 0018: the unkept edit may go
          CloseMain();
        }}});
  EXPECT_EQ(title, "Vista previa (ABPANT #1)");
  EXPECT_TRUE(ownerDisabled);
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels.front(), "Ficha de Cliente");
  EXPECT_EQ(labels.back(), "Notas internas");
  EXPECT_EQ(controls, 10);
  EXPECT_TRUE(okButton);
  EXPECT_TRUE(stayed);
  EXPECT_NE(alarmText.find("Falta el c\xF3" "digo del cliente"), std::string::npos) << alarmText;
  EXPECT_TRUE(moved);
  EXPECT_EQ(before, after);
  EXPECT_NE(before.edited.find("Notas internas"), std::string::npos);
  EXPECT_EQ(before.pan.find("Notas internas"), std::string::npos) << "the edit was not kept";
  EXPECT_EQ(scratch_.read("ABPANT.PAN") + scratch_.read("ABPANT.PPN"), set);
  EXPECT_EQ(boxesAfterAlarm, 2u);  // the file choice, then the alarm's one box
}

// The designer waits for its preview, as it waits for the screen-field dialog: a close request to
// the main window while the preview is open is refused, and the preview, then the designer, close.
TEST_F(ScreenPreviewUiTest, TheDesignerRefusesToCloseWhileItsPreviewIsOpen) {
  dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
  bool stayed = false, previewGone = false;
  Run({{Where::MainWindow, [] { Choose("Pantalla", "Abrir"); }},
       {Where::MainWindow, [] { Choose("Pantalla", "Vista previa"); }},
       {Where::Dialog, [&] {
          const WindowHandle preview = ScreenWindowCurrent()->window;
          Main()->close();  // the window manager's close button
          stayed = CKestrionDlg::Window() != kNoWindow && WinExists(preview);
          ASSERT_NO_FATAL_FAILURE(ActivatePreview());
          QTest::keyClick(Field(1), Qt::Key_Escape);
          previewGone = !WinExists(preview);
        }},
       {Where::MainWindow, [] { CloseMain(); }}});
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(previewGone);
}

// A screen without SCREENSIZE$ gets a window from its fields: every control inside it, each wide
// enough for its whole width of characters in the screen font; a NOEDIT$ field is read-only and
// drawn so, unlike an editable one.
TEST_F(ScreenPreviewUiTest, ControlsShowTheirWholeWidthInAWindowThatHoldsThemAndNoEditFieldsLookReadOnly) {
  std::string params = scratch_.read("ABPANT.PPN");
  const std::string size = " 1 SCREENSIZE$=70,14\r\n";
  ASSERT_EQ(params.find(size), 0u);
  scratch_.write("ABPANT.PPN", params.replace(0, size.size(), " 1 NOEDIT$=NIF$\r\n"));
  dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
  std::vector<std::string> cut, outside;
  bool readOnly = false, looksEditable = true;
  std::string typedIntoNif = "(not read)";
  Run({{Where::MainWindow, [] { Choose("Pantalla", "Abrir"); }},
       {Where::MainWindow, [] { Choose("Pantalla", "Vista previa"); }},
       {Where::Dialog, [&] {
          const WindowHandle preview = ScreenWindowCurrent()->window;
          ASSERT_NO_FATAL_FAILURE(ActivatePreview());
          auto* code = qobject_cast<QLineEdit*>(Field(1));
          auto* nif = qobject_cast<QLineEdit*>(Field(3));
          ASSERT_TRUE(code && nif);
          readOnly = nif->isReadOnly();
          // The colour inside each empty edit, right of where text would start.
          const QPoint inside(code->width() - 4, code->height() / 2);
          looksEditable = nif->grab().toImage().pixel(inside) == code->grab().toImage().pixel(inside);
          QTest::keyClicks(nif, "X1");
          typedIntoNif = nif->text().toStdString();
          const int clientWidth = WinClientSize(preview).x;
          for (uint16_t n = 1; n <= ScreenCurrent()->fieldCount; ++n) {
            auto* edit = qobject_cast<QLineEdit*>(Field(n));
            ASSERT_NE(edit, nullptr) << n;
            const int width = ScreenField(n).width;
            edit->setText(QString(width, QLatin1Char('0')));
            edit->setCursorPosition(0);
            edit->repaint();
            // Shown whole: the position at the edit's right inner edge lies past the last character.
            if (edit->cursorPositionAt(QPoint(edit->width() - 3, edit->height() / 2)) < width)
              cut.push_back(std::to_string(n));
            const PixelRect rect = WinRect(ScreenFieldControl(n));
            if (rect.x + rect.width > clientWidth) outside.push_back(std::to_string(n));
          }
          QTest::keyClick(Field(1), Qt::Key_Escape);
        }},
       {Where::MainWindow, [] { CloseMain(); }}});
  EXPECT_TRUE(cut.empty()) << "fields cut: " << testing::PrintToString(cut);
  EXPECT_TRUE(outside.empty()) << "fields beyond the window: " << testing::PrintToString(outside);
  EXPECT_TRUE(readOnly);
  EXPECT_FALSE(looksEditable);
  EXPECT_EQ(typedIntoNif, "");
}

// The preview on the demo's clients in a SQLite database made from examples/demo/clientes.csv.
class ScreenPreviewDataUiTest : public ScreenPreviewUiTest {
 protected:
  void SetUp() override {
    ScreenPreviewUiTest::SetUp();
    CommandLine(scratch_.native("ABDICC.DAT") + " DATABASE='" + scratch_.native("ventas.db") + "'");
    // Dates as the designer's start-up sets them: Spanish (day first), two-digit years from 2000
    // below 80.
    ASSERT_EQ(EnvSet(env::kAppGroup, env::kLangModule, "ES"_t), 0);
    ASSERT_EQ(IntVarSet(sysvar::kBYear, 2000), 0);
    ASSERT_EQ(IntVarSet(sysvar::kBkYear, 80), 0);
  }
  void TearDown() override {
    DataEngineStop();
    ScreenPreviewUiTest::TearDown();
  }
  // The database made from the dictionary the window loaded and the demo's CSV of clients, then
  // the engine started on it as the designer starts it.
  void MakeDatabase() {
    std::vector<SqlFileLayout> layouts;
    ASSERT_EQ(LayoutsFromDictionary(layouts), 0);
    const auto clients = std::find_if(layouts.begin(), layouts.end(), [](const SqlFileLayout& l) {
      return QString::fromStdString(l.name).compare("clientes", Qt::CaseInsensitive) == 0;
    });
    ASSERT_NE(clients, layouts.end());
    {
      std::unique_ptr<SqlConnection> connection;
      SqlError error;
      ASSERT_EQ(SqliteOpen(SqlTarget{{"", scratch_.native("ventas.db"), "", ""}}, connection, error), 0);
      ASSERT_EQ(SchemaCreate(*connection, layouts), 0);
      const std::string csv = ReadDemo("clientes.csv");
      size_t rows = 0;
      ASSERT_EQ(CsvImport(*connection, *clients, csv, CsvEncoding::kWindows1252, "clientes.csv", nullptr, rows), 0);
      ASSERT_EQ(rows, 3u);
    }
    ASSERT_EQ(DataEngineStart(), 0);
  }
  // The first screen of ABPANT (the file answer queued by the test, before any box answer) opened
  // on the database and previewed once for each of `previews`, which runs with the preview active
  // and its first field focused; then the designer is closed.
  void PreviewOnData(const std::vector<std::function<void()>>& previews) {
    std::deque<UiScript::Step> steps{{Where::MainWindow, [&] {
                                        MakeDatabase();
                                        Choose("Pantalla", "Abrir");
                                      }}};
    for (const auto& inPreview : previews) {
      steps.push_back({Where::MainWindow, [] { Choose("Pantalla", "Vista previa"); }});
      steps.push_back({Where::Dialog, [&inPreview] {
                         ASSERT_NO_FATAL_FAILURE(ActivatePreview());
                         inPreview();
                       }});
    }
    steps.push_back({Where::MainWindow, [] { CloseMain(); }});
    Run(std::move(steps));
  }
  void PreviewOnData(const std::function<void()>& inPreview) { PreviewOnData(std::vector{inPreview}); }
  static std::string ReadDemo(const std::string& name) {
    std::ifstream in(std::string(KESTRION_SOURCE_DIR) + "/examples/demo/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // What the code and name fields show.
  static std::pair<std::string, std::string> Shown() {
    return {WinTextGet(ScreenFieldControl(1)), WinTextGet(ScreenFieldControl(2))};
  }
  // What the engine holds in a field of a client, read as a new session would.
  static std::string FieldOf(const std::string& code, TextRef field) {
    PoolScope scope;
    DataFileEngine& engine = DataFiles();
    if (engine.DataFileSelect("clientes"_t)) return "(no file)";
    const uint16_t file = engine.DataFileByName("clientes"_t);
    if (engine.DataFileFind(file, 1, TextRef(code.data(), static_cast<uint16_t>(code.size())))) return "(not found)";
    return std::string(StrTrim(engine.BufferFldGet(field), trim::kBoth).view());
  }
  static std::string NameOf(const std::string& code, TextRef field = "NOMBRE{clientes}"_t) { return FieldOf(code, field); }
  // The focus moved forward from field 1 to field n, each field passing its check on the way.
  static void TabTo(uint16_t n) {
    for (uint16_t from = 1; from < n; ++from) QTest::keyClick(Field(from), Qt::Key_Tab);
  }
  // The field's text replaced by a typed one.
  static void Retype(uint16_t n, const char* text) {
    QTest::keyClick(Field(n), Qt::Key_A, Qt::ControlModifier);
    if (*text)
      QTest::keyClicks(Field(n), text);
    else
      QTest::keyClick(Field(n), Qt::Key_Delete);
  }
  static bool PreviewOpen() { return ScreenWindowCurrent() && WinExists(ScreenWindowCurrent()->window); }
};

TEST_F(ScreenPreviewDataUiTest, PagesThroughTheClientsAndSavesAChangedNameOnOk) {
  dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
  using Record = std::pair<std::string, std::string>;
  std::vector<Record> seen;
  PreviewOnData([&] {
    seen.push_back(Shown());
    // Down past the last record, which stays, then up again.
    for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp}) {
      QTest::keyClick(Field(1), key);
      seen.push_back(Shown());
    }
    QTest::keyClick(Field(1), Qt::Key_Tab);
    QTest::keyClick(Field(2), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Field(2), "Papeleria del Puerto");
    QTest::mouseClick(WindowWidget(WinChildById(ScreenWindowCurrent()->window, kFormOkId)), Qt::LeftButton);
  });
  const std::vector<Record> expected = {{"000001", "Ferreteria Lopez"},
                                        {"000002", "Papeleria Sol"},
                                        {"000003", "Talleres Garcia"},
                                        {"000003", "Talleres Garcia"},
                                        {"000002", "Papeleria Sol"}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(NameOf("000002"), "Papeleria del Puerto");
  EXPECT_EQ(NameOf("000001"), "Ferreteria Lopez");
  EXPECT_TRUE(dialogs_.asked().size() == 1u) << dialogs_.asked().back().text;  // the file choice only
}

// What a screen saves passes the check an import and an expression pass: a discount of three
// decimals in a field of two is refused naming the field, and neither rounded nor saved.
TEST_F(ScreenPreviewDataUiTest, AValueItsFieldCannotHoldIsRefusedNamingTheFieldNotRounded) {
  dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
  dialogs_.AnswerBox(BoxAnswer::Ok);  // the refusal
  dialogs_.AnswerBox(BoxAnswer::No);  // leaving the changed client: drop the change
  constexpr uint16_t kDiscount = 9;
  bool stayed = false;
  std::string shown;
  PreviewOnData([&] {
    const WindowHandle preview = ScreenWindowCurrent()->window;
    QTest::keyClick(Field(kDiscount), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Field(kDiscount), "1.005");
    QTest::mouseClick(WindowWidget(WinChildById(preview, kFormOkId)), Qt::LeftButton);
    stayed = WinExists(preview);
    shown = WinTextGet(ScreenFieldControl(kDiscount));
    QTest::keyClick(Field(1), Qt::Key_Escape);
  });
  EXPECT_TRUE(stayed);
  EXPECT_EQ(shown, "1.005");
  ASSERT_EQ(dialogs_.asked().size(), 3u);  // the file choice, the refusal, the question on leaving
  EXPECT_NE(dialogs_.asked()[1].text.find("field DTO of clientes: 1.005 has more than 2 decimals"), std::string::npos)
      << dialogs_.asked()[1].text;
  EXPECT_EQ(dialogs_.asked()[2].text, "Datos Cambiados. Confirmar");
  EXPECT_EQ(NameOf("000001", "DTO{clientes}"_t), "5.00");
}

TEST_F(ScreenPreviewDataUiTest, InsertsATypedClientAndDeletesOneAfterTheQuestion) {
  dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
  dialogs_.AnswerBox(BoxAnswer::Yes);  // the question before the delete
  using Record = std::pair<std::string, std::string>;
  Record afterInsert, beforeDelete, afterDelete;
  PreviewOnData([&] {
    // A new client typed over the first record's fields, inserted with F9.
    QTest::keyClick(Field(1), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Field(1), "000004");
    QTest::keyClick(Field(1), Qt::Key_Tab);
    QTest::keyClick(Field(2), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Field(2), "Nueva Tienda");
    QTest::keyClick(Field(2), Qt::Key_F9);
    afterInsert = Shown();
    // Back to the client before it, deleted with F8 after the question: the next one shows.
    QTest::keyClick(Field(1), Qt::Key_PageUp);
    beforeDelete = Shown();
    QTest::keyClick(Field(1), Qt::Key_F8);
    afterDelete = Shown();
    QTest::keyClick(Field(1), Qt::Key_Escape);
  });
  EXPECT_EQ(afterInsert, Record("000004", "Nueva Tienda"));
  EXPECT_EQ(beforeDelete, Record("000003", "Talleres Garcia"));
  EXPECT_EQ(afterDelete, Record("000004", "Nueva Tienda"));
  EXPECT_EQ(NameOf("000004"), "Nueva Tienda");
  EXPECT_EQ(NameOf("000003"), "(not found)");
  EXPECT_EQ(NameOf("000001"), "Ferreteria Lopez");  // the record the new client was typed over
  ASSERT_EQ(dialogs_.asked().size(), 2u);  // the file choice and the question
}

TEST_F(ScreenPreviewDataUiTest, InsertingAKeyThatExistsSaysSo) {
  dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
  dialogs_.AnswerBox(BoxAnswer::Ok);  // the notice
  PreviewOnData([&] {
    QTest::keyClick(Field(1), Qt::Key_F9);  // the first client's own code
    QTest::keyClick(Field(1), Qt::Key_Escape);
  });
  ASSERT_EQ(dialogs_.asked().size(), 2u);
  EXPECT_EQ(dialogs_.asked()[1].text, "Clave Repetida");
  EXPECT_EQ(NameOf("000001"), "Ferreteria Lopez");
}

TEST_F(ScreenPreviewDataUiTest, FindsTheClientWhoseCodeIsTypedWithF6) {
  dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
  using Record = std::pair<std::string, std::string>;
  Record found, missing;
  PreviewOnData([&] {
    QTest::keyClick(Field(1), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Field(1), "000003");
    QTest::keyClick(Field(1), Qt::Key_F6);
    found = Shown();
    QTest::keyClick(Field(1), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Field(1), "000009");
    QTest::keyClick(Field(1), Qt::Key_F6);
    missing = Shown();
    QTest::keyClick(Field(1), Qt::Key_Escape);
  });
  EXPECT_EQ(found, Record("000003", "Talleres Garcia"));
  EXPECT_EQ(missing, Record("000009", "Talleres Garcia")) << "the typed key stays, and so does the rest";
  ASSERT_EQ(dialogs_.asked().size(), 2u);  // the file choice, then the notice
  EXPECT_EQ(dialogs_.asked().back().text, "Clave no encontrada");
}

// Before F9 or "Ok" writes, every alarm of the screen is checked: the client's emptied name fails,
// its message shows, the name's field takes the focus and nothing is written.
TEST_F(ScreenPreviewDataUiTest, AFailingAlarmKeepsF9AndOkFromWritingAndTakesTheFocus) {
  dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
  for (int box = 0; box < 2; ++box) dialogs_.AnswerBox(BoxAnswer::Ok);  // the alarm, twice
  dialogs_.AnswerBox(BoxAnswer::No);  // leaving the changed client: drop the change
  std::vector<bool> nameFocused;
  bool stayed = false;
  PreviewOnData([&] {
    TabTo(2);
    Retype(2, "");
    QTest::keyClick(Field(2), Qt::Key_Tab, Qt::ShiftModifier);  // back to the code: going back checks nothing
    // F9 from the code's field, then "Ok" (the name's field keeps the focus the failure gave it).
    QTest::keyClick(Field(1), Qt::Key_F9);
    nameFocused.push_back(Focused(2));
    QTest::mouseClick(WindowWidget(WinChildById(ScreenWindowCurrent()->window, kFormOkId)), Qt::LeftButton);
    nameFocused.push_back(Focused(2));
    stayed = PreviewOpen();
    QTest::keyClick(Field(2), Qt::Key_Escape);
  });
  EXPECT_EQ(nameFocused, (std::vector<bool>{true, true}));
  EXPECT_TRUE(stayed);
  ASSERT_EQ(dialogs_.asked().size(), 4u);
  EXPECT_EQ(dialogs_.asked()[1].text, "Falta el nombre");
  EXPECT_EQ(dialogs_.asked()[2].text, "Falta el nombre");
  EXPECT_EQ(dialogs_.asked()[3].text, "Datos Cambiados. Confirmar");
  EXPECT_EQ(NameOf("000001"), "Ferreteria Lopez");
}

// Tab and Enter past the last field go on to the first one; the screen stays open.
TEST_F(ScreenPreviewDataUiTest, TabAndEnterPastTheLastFieldGoToTheFirst) {
  dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
  std::vector<bool> wrapped;
  PreviewOnData([&] {
    const uint16_t last = ScreenCurrent()->fieldCount;
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
      TabTo(last);
      ASSERT_TRUE(Focused(last));
      QTest::keyClick(Field(last), key);
      wrapped.push_back(PreviewOpen() && Focused(1));
    }
    QTest::keyClick(Field(1), Qt::Key_Escape);
  });
  EXPECT_EQ(wrapped, (std::vector<bool>{true, true}));
  EXPECT_EQ(dialogs_.asked().size(), 1u) << dialogs_.asked().back().text;  // the file choice only
}

// Leaving a changed client asks "Datos Cambiados. Confirmar": cancel stays with the change, yes
// with a name its alarm refuses stays on the name, no drops the change; in a second preview yes
// saves it.
TEST_F(ScreenPreviewDataUiTest, LeavingAChangedClientAsksWhetherToSaveIt) {
  dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
  bool stayedOnCancel = false, stayedOnAlarm = false, nameFocused = false, closedOnNo = false;
  std::string nameAfterNo;
  PreviewOnData(std::vector<std::function<void()>>{
      [&] {
        TabTo(2);
        Retype(2, "Ferreteria Otra");
        dialogs_.AnswerBox(BoxAnswer::Cancel);
        QTest::keyClick(Field(2), Qt::Key_Escape);
        stayedOnCancel = PreviewOpen() && WinTextGet(ScreenFieldControl(2)) == "Ferreteria Otra";
        Retype(2, "");
        QTest::keyClick(Field(2), Qt::Key_Tab, Qt::ShiftModifier);
        dialogs_.AnswerBox(BoxAnswer::Yes);
        dialogs_.AnswerBox(BoxAnswer::Ok);  // the name's alarm
        QTest::keyClick(Field(1), Qt::Key_Escape);
        stayedOnAlarm = PreviewOpen();
        nameFocused = Focused(2);
        dialogs_.AnswerBox(BoxAnswer::No);
        const WindowHandle preview = ScreenWindowCurrent()->window;
        QTest::keyClick(Field(2), Qt::Key_Escape);
        closedOnNo = !WinExists(preview);
      },
      [&] {
        nameAfterNo = NameOf("000001");
        TabTo(2);
        Retype(2, "Ferreteria Nueva");
        dialogs_.AnswerBox(BoxAnswer::Yes);
        QTest::keyClick(Field(2), Qt::Key_Escape);
      }});
  EXPECT_TRUE(stayedOnCancel);
  EXPECT_TRUE(stayedOnAlarm);
  EXPECT_TRUE(nameFocused);
  EXPECT_TRUE(closedOnNo);
  EXPECT_EQ(nameAfterNo, "Ferreteria Lopez");
  EXPECT_EQ(NameOf("000001"), "Ferreteria Nueva");
  std::vector<std::string> texts;
  for (const auto& box : dialogs_.asked()) texts.push_back(box.text);
  const std::string question = "Datos Cambiados. Confirmar";
  EXPECT_EQ(texts, (std::vector<std::string>{texts.front(), question, question, "Falta el nombre", question, question}));
}

// A date field shows the held "YYYYMMDD" in the date form, refuses a text that is no date with a
// message, keeping the focus, and stores a typed date as "YYYYMMDD".
TEST_F(ScreenPreviewDataUiTest, DatesShowInTheDateFormAndATypedDateIsStoredAsYYYYMMDD) {
  dialogs_.AnswerFile(scratch_.runtime("ABPANT.PAN"));
  dialogs_.AnswerBox(BoxAnswer::Ok);  // the refused date
  constexpr uint16_t kDate = 8;       // FALTA, "Fecha alta:"
  std::string shown, shownAfterTyping;
  bool stayed = false;
  PreviewOnData([&] {
    shown = WinTextGet(ScreenFieldControl(kDate));
    TabTo(kDate);
    Retype(kDate, "5");
    QTest::keyClick(Field(kDate), Qt::Key_Tab);
    stayed = Focused(kDate);
    Retype(kDate, "010226");
    QTest::keyClick(Field(kDate), Qt::Key_Tab);
    shownAfterTyping = WinTextGet(ScreenFieldControl(kDate));
    QTest::mouseClick(WindowWidget(WinChildById(ScreenWindowCurrent()->window, kFormOkId)), Qt::LeftButton);
  });
  EXPECT_EQ(shown, "15-01-24");
  EXPECT_TRUE(stayed);
  ASSERT_EQ(dialogs_.asked().size(), 2u);
  EXPECT_EQ(dialogs_.asked()[1].text, "Fecha incorrecta: 5");
  EXPECT_EQ(shownAfterTyping, "01-02-26");
  EXPECT_EQ(FieldOf("000001", "FALTA{clientes}"_t), "20260201");
}

}  // namespace

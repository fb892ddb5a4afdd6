// "Pantalla" "Vista previa" as a user meets it: the demo's first screen with an edit not yet kept,
// run in its own window with the texts, fields, tab order and alarms of the screen; typing in it
// and closing it leave the working copy byte for byte and the designer's state as they were. On a
// SQLite database made from the demo's clients, the preview pages through the records and saves.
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

// The preview on the demo's clients in a SQLite database made from examples/demo/clientes.csv.
class ScreenPreviewDataUiTest : public ScreenPreviewUiTest {
 protected:
  void SetUp() override {
    ScreenPreviewUiTest::SetUp();
    CommandLine(scratch_.native("ABDICC.DAT") + " DATABASE='" + scratch_.native("ventas.db") + "'");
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
      ASSERT_EQ(SqliteOpen(SqlTarget{"", scratch_.native("ventas.db"), "", ""}, connection, error), 0);
      ASSERT_EQ(SchemaCreate(*connection, layouts), 0);
      const std::string csv = ReadDemo("clientes.csv");
      size_t rows = 0;
      ASSERT_EQ(CsvImport(*connection, *clients, csv, CsvEncoding::kWindows1252, "clientes.csv", nullptr, rows), 0);
      ASSERT_EQ(rows, 3u);
    }
    ASSERT_EQ(DataEngineStart(), 0);
  }
  // The first screen of ABPANT (the file answer queued by the test, before any box answer) opened
  // on the database and previewed: `inPreview` runs with the preview active and its first field
  // focused, then the designer is closed.
  void PreviewOnData(const std::function<void()>& inPreview) {
    Run({{Where::MainWindow, [&] {
            MakeDatabase();
            Choose("Pantalla", "Abrir");
          }},
         {Where::MainWindow, [] { Choose("Pantalla", "Vista previa"); }},
         {Where::Dialog, [&] {
            ASSERT_NO_FATAL_FAILURE(ActivatePreview());
            inPreview();
          }},
         {Where::MainWindow, [] { CloseMain(); }}});
  }
  static std::string ReadDemo(const std::string& name) {
    std::ifstream in(std::string(KESTRION_SOURCE_DIR) + "/examples/demo/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // What the code and name fields show.
  static std::pair<std::string, std::string> Shown() {
    return {WinTextGet(ScreenFieldControl(1)), WinTextGet(ScreenFieldControl(2))};
  }
  // The name (or another field) the engine holds for a client code, read as a new session would.
  static std::string NameOf(const std::string& code, TextRef field = "NOMBRE{clientes}"_t) {
    PoolScope scope;
    DataFileEngine& engine = DataFiles();
    if (engine.DataFileSelect("clientes"_t)) return "(no file)";
    const uint16_t file = engine.DataFileByName("clientes"_t);
    if (engine.DataFileFind(file, 1, TextRef(code.data(), static_cast<uint16_t>(code.size())))) return "(not found)";
    return std::string(StrTrim(engine.BufferFldGet(field), trim::kBoth).view());
  }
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
  ASSERT_EQ(dialogs_.asked().size(), 2u);  // the file choice, then the refusal
  EXPECT_NE(dialogs_.asked()[1].text.find("field DTO of clientes: 1.005 has more than 2 decimals"), std::string::npos)
      << dialogs_.asked()[1].text;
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

}  // namespace

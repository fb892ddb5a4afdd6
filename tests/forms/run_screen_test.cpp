// The demo's client card as the application runner shows it, over the embedded database: Esc asking
// before typed changes are lost, and a record changed by another runner told and read again rather
// than overwritten; a screen with lines told not to run yet.
#include "forms/run_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "data/sql/data_engine.h"
#include "data/sql/data_engine_start.h"
#include "forms/forms_fixture.h"
#include "kernel/error_detail.h"
#include "os/scripted_dialogs.h"
#include "platform/qt_window.h"
#include "platform/runtime_windows.h"
#include "runner/run_session.h"
#include "runner/run_start.h"
#include "screens/screen_controls.h"
#include "support/scratch_folder.h"

namespace {

// Runs screens of a copied demo application over an embedded database, with a second engine
// playing another runner. SetUp starts the application, inserts two clients and chooses the client
// card, which RunScreenShow then runs. As with forms, Soon queues the user's steps first, because
// showing the screen blocks until it closes. Scripted dialogs answer the boxes in the order they
// were queued, and the number asked is part of what is checked.
constexpr uint16_t kCode = 1, kName = 2;

QWidget* Control(uint16_t n) { return WindowWidget(ScreenFieldControl(n)); }
WindowHandle RunWindow() { return ScreenWindowCurrent() ? ScreenWindowCurrent()->window : kNoWindow; }
// Field text without its trailing spaces, so a padded "Ana   " compares as "Ana". Text made of
// spaces alone gives an empty string, since no last character is found.
std::string Text(uint16_t n) {
  const std::string text = WinTextGet(ScreenFieldControl(n));
  const size_t last = text.find_last_not_of(' ');
  return last == std::string::npos ? "" : text.substr(0, last + 1);
}
// Clears the field explicitly with Ctrl+A and Delete, and stays in it afterwards, so the change is
// still pending when the next key arrives.
void Retype(uint16_t n, const char* text) {
  QTest::keyClick(Control(n), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(Control(n), Qt::Key_Delete);
  QTest::keyClicks(Control(n), text);
}
void Ok() { QTest::mouseClick(WindowWidget(WinChildById(RunWindow(), kFormOkId)), Qt::LeftButton); }

// Fixture that gives each test its own copy of the demo, so changes never reach the source tree.
class RunScreenTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    std::filesystem::copy(KESTRION_SOURCE_DIR "/examples/demo", scratch_.path(), std::filesystem::copy_options::recursive);
    // Any database that came along with the copy is dropped before the application starts, so the
    // two clients inserted below are known records.
    std::filesystem::remove(scratch_.native("DATOS/AB.db"));
    RunApps apps;
    ASSERT_EQ(RunAppsRead(scratch_.runtime("VENTAS.ZRA"), apps), 0);
    ASSERT_EQ(RunAppStart(apps, apps.apps[0], data_), 0) << ErrorDetailShown();
    for (const auto& [code, name] : {std::pair{"000001", "Ana"}, {"000002", "Pedro"}}) Put(*data_.embedded(), code, name);
    RunSession session;
    ASSERT_EQ(session.Start(data_.menuSet()), 0);
    ASSERT_EQ(session.Choose(1, card_), 0);  // "Clientes"
  }
  void TearDown() override {
    // The second connection goes first, then the engine is uninstalled while data_ is still alive;
    // members are destroyed only after TearDown.
    other_.reset();
    DataFilesInstall(nullptr);
    FormTest::TearDown();
  }
  // The order matters: select the file, start a new record, fill its buffer, then insert it.
  static void Put(SqlDataEngine& engine, const char* code, const char* name) {
    ASSERT_EQ(engine.DataFileSelect("CLIENTES"_t), 0);
    ASSERT_EQ(engine.DataFileMove(1, operation::kNew), 0);
    ASSERT_EQ(engine.BufferFldPut(1, kCode, StrFromC(code)), 0);
    ASSERT_EQ(engine.BufferFldPut(1, kName, StrFromC(name)), 0);
    ASSERT_EQ(engine.DataFileInsert(1), 0);
  }
  // The client's name as a second runner reads it now.
  std::string NameOf(const char* code) {
    SqlDataEngine& other = Other();
    PoolScope scope;
    EXPECT_EQ(other.DataFileFind(1, 1, StrFromC(code)), 0);
    // The name is copied into a std::string before the pool scope ends and lets the trimmed text
    // go.
    const std::string name(StrTrim(other.BufferFldGet("NOMBRE{1}"_t), trim::kBoth).view());
    return name;
  }
  // Opens the second engine on first use and keeps it for the rest of the test. It has its own
  // connection to the same database, so it sees what is stored and not what the screen's buffer
  // holds. The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
  SqlDataEngine& Other() {
    if (other_) return *other_;
    SqlTarget target;
    target.database = data_.database();
    std::unique_ptr<SqlConnection> connection;
    EXPECT_EQ(DataConnectionOpen(target, false, connection), 0);
    EXPECT_EQ(SqlDataEngine::Open(std::move(connection), other_), 0);
    EXPECT_EQ(other_->DataFileSelect("CLIENTES"_t), 0);
    return *other_;
  }
  static void Shown() {
    QWidget* window = WindowWidget(RunWindow());
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }

  ScratchFolder scratch_;
  RunData data_;
  RunAction card_;
  std::unique_ptr<SqlDataEngine> other_;
};

// Esc with a pending change asks, and Cancel keeps the screen and the typed text. The other runner
// then saves the same record, so Ok must report the change and read the record again instead of
// saving.
TEST_F(RunScreenTest, EscAsksBeforeTypedChangesAreLostAndAChangeByAnotherIsToldAndReadAgain) {
  ScriptedDialogs dialogs;
  dialogs.AnswerBox(BoxAnswer::Cancel);  // keep the typed change
  dialogs.AnswerBox(BoxAnswer::Ok);  // the change by another, told
  std::string afterEsc, afterOk;
  Soon([&] {
    ASSERT_NO_FATAL_FAILURE(Shown());
    Retype(kName, "Ana de este");
    QTest::keyClick(Control(kName), Qt::Key_Escape);
    afterEsc = Text(kName);
    SqlDataEngine& other = Other();
    // The top record is client 000001, the one open on the card.
    ASSERT_EQ(other.DataFileMove(1, movement::kTop), 0);
    ASSERT_EQ(other.BufferFldPut(1, kName, "Ana del otro"_t), 0);
    ASSERT_EQ(other.DataFileSave(1), 0);
    Ok();
    afterOk = Text(kName);
    QTest::keyClick(Control(kName), Qt::Key_Escape);  // nothing typed since: no question
  });
  ASSERT_EQ(RunScreenShow(card_, "Clientes"), 0);
  EXPECT_EQ(afterEsc, "Ana de este");
  EXPECT_EQ(afterOk, "Ana del otro");
  // Two boxes in total: the final Esc asked nothing, as the reread text counts as unchanged.
  ASSERT_EQ(dialogs.asked().size(), 2u);
  EXPECT_NE(dialogs.asked()[0].text.find("Datos Cambiados. Confirmar"), std::string::npos) << dialogs.asked()[0].text;
  EXPECT_NE(dialogs.asked()[1].text.find("Datos Cambiados"), std::string::npos) << dialogs.asked()[1].text;
  // Read through the second connection, this shows that the other runner's name is still the
  // stored one.
  EXPECT_EQ(NameOf("000001"), "Ana del otro");
}

TEST_F(RunScreenTest, TheInvoiceWithLinesIsToldNotToRunYet) {
  ScriptedDialogs dialogs;
  dialogs.AnswerBox(BoxAnswer::Ok);
  RunSession session;
  ASSERT_EQ(session.Start(data_.menuSet()), 0);
  RunAction invoice;
  ASSERT_EQ(session.Choose(3, invoice), 0);
  // The refusal is told in a box and the call still answers 0, with no window left.
  ASSERT_EQ(RunScreenShow(invoice, "Facturas"), 0);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_NE(dialogs.asked()[0].text.find("ABPANT #3 no se ejecuta"), std::string::npos) << dialogs.asked()[0].text;
  EXPECT_EQ(ScreenCounts().windows, 0);
}

TEST_F(RunScreenTest, AScreenWhoseParametersBreakARuleIsRefusedNamingItBeforeAnythingShows) {
  // Works on a copy and leaves the fixture's card as it was chosen.
  RunAction broken = card_;
  const size_t at = broken.params.find("NOMBRE{1}");
  ASSERT_NE(at, std::string::npos);
  // "NOMBRE" has 6 characters, so the X lands just before the brace and the reference becomes
  // NOMBREX{1}.
  broken.params.insert(at + 6, "X");  // a field the dictionary does not have
  EXPECT_EQ(RunScreenShow(broken, "Clientes"), rc::kSyntaxError);
  EXPECT_NE(ErrorDetailShown().find("FILEDEF$ [Field 2]: NOMBREX{1}"), std::string::npos) << ErrorDetailShown();
  EXPECT_EQ(ScreenCounts().windows, 0);
}

}  // namespace

// connection_form_test.cpp - the connection form on real widgets: filled from what is known, the
// password typed unseen and kept nowhere but in the answer, "Recordar (S/N)" keeping the answers
// for the session.
#include "shell/connection_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <fstream>
#include <sstream>

#include "forms/forms_fixture.h"
#include "format/mask_params.h"
#include "kernel/command_line.h"
#include "platform/qt_window.h"
#include "screens/screen_controls.h"
#include "support/scratch_folder.h"

namespace {

// Answers the connection form with real key events while the call that shows it is still waiting.
// The form blocks its caller, so a test hands the typing to Soon before it calls ConnectionFormAsk
// or PgLoginComplete. That callback notes what the form shows in members of the fixture, and the
// test checks them once the call has returned. The password is then looked for in the places that
// must not hold it, such as the OUTPUT file.
constexpr const char* kTyped = "Pa55-w0rd";

class ConnectionFormTest : public FormTest {
 protected:
  // Remembered logins are forgotten first, because one left over would let PgLoginComplete answer
  // without a form. OUTPUT is directed to the scratch folder before a form runs, so that Log can
  // read what was written.
  void SetUp() override {
    FormTest::SetUp();
    PgLoginForgetAll();
    log_ = folder_.runtime("out.txt");
    ASSERT_EQ(CommandLineSet(T("kestrion OUTPUT='" + log_ + "'")), 0);
  }
  void TearDown() override {
    PgLoginForgetAll();
    FormTest::TearDown();
  }
  // Fields count from 1: server, database, user, password and "Recordar".
  static QWidget* Control(uint16_t n) { return WindowWidget(ScreenFieldControl(n)); }
  // Gives kNoWindow when no screen is open, which is how the last test's callback notices that no
  // form came up.
  static WindowHandle FormWindow() { return ScreenWindowCurrent() ? ScreenWindowCurrent()->window : kNoWindow; }
  // Waits for the form, notes what it shows, answers the password and "Recordar" and accepts.
  void AnswerSoon(const char* password, const char* remember, const char* server = nullptr) {
    // The callback runs later and copies only the pointers, so the texts passed in must outlive
    // the call. Literals and kTyped do.
    Soon([=, this] {
      QWidget* window = WindowWidget(FormWindow());
      ASSERT_NE(window, nullptr);
      window->activateWindow();
      // The focus check below depends on the window being active, so typing waits for that.
      ASSERT_TRUE(QTest::qWaitForWindowActive(window));
      ++shown_;
      title_ = WinTextGet(FormWindow());
      for (uint16_t n = 1; n <= 4; ++n) initial_.push_back(WinTextGet(ScreenFieldControl(n)));
      ScreenFocusField(kFieldControlFirst);
      // Typing replaces the selected text instead of adding to it: "old" becomes "nuevo", not
      // "oldnuevo".
      if (server) QTest::keyClicks(Control(1), server);  // over the selected text
      // Three tabs starting at field 1 must end in field 4, so the focus check below also proves
      // the tab order.
      for (uint16_t n = 1; n <= 3; ++n) QTest::keyClick(Control(n), Qt::Key_Tab);
      auto* edit = qobject_cast<QLineEdit*>(Control(4));
      ASSERT_NE(edit, nullptr);
      ASSERT_EQ(QApplication::focusWidget(), edit);
      masked_ = edit->echoMode() == QLineEdit::Password;
      QTest::keyClicks(edit, password);
      // displayText is what the user sees, whereas text() would return the password itself.
      shownPassword_ = edit->displayText().toStdString();
      QTest::keyClick(edit, Qt::Key_Tab);
      QTest::keyClicks(Control(5), remember);
      // Return in the last field accepts the form and lets the waiting call go on.
      QTest::keyClick(Control(5), Qt::Key_Return);
    });
  }
  std::string Log() const { return folder_.read("out.txt"); }

  ScratchFolder folder_;
  std::string log_;
  int shown_ = 0;
  std::string title_;
  std::vector<std::string> initial_;
  bool masked_ = false;
  std::string shownPassword_;
};

TEST_F(ConnectionFormTest, AsksWithWhatIsKnownAndAnswersThePasswordUnseen) {
  PgLogin login;
  login.host = "db.example";
  login.database = "ventas";
  login.user = "mu\xC3\xB1oz";  // UTF-8 in, Windows-1252 on the form
  AnswerSoon(kTyped, "s");
  ASSERT_EQ(ConnectionFormAsk(login), 0);
  EXPECT_EQ(shown_, 1);
  EXPECT_EQ(title_, "Acceso a Datos");
  // The letter is the two bytes C3 B1 in UTF-8 and the single byte F1 in Windows-1252. The last
  // entry shows that the password starts empty.
  EXPECT_EQ(initial_, (std::vector<std::string>{"db.example", "ventas", "mu\xF1oz", ""}));
  EXPECT_TRUE(masked_);
  EXPECT_EQ(shownPassword_.find(kTyped), std::string::npos);
  EXPECT_EQ(login.host, "db.example");
  // The user name has been converted to the form's encoding and back without change.
  EXPECT_EQ(login.user, "mu\xC3\xB1oz");
  EXPECT_EQ(login.password, kTyped);
  EXPECT_TRUE(login.remember) << "'s' is yes in Spanish";
  // Neither the form's remembered answers nor the OUTPUT file keep the password.
  EXPECT_EQ(Slot(formslot::kAnswers), "");
  // Shows that the form's answers did reach the file; otherwise the missing password below would
  // prove nothing.
  EXPECT_NE(Log().find("'db.example','ventas'"), std::string::npos) << Log();
  EXPECT_EQ(Log().find(kTyped), std::string::npos) << Log();
}

TEST_F(ConnectionFormTest, ChangedServerAndNoRememberComeBack) {
  PgLogin login;
  login.host = "old";
  AnswerSoon(kTyped, "n", "nuevo");
  ASSERT_EQ(ConnectionFormAsk(login), 0);
  EXPECT_EQ(login.host, "nuevo");
  EXPECT_FALSE(login.remember);
  EXPECT_EQ(Bytes(MaskParamsCurrent()), Bytes(kMaskParamsDefault)) << "the form's logical letters are its own";
}

TEST_F(ConnectionFormTest, EscCancelsAndAnswersNothing) {
  PgLogin login;
  login.host = "db.example";
  Soon([] {
    QWidget* window = WindowWidget(FormWindow());
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // A password is typed before Esc, so the checks below show that typed text is dropped and not
    // merely absent.
    QTest::keyClicks(Control(4), kTyped);
    QTest::keyClick(Control(4), Qt::Key_Escape);
  });
  EXPECT_EQ(ConnectionFormAsk(login), rc::kCancelled);
  EXPECT_EQ(login.password, "");
  EXPECT_EQ(Log().find(kTyped), std::string::npos);
}

TEST_F(ConnectionFormTest, RememberedAnswersAreNotAskedForAgainInTheSession) {
  // PgLoginComplete asks through an installed function. The previous one is kept and put back at
  // the end, as the setting outlasts this test.
  const PgLoginAsk before = PgLoginAskInstall(ConnectionFormAsk);
  SqlTarget target{{"db.example", "ventas", "ana", ""}};
  // Starts as true, so that false afterwards shows the call set it: the password came from the
  // form and not from memory.
  bool kept = true;
  AnswerSoon(kTyped, "s");
  ASSERT_EQ(PgLoginComplete(target, kept), 0);
  EXPECT_FALSE(kept);
  EXPECT_EQ(target.password, kTyped);
  // Asked again for the same server, database and user: no form (one would be cancelled here).
  Soon([this] {
    if (FormWindow() == kNoWindow) return;
    ++shown_;
    QTest::keyClick(Control(1), Qt::Key_Escape);
  });
  SqlTarget again{{"db.example", "ventas", "ana", ""}};
  ASSERT_EQ(PgLoginComplete(again, kept), 0);
  // The callback uses this fixture, so it has to run before the test ends even though no form
  // appears.
  QTest::qWait(10);  // let the check above run
  EXPECT_TRUE(kept);
  EXPECT_EQ(again.password, kTyped);
  // Still the one form from the first call, as the second callback would have raised the count.
  EXPECT_EQ(shown_, 1);
  PgLoginAskInstall(before);
}

}  // namespace

// "Pantalla" "Informe" on the screen shown: the report in each form handed to its viewer, the
// listing saved and compared later, and the screens that have nothing to report.
#include "main_window_fixture.h"

#include "reports/screen_report.h"
#include "definitions/screen_params.h"

namespace {

// Drives the designer's main window from a script of steps and checks what the report command
// hands to a viewer. The shared base makes the expected text by calling the report operation
// directly, and the parameterised suite compares the viewed file with it for the first three
// forms. The compare form has its own test, because it reads the listing that an earlier save
// choice leaves behind. Dialog answers are queued before Run, since the boxes come up while its
// steps execute. The last test checks screens whose report fails, where a box appears and no
// viewer starts.
class ScreenReportCommandTest : public MainWindowTest {
 protected:
  // The report of the demo's screen `screen` as the report operation makes it.
  static std::string Expected(uint16_t screen) {
    PoolScope scope;
    // The parameters must be loaded before ScreenReport and dropped after it. EXPECT is used
    // because ASSERT can only stand in a function that returns void.
    EXPECT_EQ(ScreenParamsLoad(ScreenFile(EnvGet(designer::kGroup, designer::kScreenSlot), 1), screen), 0);
    // Copying the view gives the caller a string with its own bytes, which no longer depends on
    // `scope` or on the parameters dropped next.
    std::string report(ScreenReport(EnvTop(31)).view());
    (void)ScreenParamsDrop();
    return report;
  }
  static std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a `to` that contains `from` is not matched
    // again: in "a\r\n" the match at 1 becomes "<br>\r\n" and the next search starts at 7. An
    // empty `from` would match for ever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
    return text;
  }
};

struct FormCase {
  int choice;
  const char* viewer;
  bool html;
  bool saved;  // written to %TEMP%\scrreport.txt
};

class ScreenReportFormTest : public ScreenReportCommandTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(ScreenReportFormTest, TheShownScreensReportGoesToItsViewer) {
  const FormCase form = GetParam();
  CommandLine(scratch_.native("ABPANT.PAN"));
  // An old listing is replaced, not added to.
  scratch_.write("tmp/scrreport.txt", std::string(5000, 'x'));
  dialogs_.AnswerChoice(form.choice);
  std::vector<std::string> viewed;
  std::string content, expected;
  Run({{Where::MainWindow, [] {
          // The click moves the designer to screen 2 first, so a report that took the first screen
          // regardless would be noticed.
          QTest::mouseClick(WindowWidget(WinChildById(CKestrionDlg::Window(), 1503)), Qt::LeftButton);
          ASSERT_EQ(DesignerState().screenNumber, 2);
          Choose("Pantalla", "Informe");
        }},
       {Where::MainWindow, [&] {
          viewed = Viewed(form.viewer, 1);
          // The file is read before CloseMain, because a fresh report file is deleted when the
          // designer closes. An empty list is skipped here and reported by the ASSERT after the
          // run.
          if (!viewed.empty()) content = Slurp(viewed[0]);
          expected = Expected(2);
          CloseMain();
        }}});
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_EQ(dialogs_.asked()[0].caption, "Report Type");
  EXPECT_EQ(dialogs_.asked()[0].items,
            (std::vector<std::string>{"View Text Format", "  View Html Format  ", "Save to Compare", "Compare to Saved"}));
  ASSERT_EQ(viewed.size(), 1u);
  ASSERT_NE(expected.find("OPEN$=2\r\n"), std::string::npos) << "the report of screen 2, not of screen 1";
  // In the HTML form each line end gains a tag, so "OPEN$=2\r\n" is expected as "OPEN$=2<br>\r\n".
  EXPECT_EQ(content, form.html ? Replaced(expected, "\r\n", "<br>\r\n") : expected);
  if (form.saved) {
    EXPECT_EQ(viewed[0], scratch_.native("tmp/scrreport.txt"));
    EXPECT_TRUE(scratch_.exists("tmp/scrreport.txt")) << "the saved listing stays for a later compare";
  } else {
    const std::string extension = form.html ? ".html" : ".txt";
    EXPECT_EQ(viewed[0].substr(viewed[0].size() - extension.size()), extension);
    EXPECT_FALSE(std::filesystem::exists(viewed[0])) << "a fresh report file goes when the designer closes";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryForm, ScreenReportFormTest,
                         ::testing::Values(FormCase{1, "text", false, false}, FormCase{2, "html", true, false},
                                           FormCase{3, "text", false, true}),
                         [](const ::testing::TestParamInfo<FormCase>& info) {
                           return "Choice" + std::to_string(info.param.choice);
                         });

TEST_F(ScreenReportCommandTest, ComparedWithTheSavedListingAnAddedParameterIsOneDifference) {
  CommandLine(scratch_.native("ABPANT.PAN"));
  dialogs_.AnswerChoice(3);
  dialogs_.AnswerChoice(4);
  std::string differences;
  Run({{Where::MainWindow, [] { Choose("Pantalla", "Informe"); }},
       {Where::MainWindow, [&] {
          // A parameter that the report lists between EDIT$ and WRITE$.
          std::string params = scratch_.read("ABPANT.PPN");
          const std::string write = " 1 WRITE$=1\r\n";
          // The new line goes in front of the one found. The WRITE$ line must exist, since
          // inserting at npos throws.
          params.insert(params.find(write), " 1 NOEDIT$=NIF\r\n");
          scratch_.write("ABPANT.PPN", params);
          Choose("Pantalla", "Informe");
        }},
       {Where::MainWindow, [&] {
          // The text viewer has run twice by now: first for the saved listing, then for the
          // comparison, which is the second entry.
          const std::vector<std::string> viewed = Viewed("text", 2);
          if (viewed.size() == 2) differences = Slurp(viewed[1]);
          CloseMain();
        }}});
  EXPECT_EQ(differences, "#" + std::string(10, '.') + "\r\n\r\nNOEDIT$=NIF\r\n");
}

TEST_F(ScreenReportCommandTest, AScreenWithNothingToReportIsShownAsAFailure) {
  const struct {
    const char* params;  // screen 1's lines in SOLO.PPN
    const char* shown;   // part of the box's text
  } cases[] = {
      {" 2 SET$=1\r\n", "SOLO.PPN"},                 // no parameters for screen 1
      {" 1 _PRIVATE=1\r\n", "FILEOUTBOUND"},         // parameters, none of them reported
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.params);
    scratch_.write("SOLO.PAN", "\" 10 1 1Solo\"\r\n");
    scratch_.write("SOLO.PPN", c.params);
    CommandLine(scratch_.native("SOLO.PAN"));
    // The list of boxes grows over both passes, so positions count from here: the form choice is
    // at `before` and the failure box at `before + 1`.
    const size_t before = dialogs_.asked().size();
    dialogs_.AnswerChoice(1);
    Run({{Where::MainWindow, [] {
            ASSERT_TRUE(MenuItem("Pantalla", "Informe")->isEnabled());
            Choose("Pantalla", "Informe");
          }},
         {Where::MainWindow, [] { CloseMain(); }}});
    ASSERT_EQ(dialogs_.asked().size(), before + 2);
    EXPECT_NE(dialogs_.asked()[before + 1].text.find(c.shown), std::string::npos) << dialogs_.asked()[before + 1].text;
    EXPECT_TRUE(Viewed("text", 0).empty());
  }
}

}  // namespace

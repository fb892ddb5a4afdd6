// The error box: text, kind and title for warnings and errors, and the detail cleared afterwards.
#include "desktop/error_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "os/dialog_host.h"
#include "support/kernel_fixture.h"

namespace {

// Captures what ErrorBox would show, by installing a dialog host whose message box records its
// text, title and kind. SetUp empties the shared list gShown before it installs the recorder, and
// TearDown puts the previous host back. Most tests set up an error record or a detail, call
// ErrorBox and read the list; one calls ErrorBoxCompose directly and shows no box.
struct ShownBox {
  std::string text;
  std::string title;
  int kind;
};
std::vector<ShownBox> gShown;

BoxAnswer RecordBox(std::string_view text, std::string_view caption, int kind) {
  // The views are copied into strings, since the caller's text need not outlive the call.
  gShown.push_back(ShownBox{std::string(text), std::string(caption), kind});
  return BoxAnswer::Ok;
}

class ErrorBoxTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    gShown.clear();
    DialogHost host;
    host.messageBox = RecordBox;
    previous_ = DialogHostInstall(host);
  }
  void TearDown() override {
    // Undone in reverse order: the host goes back before the kernel is torn down.
    DialogHostInstall(previous_);
    KernelTest::TearDown();
  }
  DialogHost previous_;
};

TEST_F(ErrorBoxTest, TheCallersOwnMessageShowsJustTheDetail) {
  ErrorDetail(0, "Hola"_t, false);
  ErrorBox(rc::kOwnMessage);
  ASSERT_EQ(gShown.size(), 1u);
  EXPECT_EQ(gShown[0].text, "Hola");
  EXPECT_EQ(gShown[0].title, "Mensaje Informativo");
  EXPECT_EQ(gShown[0].kind, 1);
  // Showing the box uses up the detail, so it cannot turn up in a later one.
  EXPECT_EQ(ErrorDetailText().len, 0);
}

TEST_F(ErrorBoxTest, AnErrorShowsNameModuleAndDetailInAStopBox) {
  ErrorNote(note::kFirst, ErrorModule::Streams, rc::kFileNotFound, 0);
  ErrorDetail(0, "C:\\apps\\ABDICC.DAT"_t, true);
  // With kNone the box takes the error from the last record, here the one noted above.
  ErrorBox(kNone);
  ASSERT_EQ(gShown.size(), 1u);
  EXPECT_EQ(gShown[0].text, "Error Fichero no encontrado(Streams): C:\\apps\\ABDICC.DAT");
  EXPECT_EQ(gShown[0].title, "Error") << "the fatal title is for what ends the program";
  EXPECT_EQ(gShown[0].kind, 3);
  EXPECT_EQ(ErrorLast().code, rc::kFileNotFound);  // the record stays
  // The record is still there but the detail is gone, so the same error now ends after the module,
  // without the colon.
  ErrorBox(kNone);
  EXPECT_EQ(gShown[1].text, "Error Fichero no encontrado(Streams)");
}

TEST_F(ErrorBoxTest, ComposedFromTakenTextsAsTheBoxWould) {
  ErrorTextParts parts;
  parts.warning = "W";
  parts.errorPrefix = "E:";
  parts.moduleName = "Mod";
  // A warning shows its text alone under the information title; prefix and module stay out of it.
  const ErrorBoxContent warning = ErrorBoxCompose(20, parts, "info", "fatal");
  EXPECT_EQ(warning.text, "W");
  EXPECT_EQ(warning.title, "info");
  EXPECT_EQ(warning.kind, kErrorBoxWarningKind);
  // An error is joined as prefix, name and module: "E:" + "Memory Leaks" + "(Mod)". Memory leaks
  // take the fatal title, where a file not found is titled "Error".
  const ErrorBoxContent error = ErrorBoxCompose(rc::kMemoryLeaks, parts, "info", "fatal");
  EXPECT_EQ(error.text, "E:Memory Leaks(Mod)");
  EXPECT_EQ(error.title, "fatal");
  EXPECT_EQ(error.kind, kErrorBoxErrorKind);
}

TEST_F(ErrorBoxTest, SuccessShowsInAnInformationBox) {
  // Success is shown too, with no error noted beforehand.
  ErrorBox(rc::kOk);
  ASSERT_EQ(gShown.size(), 1u);
  EXPECT_EQ(gShown[0].text, "Proceso Completado Satisfactoriamente");
  EXPECT_EQ(gShown[0].title, "Mensaje Informativo");
  EXPECT_EQ(gShown[0].kind, kErrorBoxInformationKind);
}

}  // namespace

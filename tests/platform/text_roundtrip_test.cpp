// Windows-1252 texts through an edit control: every byte comes back as it went in.
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "platform/edit_selection.h"
#include "platform/qt_window.h"
#include "window_fixture.h"

namespace {

using EditTexts = WindowTest;

TEST_F(EditTexts, EveryByteSurvivesTheRoundTripThroughAnEditControl) {
  const WindowHandle window = WinCreate("KestrionText"_t, "t"_t, 0, 0, 0, 300, 100, ClosingProc);
  const WindowHandle edit = WinCreateControl(window, kClassEdit, "", ws::kChild | ws::kVisible, 5, 5, 250, 22, 1);
  std::string all;
  for (int byte = 0x20; byte <= 0xFF; ++byte) all += static_cast<char>(byte);
  WinSetText(edit, TextRef(all.data(), static_cast<uint16_t>(all.size())));
  EXPECT_EQ(Bytes(WinGetText(edit, 0xFFFF)), all.substr(0, 383));
  EXPECT_EQ(WinTextGet(edit), all);
  EXPECT_EQ(Bytes(WinGetText(edit, 5)), " !\"#$");
  EXPECT_EQ(WinGetText(kNoWindow, 10).code(), 163);

  // Accented letters typed by the user are kept as they are: "año" stays "a\xF1o".
  WinTextSet(edit, "");
  for (QChar typed : QString::fromUtf8("a\u00F1o \u00C1\u20AC")) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(typed));
    QApplication::sendEvent(WindowWidget(edit), &key);
  }
  EXPECT_EQ(WinTextGet(edit), "a\xF1o \xC1\x80");
  WinDestroy(window);
}

TEST_F(EditTexts, MultiLineEditsHoldTheSystemsLineEnds) {
  const WindowHandle window = WinCreate("KestrionText"_t, "t"_t, 0, 0, 0, 300, 200, ClosingProc);
  const WindowHandle edit = WinCreateControl(window, kClassEdit, "", ws::kChild | ws::kEditMultiline, 0, 0, 250, 150, 2500);
  WinTextSet(edit, "uno\r\ndos\xE9\r\n");
  EXPECT_EQ(WinTextGet(edit), "uno\r\ndos\xE9\r\n");
  WinDestroy(window);
}

// Caret and selection offsets count each line break as CR LF, so an offset found in the text names
// the same character in the edit.
TEST_F(EditTexts, SelectionOffsetsAreThoseOfTheTextWithItsLineEnds) {
  const WindowHandle window = WinCreate("KestrionText"_t, "t"_t, 0, 0, 0, 300, 200, ClosingProc);
  const WindowHandle edit = WinCreateControl(window, kClassEdit, "", ws::kChild | ws::kEditMultiline, 0, 0, 250, 150, 2500);
  WinTextSet(edit, "ab\r\n\r\ncd|e");
  const std::string text = WinTextGet(edit);
  const int bar = static_cast<int>(text.find('|'));
  EditSelectionSet(edit, bar, bar + 1);
  EXPECT_EQ(EditSelection(edit), (PixelPoint{bar, bar + 1}));
  EXPECT_EQ(qobject_cast<QPlainTextEdit*>(WindowWidget(edit))->textCursor().selectedText(), "|");
  EditSelectionSet(edit, 0, -1);
  EXPECT_EQ(EditSelection(edit), (PixelPoint{0, static_cast<int>(text.size())}));
  WinDestroy(window);
}

}  // namespace

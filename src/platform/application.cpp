// application.cpp - the Qt application object, the command line and the simplest windows.
#include "platform/application.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <memory>

#include "platform/codepage.h"
#include "platform/qt_text.h"

namespace {
std::unique_ptr<QApplication> gApp;
}

void PlatformInit(int& argc, char** argv) {
  if (!QApplication::instance()) gApp = std::make_unique<QApplication>(argc, argv);
}

std::u16string ProcessCommandLine(int argc, char** argv) {
  std::u16string line;
  for (int i = 0; i < argc; ++i) {
    std::u16string item = Utf8ToUtf16(argv[i]);
    if (i) line += u' ';
    if (item.empty() || item.find_first_of(u" \t") != std::u16string::npos)
      line += u'"' + item + u'"';
    else
      line += item;
  }
  return line;
}

void PlatformMessageBox(std::string_view text, std::string_view title, BoxKind kind) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (kind) {
    case BoxKind::Exclamation: icon = QMessageBox::Warning; break;
    case BoxKind::Question: icon = QMessageBox::Question; break;
    case BoxKind::Stop: icon = QMessageBox::Critical; break;
    case BoxKind::Information: icon = QMessageBox::Information; break;
    case BoxKind::Plain: break;
  }
  QMessageBox box(icon, ToQString(title), ToQString(text), QMessageBox::Ok);
  box.exec();
}

void RunPlaceholderWindow(std::string_view caption) {
  QWidget window;
  window.setWindowTitle(ToQString(caption));
  window.resize(640, 480);
  window.show();
  QApplication::exec();
}

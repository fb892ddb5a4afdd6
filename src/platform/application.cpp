// application.cpp - the Qt application object, the command line and the simplest windows.
#include "platform/application.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <memory>

#include "platform/os/codepage.h"
#include "platform/os/dialog_host.h"
#include "platform/qt_text.h"

namespace {

std::unique_ptr<QApplication> gApp;

BoxAnswer QtMessageBox(std::string_view text, std::string_view caption, int kind) {
  using B = QMessageBox;
  struct Look { B::Icon icon; B::StandardButtons buttons; };
  static const Look looks[] = {
      {B::Information, B::Ok},         {B::Warning, B::Ok},           {B::Information, B::Ok | B::Cancel},
      {B::Critical, B::Ok},            {B::Critical, B::Retry | B::Cancel},
      {B::Information, B::Yes | B::No}, {B::Information, B::Yes | B::No | B::Cancel},
  };
  const Look look = kind >= 0 && kind < 7 ? looks[kind] : Look{B::NoIcon, B::Ok};
  QMessageBox box(look.icon, ToQString(caption), ToQString(text), look.buttons);
  switch (box.exec()) {
    case B::Ok: return BoxAnswer::Ok;
    case B::Cancel: return BoxAnswer::Cancel;
    case B::Yes: return BoxAnswer::Yes;
    case B::No: return BoxAnswer::No;
    case B::Retry: return BoxAnswer::Retry;
    default: return BoxAnswer::None;
  }
}

}  // namespace

void PlatformInit(int& argc, char** argv) {
  if (!QApplication::instance()) gApp = std::make_unique<QApplication>(argc, argv);
  DialogHost host;
  host.messageBox = QtMessageBox;
  DialogHostInstall(host);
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

void RunPlaceholderWindow(std::string_view caption) {
  QWidget window;
  window.setWindowTitle(ToQString(caption));
  window.resize(640, 480);
  window.show();
  QApplication::exec();
}

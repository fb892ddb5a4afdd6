// application.cpp - the Qt application object, the command line and the simplest windows.
#include "platform/application.h"

#include <QApplication>
#include <memory>

#include "platform/os/codepage.h"
#include "platform/native_dialogs.h"
#include "platform/qt_text.h"

namespace {

std::unique_ptr<QApplication> gApp;

}  // namespace

void PlatformInit(int& argc, char** argv) {
  if (!QApplication::instance()) gApp = std::make_unique<QApplication>(argc, argv);
  NativeDialogsInstall();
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

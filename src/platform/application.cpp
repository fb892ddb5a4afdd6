// application.cpp - the Qt application object, its orderly end, termination requests, the command line.
#include "platform/application.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>

#include "os/codepage.h"
#include "platform/native_dialogs.h"
#include "platform/qt_text.h"
#include "platform/qt_window.h"

namespace {

// Owned here and destroyed by PlatformShutdown: left to the C library's exit handlers, the
// application object would be destroyed after the window layer's tables and crash the exit.
std::unique_ptr<QApplication> gApp;

// A termination request reaches the event loop through this pipe (a signal handler may only write).
int gTerminatePipe[2] = {-1, -1};
bool gTerminateRequested = false;
std::unique_ptr<QSocketNotifier> gTerminateNotifier;
constexpr int kCloseRetryMs = 50;

void OnTerminateSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(gTerminatePipe[1], &byte, 1);
}

// Closes the visible top-level windows as their close buttons would (a dialog such as the folder
// chooser or a start-up box is cancelled so), the modal ones first: a window disabled by a modal
// window above it is asked once that window has gone and its loop has ended. Until one of the
// program's own windows has been asked (the request came during start-up, or closed only a box
// before the main window), or while one waits behind a modal window, tries again shortly; after
// that, whatever the window asks in answer (keep unsaved changes?) is the user's.
void CloseTopLevelWindows() {
  bool ownWindowAsked = false, ownWindowWaits = false;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    const bool own = WindowTableHandleOf(top) != kNoWindow;
    if (!top->isEnabled()) {
      ownWindowWaits = ownWindowWaits || own;
      continue;
    }
    ownWindowAsked = ownWindowAsked || own;
    top->close();
  }
  if (!ownWindowAsked || ownWindowWaits) QTimer::singleShot(kCloseRetryMs, CloseTopLevelWindows);
}

void TerminateRequestsWatch() {
  if (pipe2(gTerminatePipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action {};
  action.sa_handler = OnTerminateSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  gTerminateNotifier = std::make_unique<QSocketNotifier>(gTerminatePipe[0], QSocketNotifier::Read);
  QObject::connect(gTerminateNotifier.get(), &QSocketNotifier::activated, [] {
    char bytes[16];
    while (read(gTerminatePipe[0], bytes, sizeof bytes) > 0) {
    }
    gTerminateRequested = true;
    CloseTopLevelWindows();
  });
}

void TerminateRequestsStop() {
  signal(SIGTERM, SIG_DFL);
  gTerminateNotifier.reset();
  for (int& end : gTerminatePipe) {
    if (end >= 0) close(end);
    end = -1;
  }
}

}  // namespace

void PlatformInit(int& argc, char** argv) {
  if (!QApplication::instance()) gApp = std::make_unique<QApplication>(argc, argv);
  NativeDialogsInstall();
  if (gApp) TerminateRequestsWatch();
}

bool PlatformTerminateRequested() { return gTerminateRequested; }

void PlatformShutdown() {
  TerminateRequestsStop();
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (const WindowHandle window = WindowTableHandleOf(top); window != kNoWindow) WinDestroy(window);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  gApp.reset();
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

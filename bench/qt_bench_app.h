// qt_bench_app.h - the one QApplication (offscreen platform) of a benchmark program with windows.
#pragma once

#include <QApplication>
#include <cstdlib>
#include <string>

#include "expr/runtime_startup.h"
#include "kernel/text_ref.h"
#include "platform/application.h"

// Creates the application and installs the window layer's dialogs on first use.
// The application is never destroyed: destroyed by the exit handlers it would outlive Qt's own
// global tables (the input devices) and crash the program's exit, losing its buffered report.
inline void EnsureApplication() {
  static QApplication* app = nullptr;
  if (app) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "kestrion_bench";
  static char* argv[] = {name, nullptr};
  app = new QApplication(argc, argv);
  PlatformInit(argc, argv);
}

// The runtime of a benchmark with windows, started once the application exists (window records
// take the cell size from the system font) and stopped with it.
struct WindowedBenchRuntime {
  WindowedBenchRuntime() {
    EnsureApplication();
    (void)RuntimeStart([] { return RuntimeCommandLineInit("kestrion-bench"_t); });
  }
  ~WindowedBenchRuntime() { RuntimeStop(); }
};

// A view of a benchmark's own string as a counted text.
inline TextRef BenchText(const std::string& s) { return TextRef(s.data(), static_cast<uint16_t>(s.size())); }

// qt_bench_app.h - the one QApplication (offscreen platform) of a benchmark program with windows.
#pragma once

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "platform/application.h"

// Creates the application and installs the window layer's dialogs on first use.
inline void EnsureApplication() {
  static std::unique_ptr<QApplication> app;
  if (app) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "kestrion_bench";
  static char* argv[] = {name, nullptr};
  app = std::make_unique<QApplication>(argc, argv);
  PlatformInit(argc, argv);
}

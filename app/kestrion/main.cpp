// main.cpp - the Kestrion designer.
#include "platform/application.h"
#include "platform/os/dialog_host.h"
#include "shell/main_window.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  PlatformInit(argc, argv);
  StartupHooks hooks;
  hooks.runMainWindow = [] {
    CKestrionDlg window;
    window.DoModal();
  };
  hooks.showBox = [](std::string_view text, std::string_view title, int kind) { HostMessageBox(text, title, kind); };
  KestrionAppRun(ProcessCommandLine(argc, argv), hooks);
  PlatformShutdown();
  return 0;
}

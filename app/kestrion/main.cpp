// main.cpp - the Kestrion designer.
#include "platform/application.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  PlatformInit(argc, argv);
  StartupHooks hooks;
  hooks.runMainWindow = [] { RunPlaceholderWindow("Kestrion (Beta)"); };
  hooks.showBox = PlatformMessageBox;
  KestrionAppRun(ProcessCommandLine(argc, argv), hooks);
  return 0;
}

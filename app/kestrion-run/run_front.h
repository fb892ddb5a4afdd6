// run_front.h - the runner's front end on the window layer: the application list, the menus as
// choice lists, and each screen a menu leads to run in a window of its own. What the runner does
// next is the runner library's answer (src/runner); this only shows it and hands back the choice.
#pragma once

#include <string>

// The program's arguments: APPFILE (a ZRA, or the folder holding one) and an optional ID; the
// OPTION=VALUE items are read by the runtime from the command line.
struct RunArguments {
  std::string appFile;  // native path as given
  std::string id;
  bool usable = false;  // false: no APPFILE, or more than two items that are not options
};
RunArguments RunArgumentsOf(int argc, char** argv);

// Exit statuses of the program.
inline constexpr int kRunExitOk = 0;
inline constexpr int kRunExitFailed = 1;
inline constexpr int kRunExitUsage = 2;

// Runs the application the arguments name until its first menu is left, a start-up failure has
// been shown, or a termination request came. The exit status.
int RunFront(const RunArguments& arguments);

// application.h - the process as the window system sees it: start, command line, top-level loop, end.
//
// Everything outside src/platform reaches the window system only through headers like this one;
// none of them names a Qt type.
#pragma once

#include <string>

#include "kernel/text_ref.h"

// Brings the window system up and installs the Qt dialog host. Call once, first thing in main().
// From then on a termination request (SIGTERM, as a desktop session sends at its end) closes the
// top-level windows as their close buttons would, once the event loop runs.
void PlatformInit(int& argc, char** argv);

// True once a termination request has come: a program that shows one modal window after another
// (the application runner) ends rather than showing the next.
bool PlatformTerminateRequested();
// Takes the window system down in order: every window left is destroyed, deferred deletions run,
// then the application object goes. Call once, last thing in main(), before returning.
void PlatformShutdown();

// The process command line as one 16-bit text, as the application's path and arguments would be
// written at a prompt: items separated by blanks, items holding blanks or nothing enclosed in quotes.
std::u16string ProcessCommandLine(int argc, char** argv);

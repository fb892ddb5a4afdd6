// application.h - the process as the window system sees it: start, command line, top-level loop.
//
// Everything outside src/platform reaches the window system only through headers like this one;
// none of them names a Qt type.
#pragma once

#include <string>

#include "kernel/text_ref.h"

// Brings the window system up and installs the Qt dialog host. Call once, first thing in main().
void PlatformInit(int& argc, char** argv);

// The process command line as one 16-bit text, as the application's path and arguments would be
// written at a prompt: items separated by blanks, items holding blanks or nothing enclosed in quotes.
std::u16string ProcessCommandLine(int argc, char** argv);

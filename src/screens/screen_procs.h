// screen_procs.h - what the screen's window procedures share: the procedures they replaced, and
// whether a text change of a control is the runtime's own.
#pragma once

#include "platform/window.h"

// Keeps the procedure a field control had before the runtime's replaced it.
void ScreenProcKeep(WindowHandle control, WindowProc previous);
// The kept procedure (null when none: the window system's default).
WindowProc ScreenProcPrevious(WindowHandle control);

// While one of these lives, text changes of controls are the runtime's own: they are not edits.
class ProgrammaticText {
 public:
  ProgrammaticText();
  ~ProgrammaticText();
  ProgrammaticText(const ProgrammaticText&) = delete;
  ProgrammaticText& operator=(const ProgrammaticText&) = delete;
  static bool active();
};

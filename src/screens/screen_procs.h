// screen_procs.h - what the screen's window procedures share, kept in the window record of the
// window they serve: the procedures they replaced, and whether a text change of a control is the
// runtime's own.
#pragma once

#include "platform/window.h"

// Keeps the procedure a field control had before the runtime's `own` replaced it.
void ScreenProcKeep(WindowHandle control, WindowProc own, WindowProc previous);
// The procedure `own` replaced in the control (null when none: the window system's default).
WindowProc ScreenProcPrevious(WindowHandle control, WindowProc own);

// While one of these lives, text changes of the controls of the screen window `window` are the
// runtime's own: they are not edits.
class ProgrammaticText {
 public:
  explicit ProgrammaticText(WindowHandle window);
  ~ProgrammaticText();
  ProgrammaticText(const ProgrammaticText&) = delete;
  ProgrammaticText& operator=(const ProgrammaticText&) = delete;
  static bool active(WindowHandle window);

 private:
  WindowHandle window_;
};

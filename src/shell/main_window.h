// main_window.h - CKestrionDlg: the designer's one top-level window.
//
// The window owns no controls of its own: the designers make theirs in its client area. It routes
// the menu commands, the structure editor's list clicks and the edit area's changes, and guards
// against closing with unsaved changes.
#pragma once

#include "platform/window.h"

class CKestrionDlg {
 public:
  // Client size in dialog units.
  static constexpr int kWidthUnits = 496, kHeightUnits = 353;

  // Clears the designer state (kinds, modified mask, screen number and count).
  CKestrionDlg();
  ~CKestrionDlg();
  CKestrionDlg(const CKestrionDlg&) = delete;
  CKestrionDlg& operator=(const CKestrionDlg&) = delete;

  // Makes the window (captioned "Kestrion (Beta)", menu 129, icon 128, the designer picture), runs
  // the first showing (the file named on the command line, or the application folder choice), then
  // shows it and runs its loop until it is closed. False when the first showing ended the program
  // (the folder choice was cancelled).
  bool DoModal();

  // The window while it exists; kNoWindow before DoModal and after closing.
  static WindowHandle Window();

 private:
  static intptr_t Proc(const WindowMessage& message);
};

// screen_run.h - a designed screen run in a runtime window, as the screen runtime shows any screen.
//
// The screen is built from its parameter text and the fields and texts of its layout: texts become
// labels at their rows and columns, fields controls of their types and widths in the tab order of
// EDIT$, NOEDIT$ and HIDDEN$, with their masks, alarms, assignments and perform expressions, the
// key map and the "Ok" button, in a window of the kind that belongs to the screen's type. The
// fields start from a value source (a data engine would hand over a record's values here) or,
// without one, from their assignments. The run writes nothing: the typed values live in the
// window record until the window closes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "definitions/field_descriptor.h"
#include "definitions/screen_type.h"
#include "kernel/text_ref.h"
#include "os/window_handle.h"

// A text of the layout at its row and column.
struct ScreenRunText {
  uint16_t row = 0;
  uint16_t column = 0;
  std::string text;
};

// The text field n (1-based) starts from, as a new accumulator, or a failed text.
using ScreenRunValues = std::function<TextRef(uint16_t n, const ScreenFieldDesc& field)>;

// A command given in the running screen by its key map or a button, as its identifier less 3000
// (so the "Ok" button is 100). The answer is the action's result (0: the screen stays as it is),
// or kScreenRunPassOn to let the form handle the command as it would without this hook.
using ScreenRunCommand = std::function<int(uint16_t command)>;
inline constexpr int kScreenRunPassOn = -1;
// Asked before Esc or the close button closes the running screen: false keeps it open.
using ScreenRunLeave = std::function<bool()>;

struct ScreenRunRequest {
  std::string title;
  std::string params;                  // the screen's parameter text
  std::vector<ScreenFieldDesc> fields; // placed: row, column, width, type, file and field number
  std::vector<ScreenRunText> texts;
  ScreenRunValues values;              // null: each field's assignment, or the empty text
  ScreenRunCommand command;            // null: every command handled by the form
  ScreenRunLeave leave;                // null: Esc and the close button close the screen
  std::function<void()> opened;        // called once the window shows the fields' first values
  WindowHandle owner = kNoWindow;      // waits, disabled, while the screen runs (none: the current
                                       // runtime window)
  bool dataFiles = false;              // false: the fields' links to data files are cut once the
                                       // screen is built (their order stays), so that values live in
                                       // the window only; true when a data-file engine serves them
};

// The runtime window kind of a screen type: basic 2 (Mant), extended 1 (LnMant), menu 0, report 6
// (DevSel).
uint16_t ScreenWindowKindOf(ScreenType type);

// Builds the screen and opens its window, made current, with its grid (SCREENSIZE$, else the
// extent of the layout) active until the window is finished. The owner is disabled until this
// window goes. 0, or the first failure with nothing left open.
[[nodiscard]] ResultCode ScreenRunOpen(const ScreenRunRequest& request);
// Opens the screen and runs it until its window is closed (Esc, the close button or the "Ok"
// button), then closes it. Tab, Enter or Down past the last field checks it and goes on to the
// first: the screen is a record being edited, not a form that the last field ends. _CUREDFLD, _LASTKEY and _KEYMAP are as they were
// before. 0, or the opening's failure (nothing was shown).
[[nodiscard]] ResultCode ScreenRun(const ScreenRunRequest& request);

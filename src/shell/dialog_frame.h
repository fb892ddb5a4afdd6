// dialog_frame.h - small modal dialogs of labelled edits, laid out in dialog units.
//
// The dialog units give each dialog its least size; when the user makes the window larger, the
// last edit of each row widens with it and the buttons below the edits keep their place at the
// bottom right corner.
//
// Enter in any edit asks the dialog's check and closes the dialog with OK when the check agrees; Esc
// (wherever the focus is) or the title bar's close button cancel; Tab goes round the edits. A dialog may have push buttons:
// the one with identifier 1 acts as Enter, the others call the dialog's button handler.
// While it runs it is modal (no other window takes input) and the window that owns it is disabled.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window.h"

// An edit with its label; positions and sizes in dialog units.
struct DialogEditSpec {
  uint16_t id = 0;
  std::string label;  // Windows-1252
  int labelX = 0, labelWidth = 0;
  int x = 0, y = 0, width = 0;
  uint32_t style = 0;  // edit styles (ws::kEdit...) added to a visible tab-stop child edit
  int limit = 0;       // the most characters the edit takes; 0: no limit of its own
};

// A push button; position and size in dialog units.
struct DialogButtonSpec {
  uint16_t id = 0;
  std::string caption;  // Windows-1252
  int x = 0, y = 0, width = 0, height = 0;
};
inline constexpr uint16_t kDialogOkId = 1;

struct DialogSpec {
  std::string caption;
  int width = 0, height = 0;  // client size in dialog units
  std::vector<DialogEditSpec> edits;
  std::vector<DialogButtonSpec> buttons;
};

// Dialog units in pixels, from the system font: x times its average character width / 4, y times
// its character height / 8.
PixelPoint DialogUnits(int x, int y);

// How a modal dialog ended.
enum class DialogOutcome {
  kNotCreated,  // its window could not be made: nothing was shown
  kCancelled,   // Esc, the title bar's close button or a cancelling button
  kAccepted,    // OK, the dialog's check agreeing
};

// The one modal loop of the shell's dialogs: `owner` disabled, the dialog shown and `shown` called
// (to give the focus), messages dispatched until the dialog is gone, then `owner` enabled and
// focused again.
void DialogModalLoop(WindowHandle dialog, WindowHandle owner, const std::function<void()>& shown);

class ModalDialog {
 public:
  explicit ModalDialog(DialogSpec spec) : spec_(std::move(spec)) {}
  ModalDialog(const ModalDialog&) = delete;
  ModalDialog& operator=(const ModalDialog&) = delete;

  // Makes the dialog centred on the screen with the given edit texts (in the order of the
  // DialogSpec's edits) and runs it in the modal loop; answers how it ended. `check` runs on
  // Enter; it may read and change the texts and focus an edit, and answers whether to close.
  [[nodiscard]] DialogOutcome Run(WindowHandle owner, const std::vector<std::string>& texts,
                                  const std::function<bool(ModalDialog&)>& check);
  // What a click on a button other than 1 does while the dialog runs (set before Run).
  void OnButton(std::function<void(ModalDialog&, uint16_t)> handler) { onButton_ = std::move(handler); }

  // The edit's text while the dialog is open; after Run, the text it had when it closed with OK.
  std::string Text(uint16_t id) const;
  void SetText(uint16_t id, std::string_view text);
  // Focuses the edit with all its text selected.
  void FocusSelected(uint16_t id);

 private:
  struct Placed {
    PixelRect label, edit;
    bool lastOfRow = false;  // widens with the window
  };
  // Where each label and edit goes, in pixels: the dialog units of the DialogSpec, but a label
  // never narrower than its text in the font (what follows it on its row moves right) and an edit
  // never lower than the font needs; `client` grows to hold them all.
  std::vector<Placed> Layout(PixelPoint& client) const;
  // Moves the controls to follow the window's client size (at least the laid-out one).
  void Follow();
  static intptr_t EditProc(const WindowMessage& message);
  static intptr_t DialogProc(const WindowMessage& message);
  void Enter();

  DialogSpec spec_;
  WindowHandle window_ = kNoWindow;
  std::vector<Placed> placed_;
  PixelPoint laidOut_;  // the client size the layout was made for
  std::function<bool(ModalDialog&)> check_;
  std::function<void(ModalDialog&, uint16_t)> onButton_;
  std::vector<std::string> closedTexts_;
  bool accepted_ = false;
};

// scripted_dialogs.cpp - the dialog host that answers from a queue.
#include "os/scripted_dialogs.h"

// Replaces the modal dialogs with static callbacks that reach the live object through this
// pointer. Each callback packs its request into a log entry and passes it to Take, which decides
// whether the front answer fits. Objects nest like a stack: the constructor saves the outer object
// and host and the destructor puts both back, so they must be destroyed in reverse order of
// creation.
ScriptedDialogs* ScriptedDialogs::active_ = nullptr;

ScriptedDialogs::ScriptedDialogs() : outer_(active_) {
  // Starting from a copy of the current host keeps its other entries working.
  DialogHost host = DialogHostCurrent();
  host.messageBox = Box;
  host.fileDialog = File;
  host.folderBrowser = Folder;
  host.popupMenu = Menu;
  host.choiceBox = Choice;
  previous_ = DialogHostInstall(host);
  active_ = this;
}

ScriptedDialogs::~ScriptedDialogs() {
  DialogHostInstall(previous_);
  active_ = outer_;
}

bool ScriptedDialogs::Take(AskedDialog asked, ScriptedAnswer& answer) {
  ScriptedDialogs& self = *active_;
  // A mismatched answer stays at the front: with a file answer queued, a message box is cancelled
  // and the next file dialog still gets it.
  const bool matches = !self.answers_.empty() && self.answers_.front().kind == asked.kind;
  if (matches) {
    answer = self.answers_.front();
    self.answers_.pop_front();
  }
  asked.unanswered = !matches;
  self.asked_.push_back(std::move(asked));
  return matches;
}

BoxAnswer ScriptedDialogs::Box(std::string_view text, std::string_view caption, int kind) {
  ScriptedAnswer answer;
  AskedDialog asked{DialogKind::MessageBox, std::string(text), std::string(caption), kind, {}, {}, false};
  return Take(std::move(asked), answer) ? answer.box : BoxAnswer::Cancel;
}

bool ScriptedDialogs::File(const FileDialogRequest& request, std::string& chosen) {
  ScriptedAnswer answer;
  AskedDialog asked{DialogKind::FileDialog, {}, {}, 0, request, {}, false};
  // An empty path is consumed and logged as answered, yet reports a cancel and leaves chosen
  // untouched.
  if (!Take(std::move(asked), answer) || answer.path.empty()) return false;
  chosen = answer.path;
  return true;
}

bool ScriptedDialogs::Folder(std::string_view start, std::string_view title, std::string& chosen) {
  ScriptedAnswer answer;
  AskedDialog asked{DialogKind::FolderBrowser, std::string(start), std::string(title), 0, {}, {}, false};
  if (!Take(std::move(asked), answer) || answer.path.empty()) return false;
  chosen = answer.path;
  return true;
}

int ScriptedDialogs::Menu(WindowHandle, const std::vector<std::string>& items, const PixelPoint*) {
  ScriptedAnswer answer;
  AskedDialog asked{DialogKind::PopupMenu, {}, {}, 0, {}, items, false};
  return Take(std::move(asked), answer) ? answer.number : 0;
}

uint16_t ScriptedDialogs::Choice(std::string_view title, const std::vector<std::string>& choices, int flags,
                                 const PixelPoint*) {
  ScriptedAnswer answer;
  AskedDialog asked{DialogKind::ChoiceBox, {}, std::string(title), flags, {}, choices, false};
  // The cast keeps the low 16 bits, so a scripted -1 comes back as 65535.
  return Take(std::move(asked), answer) ? static_cast<uint16_t>(answer.number) : 0;
}

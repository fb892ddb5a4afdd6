// scripted_dialogs.h - answers the modal dialogs from a queue of scripted answers (for tests).
//
// While a ScriptedDialogs object lives it is the dialog host for message boxes, file dialogs, the
// folder browser, popup menus and the choice window: each request takes the next answer from the
// queue and is written to the log of what was asked. A request whose kind does not match the next
// answer, or that finds the queue empty, is answered as cancelled and logged with `unanswered` set.
// Whether a runtime window is open, the input queue and the following of programs stay with the host
// that was installed before.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "os/dialog_host.h"

enum class DialogKind { MessageBox, FileDialog, FolderBrowser, PopupMenu, ChoiceBox };

struct ScriptedAnswer {
  DialogKind kind = DialogKind::MessageBox;
  BoxAnswer box = BoxAnswer::None;  // message boxes
  std::string path;                 // file dialogs and folder browser; empty: cancelled
  int number = 0;                   // popup menus and choice windows
};

// One request as the runtime made it.
struct AskedDialog {
  DialogKind kind = DialogKind::MessageBox;
  std::string text;     // box text; folder browser's start folder
  std::string caption;  // box caption; folder browser's and choice window's title
  int flags = 0;        // box kind; choice window flags
  FileDialogRequest file;
  std::vector<std::string> items;  // popup menu and choice window items
  bool unanswered = false;
};

class ScriptedDialogs {
 public:
  ScriptedDialogs();
  ~ScriptedDialogs();
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  void AnswerBox(BoxAnswer answer) { answers_.push_back({DialogKind::MessageBox, answer, {}, 0}); }
  void AnswerFile(std::string path) { answers_.push_back({DialogKind::FileDialog, {}, std::move(path), 0}); }
  void AnswerFolder(std::string path) { answers_.push_back({DialogKind::FolderBrowser, {}, std::move(path), 0}); }
  void AnswerMenu(int item) { answers_.push_back({DialogKind::PopupMenu, {}, {}, item}); }
  void AnswerChoice(int item) { answers_.push_back({DialogKind::ChoiceBox, {}, {}, item}); }

  const std::vector<AskedDialog>& asked() const { return asked_; }
  size_t pending() const { return answers_.size(); }

 private:
  static ScriptedDialogs* active_;
  static bool Take(AskedDialog asked, ScriptedAnswer& answer);
  static BoxAnswer Box(std::string_view text, std::string_view caption, int kind);
  static bool File(const FileDialogRequest& request, std::string& chosen);
  static bool Folder(std::string_view start, std::string_view title, std::string& chosen);
  static int Menu(WindowHandle owner, const std::vector<std::string>& items, const PixelPoint* at);
  static uint16_t Choice(std::string_view title, const std::vector<std::string>& choices, int flags,
                         const PixelPoint* at);

  std::deque<ScriptedAnswer> answers_;
  std::vector<AskedDialog> asked_;
  DialogHost previous_;
  ScriptedDialogs* outer_ = nullptr;
};

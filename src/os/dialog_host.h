// dialog_host.h - the modal dialogs the runtime asks of the window system.
//
// The runtime below the window layer (kernel, files, expression language, batch tool) never talks to
// a toolkit. It asks this host, which the window layer fills in when it starts (PlatformInit); the
// host also follows, on the event loop, programs the runtime started without waiting. Without
// a window layer (kestrion-cli, non-UI tests) a box is written to standard error and answers as if
// confirmed, and every other dialog answers as cancelled. Tests answer from a script instead
// (os/scripted_dialogs.h). All texts are Windows-1252; paths are in the runtime's form
// (backslashes, see native_path.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "os/window_handle.h"

// What the user pressed.
enum class BoxAnswer { None = 0, Ok, Cancel, Yes, No, Retry, Abort, Ignore, Save, Discard };

// One entry of a file dialog's type list: "Ficheros de Pantalla (*.PAN)" and "*.PAN".
struct FileFilter {
  std::string description;
  std::string pattern;
  friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

// What a file dialog shows.
struct FileDialogRequest {
  bool save = false;
  std::string proposedName;       // the file-name box's first content
  std::vector<FileFilter> filters;
  std::string defaultExtension;   // without the dot; added to a typed name that has none (save)
};

// Box kinds: 0 information/OK, 1 exclamation/OK, 2 information/OK+Cancel, 3 stop/OK,
// 4 stop/Retry+Cancel, 5 information/Yes+No, 6 information/Yes+No+Cancel, 7 exclamation/Save+
// Discard+Cancel with Cancel the default (the question before unsaved changes go), other: no
// icon/OK.
inline constexpr int kBoxSaveDiscardCancel = 7;
struct DialogHost {
  BoxAnswer (*messageBox)(std::string_view text, std::string_view caption, int kind) = nullptr;
  // True with the chosen full path in `chosen`; false when cancelled.
  bool (*fileDialog)(const FileDialogRequest& request, std::string& chosen) = nullptr;
  // True with the chosen folder in `chosen`; false when cancelled. `start` is never empty.
  bool (*folderBrowser)(std::string_view start, std::string_view title, std::string& chosen) = nullptr;
  // The 1-based number of the chosen item, 0 for none. `at` null: at the mouse position.
  int (*popupMenu)(WindowHandle owner, const std::vector<std::string>& items, const PixelPoint* at) = nullptr;
  // The choice window: 1-based number of the chosen item, 0 when cancelled. Title and items are not
  // empty. `at` null: placed as the flags say; otherwise its top-left corner on the screen.
  uint16_t (*choiceBox)(std::string_view title, const std::vector<std::string>& choices, int flags,
                        const PixelPoint* at) = nullptr;
  // Whether a runtime window (window registry) is open.
  bool (*runtimeWindowOpen)() = nullptr;
  // Throws away the keyboard and mouse input waiting in the queue.
  void (*discardPendingInput)() = nullptr;
  // Follows a program started with OsProcessStartFollowed for a few seconds on the event loop and
  // calls `ended` with its exit status if it ends in that time; one still running then is detached.
  void (*followProgram)(int pid, std::function<void(int status)> ended) = nullptr;
};

// Installs `host`; a null entry falls back to the standard-error default. Returns the previous host.
DialogHost DialogHostInstall(const DialogHost& host);
// The host now installed.
const DialogHost& DialogHostCurrent();

BoxAnswer HostMessageBox(std::string_view text, std::string_view caption, int kind);
bool HostFileDialog(const FileDialogRequest& request, std::string& chosen);
bool HostFolderBrowser(std::string_view start, std::string_view title, std::string& chosen);
int HostPopupMenu(WindowHandle owner, const std::vector<std::string>& items, const PixelPoint* at);
uint16_t HostChoiceBox(std::string_view title, const std::vector<std::string>& choices, int flags,
                       const PixelPoint* at = nullptr);
bool HostRuntimeWindowOpen();
void HostDiscardPendingInput();
// Hands a followed program to the host; without a host that follows programs it is detached at once.
void HostFollowProgram(int pid, std::function<void(int status)> ended);

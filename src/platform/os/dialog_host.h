// dialog_host.h - the modal dialogs the runtime asks of the window system.
//
// The runtime below the window layer (kernel, files, expression language, batch tool) never talks to
// a toolkit. It asks this host, which the window layer fills in when it starts. Without a window layer
// (kestrion-cli, non-UI tests) a box is written to standard error and answers as if confirmed.
// Tests install a host of their own to answer from a script.
#pragma once

#include <string_view>

// What the user pressed.
enum class BoxAnswer { None = 0, Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// Box kinds: 0 information/OK, 1 exclamation/OK, 2 information/OK+Cancel, 3 stop/OK,
// 4 stop/Retry+Cancel, 5 information/Yes+No, 6 information/Yes+No+Cancel, other: no icon/OK.
struct DialogHost {
  BoxAnswer (*messageBox)(std::string_view text, std::string_view caption, int kind) = nullptr;
};

// Installs `host`; a null entry falls back to the standard-error default. Returns the previous host.
DialogHost DialogHostInstall(const DialogHost& host);

// Shows a modal box through the installed host. Texts are Windows-1252.
BoxAnswer HostMessageBox(std::string_view text, std::string_view caption, int kind);

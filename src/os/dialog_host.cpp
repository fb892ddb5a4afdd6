// dialog_host.cpp - the installed dialog host and its standard-error fallback.
#include "os/dialog_host.h"

#include <cstdio>
#include <utility>

#include "os/process.h"

namespace {

BoxAnswer StderrBox(std::string_view text, std::string_view caption, int kind) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(), static_cast<int>(text.size()),
               text.data());
  // Nobody can answer a question here: a box that only informs is taken as read, a question as unanswered.
  return (kind == 5 || kind == 6 || kind == kBoxSaveDiscardCancel) ? BoxAnswer::None : (kind == 4 ? BoxAnswer::Cancel : BoxAnswer::Ok);
}

DialogHost gHost;

}  // namespace

DialogHost DialogHostInstall(const DialogHost& host) {
  DialogHost previous = gHost;
  gHost = host;
  return previous;
}

const DialogHost& DialogHostCurrent() { return gHost; }

BoxAnswer HostMessageBox(std::string_view text, std::string_view caption, int kind) {
  return gHost.messageBox ? gHost.messageBox(text, caption, kind) : StderrBox(text, caption, kind);
}

// Without a window system nobody can choose: the dialogs below answer as cancelled.
bool HostFileDialog(const FileDialogRequest& request, std::string& chosen) {
  return gHost.fileDialog && gHost.fileDialog(request, chosen);
}

bool HostFolderBrowser(std::string_view start, std::string_view title, std::string& chosen) {
  return gHost.folderBrowser && gHost.folderBrowser(start, title, chosen);
}

int HostPopupMenu(WindowHandle owner, const std::vector<std::string>& items, const PixelPoint* at) {
  return gHost.popupMenu ? gHost.popupMenu(owner, items, at) : 0;
}

uint16_t HostChoiceBox(std::string_view title, const std::vector<std::string>& choices, int flags,
                       const PixelPoint* at) {
  return gHost.choiceBox ? gHost.choiceBox(title, choices, flags, at) : 0;
}

bool HostRuntimeWindowOpen() { return gHost.runtimeWindowOpen && gHost.runtimeWindowOpen(); }

void HostDiscardPendingInput() {
  if (gHost.discardPendingInput) gHost.discardPendingInput();
}

void HostFollowProgram(int pid, std::function<void(int status)> ended) {
  if (gHost.followProgram)
    gHost.followProgram(pid, std::move(ended));
  else
    OsProcessDetach(pid);
}

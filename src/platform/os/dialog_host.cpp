// dialog_host.cpp - the installed dialog host and its standard-error fallback.
#include "platform/os/dialog_host.h"

#include <cstdio>

namespace {

BoxAnswer StderrBox(std::string_view text, std::string_view caption, int kind) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(), static_cast<int>(text.size()),
               text.data());
  // Nobody can answer a question here: a box that only informs is taken as read, a question as unanswered.
  return (kind == 5 || kind == 6) ? BoxAnswer::None : (kind == 4 ? BoxAnswer::Cancel : BoxAnswer::Ok);
}

DialogHost gHost;

}  // namespace

DialogHost DialogHostInstall(const DialogHost& host) {
  DialogHost previous = gHost;
  gHost = host;
  return previous;
}

BoxAnswer HostMessageBox(std::string_view text, std::string_view caption, int kind) {
  return gHost.messageBox ? gHost.messageBox(text, caption, kind) : StderrBox(text, caption, kind);
}

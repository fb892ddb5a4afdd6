// prompts.cpp - the one-letter answer convention on top of the dialog host.
#include "desktop/prompts.h"

#include <string>
#include <vector>

#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "os/dialog_host.h"

namespace {

// Puts questions, notices and choices to the user through the dialog host and turns the reply into
// a simple answer. MsgBox reduces the buttons to a letter of message 0011, 3 or 0, and the yes/no
// questions compare that letter with the same message. AskSaveDiscard reads the host's answer
// directly, without letters. ChoiceBox and PopupMenu split a comma list into items and pass on the
// host's number.
TextRef DefaultCaption(int kind) {
  switch (kind) {
    case 1: case 4: return MsgText("0012"_t);
    case 3: return MsgText("0013"_t);
    default: return MsgText("0014"_t);
  }
}

// Items count from 1: "Ss,Nn" gives 'S' for item 1 and 'N' for item 2. An empty item gives 0, the
// same value MsgBox uses for no box.
char FirstLetter(TextRef list, uint16_t item) {
  const TextRef text = StrItem(list, ',', item);
  return text.empty() ? '\0' : text.ptr[0];
}

std::vector<std::string> Items(TextRef list) {
  std::vector<std::string> items;
  const uint16_t count = StrItemCount(list, ',');
  for (uint16_t i = 1; i <= count; ++i) items.emplace_back(StrItem(list, ',', i).view());
  return items;
}

}  // namespace

char MsgBox(TextRef text, TextRef caption, int kind) {
  PoolScope scope;
  const TextRef letters = MsgText("0011"_t);
  if (!HostRuntimeWindowOpen()) HostDiscardPendingInput();
  if (caption.empty()) caption = DefaultCaption(kind);
  switch (HostMessageBox(text.view(), caption.view(), kind)) {
    case BoxAnswer::Ok: case BoxAnswer::Yes: case BoxAnswer::Retry: case BoxAnswer::Save: return FirstLetter(letters, 1);
    case BoxAnswer::No: case BoxAnswer::Discard: return FirstLetter(letters, 2);
    // This is the value 3, not the character '3', so it cannot equal a printable answer letter.
    case BoxAnswer::Cancel: case BoxAnswer::Abort: case BoxAnswer::Ignore: return 3;
    case BoxAnswer::None: return 0;
  }
  return 0;
}

bool AskYesNo(TextRef text) {
  const char answer = MsgBox(text, TextRef(), 5);
  PoolScope scope;
  const char yes = FirstLetter(MsgText("0011"_t), 1);
  // Without the zero test, a box that could not be shown would count as yes whenever item 1 is
  // empty, since both sides would be 0.
  return answer != 0 && answer == yes;
}

SaveChoice AskSaveDiscard(TextRef text) {
  PoolScope scope;
  if (!HostRuntimeWindowOpen()) HostDiscardPendingInput();
  switch (HostMessageBox(text.view(), DefaultCaption(kBoxSaveDiscardCancel).view(), kBoxSaveDiscardCancel)) {
    case BoxAnswer::Save: return SaveChoice::Save;
    case BoxAnswer::Discard: return SaveChoice::Discard;
    default: return SaveChoice::Cancel;
  }
}

YesNoCancel AskYesNoCancel(TextRef text) {
  const char answer = MsgBox(text, TextRef(), 6);
  PoolScope scope;
  const TextRef letters = MsgText("0011"_t);
  if (answer != 0 && answer == FirstLetter(letters, 1)) return YesNoCancel::Yes;
  if (answer != 0 && answer == FirstLetter(letters, 2)) return YesNoCancel::No;
  return YesNoCancel::Cancel;
}

uint16_t ChoiceBox(TextRef title, TextRef choices, int flags, const PixelPoint* at) {
  // The title is tested before the list, so when both are empty the answer is 0xFFFF, not 0.
  if (title.empty()) return 0xFFFF;
  const std::vector<std::string> items = Items(choices);
  if (items.empty()) return 0;
  return HostChoiceBox(title.view(), items, flags, at);
}

int PopupMenu(WindowHandle owner, TextRef items, const PixelPoint* at) {
  const std::vector<std::string> list = Items(items);
  return list.empty() ? 0 : HostPopupMenu(owner, list, at);
}

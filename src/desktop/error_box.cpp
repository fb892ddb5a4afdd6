// error_box.cpp - the box that reports a result code.
#include "desktop/error_box.h"

#include <algorithm>

#include "desktop/prompts.h"
#include "kernel/error_detail.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/text.h"

// Turns a result code into a box's text, title and icon and shows it. ErrorBox fetches the titles
// and the error parts first and passes them to ErrorBoxCompose, which therefore looks up no title
// itself; the finished box goes out through MsgBox.
ErrorBoxContent ErrorBoxCompose(ResultCode code, const ErrorTextParts& parts, std::string_view warningTitle,
                                std::string_view errorTitle) {
  ErrorBoxContent box;
  box.text = ErrorTextCompose(code, parts, true);
  // With errors starting at 128, code 0 gets the information icon, 5 the exclamation icon and 131
  // the stop icon; 0 and 5 share the warning title.
  const bool isError = code >= rc::kFirstError;
  box.title = isError ? errorTitle : warningTitle;
  box.kind = isError ? kErrorBoxErrorKind : code == rc::kOk ? kErrorBoxInformationKind : kErrorBoxWarningKind;
  return box;
}

TextRef ErrorBoxErrorTitle() { return StrTrim(MsgText("0009"_t), trim::kBoth); }

void ErrorBox(ResultCode code) {
  {
    PoolScope scope;
    const std::string_view warningTitle = MsgText("0012"_t).view();
    const std::string_view errorTitle = ErrorBoxErrorTitle().view();
    const ErrorTextParts parts = ErrorTextPartsNow();
    const ErrorBoxContent box = ErrorBoxCompose(ErrorCodeResolve(code), parts, warningTitle, errorTitle);
    // Through MsgBox like every other notice: owned by the current runtime window, stale input dropped.
    MsgBox(StrPack(box.text.data(), static_cast<uint16_t>(std::min<size_t>(box.text.size(), kMaxTextLength))),
           StrPack(box.title.data(), static_cast<uint16_t>(box.title.size())), box.kind);
  }
  ErrorDetailClear();
}

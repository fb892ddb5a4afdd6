// error_box.cpp - the box that reports a result code.
#include "files/error_box.h"

#include "kernel/error_detail.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "platform/os/dialog_host.h"

ErrorBoxContent ErrorBoxCompose(ResultCode code, const ErrorTextParts& parts, std::string_view warningTitle,
                                std::string_view errorTitle) {
  ErrorBoxContent box;
  box.text = ErrorTextCompose(code, parts, true);
  // Code 127 still gives the warning box and 128 the error box.
  const bool isError = code >= rc::kFirstError;
  box.title = isError ? errorTitle : warningTitle;
  box.kind = isError ? kErrorBoxErrorKind : kErrorBoxWarningKind;
  return box;
}

void ErrorBox(ResultCode code) {
  {
    // The titles are views, so the scope must stay open until ErrorBoxCompose has copied them into
    // the box's own strings.
    PoolScope scope;
    const std::string_view warningTitle = MsgText("0012"_t).view();
    const std::string_view errorTitle = MsgText("0013"_t).view();
    const ErrorTextParts parts = ErrorTextPartsNow();
    const ErrorBoxContent box = ErrorBoxCompose(ErrorCodeResolve(code), parts, warningTitle, errorTitle);
    HostMessageBox(box.text, box.title, box.kind);
  }
  // Comes last, so that the detail is still set while the parts are gathered.
  ErrorDetailClear();
}

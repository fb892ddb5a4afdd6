// run_session.cpp - the menus of a running application, and the choices made in them.
#include "runner/run_session.h"

#include "expr/expr.h"
#include "expr/text_expand.h"
#include "kernel/error_detail.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "runner/run_fault.h"

// Keeps the open menus as a stack whose last entry is the current one. Start empties it and opens
// the first menu; Choose asks RunMenuAction what an item means, then pushes a nested menu, pops
// for back, or completes the action for the front end to carry out. The session has ended once the
// stack is empty.
ResultCode RunSession::Start(const std::string& menuSet) {
  menus_.clear();
  return OpenMenu(RunPlace{menuSet, 1});
}

ResultCode RunSession::OpenMenu(const RunPlace& place) {
  std::string params;
  if (const ResultCode code = RunScreenParams(place, params)) return code;
  PoolScope scope;
  if (ScreenTypeOf(RunText(params)) != ScreenType::Menu) {
    ErrorDetailClear();
    return RunFault(rc::kDataError, ErrorModule::Screens, RunPlaceName(place) + " is no menu screen (it has no MENU$)", {place.set});
  }
  RunMenu menu = RunMenuOf(RunText(params));
  if (!menu.load.empty())
    if (const ResultCode code = ExprStatus(RunText(menu.load)))
      return RunFaultAppend(code, "LOAD$ of " + RunPlaceName(place), {place.set});
  // Pushed last, after the type check and LOAD$, so a failure leaves the menu that was current in
  // place.
  menus_.push_back(Open{place, std::move(menu)});
  return rc::kOk;
}

ResultCode RunSession::Choose(uint16_t item, RunAction& action) {
  // Menu() and Place() read the last entry, which an empty stack does not have.
  if (menus_.empty()) return rc::kInternal;
  if (const ResultCode code = RunMenuAction(Menu(), Place(), item, action)) return code;
  switch (action.kind) {
    case RunActionKind::kBack:
      Back();
      return rc::kOk;
    case RunActionKind::kMenu:
      return OpenMenu(action.place);
    case RunActionKind::kScreen: {
      if (const ResultCode code = RunScreenParams(action.place, action.params)) {
        // The failure already names the screen not found; this adds the menu and item that led to
        // it.
        return RunFaultAppend(code, "EXEC$ item " + std::to_string(item) + " of " + RunPlaceName(Place()), {Place().set});
      }
      PoolScope scope;
      action.type = ScreenTypeOf(RunText(action.params));
      return rc::kOk;
    }
    case RunActionKind::kProcedure:
    case RunActionKind::kDocument:
      break;
  }
  return rc::kOk;
}

void RunSession::Back() {
  // Does nothing once the session has ended, so an extra call is harmless.
  if (!menus_.empty()) menus_.pop_back();
}

std::string RunSession::Status() const {
  if (menus_.empty()) return std::string();
  PoolScope scope;
  const TextRef expanded = TextExpand(RunText(Menu().status), 0, ""_t);
  return expanded.ok() ? std::string(expanded.view()) : Menu().status;
}

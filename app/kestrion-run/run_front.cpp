// run_front.cpp - the application list, the menus and the screens shown in turn, each modal.
#include "run_front.h"

#include <vector>

#include "desktop/error_box.h"
#include "desktop/prompts.h"
#include "forms/run_screen.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "platform/application.h"
#include "os/native_path.h"
#include "runner/run_apps.h"
#include "runner/run_fault.h"
#include "runner/run_session.h"
#include "runner/run_start.h"

namespace {

constexpr TextRef kAppListTitle = "Aplicaciones"_t;
// ChoiceBox: the choices as a list box rather than push buttons.
constexpr int kChoiceList = 2;

bool IsOption(std::string_view item) { return item.find('=') != std::string_view::npos; }

void Tell(const std::string& text) {
  PoolScope scope;
  (void)MsgBox(RunText(text), ""_t, 1);
}

std::string Joined(const std::vector<std::string>& items) {
  std::string joined;
  for (const std::string& item : items) joined += (joined.empty() ? "" : ",") + item;
  return joined;
}

// The chosen application: the one the ID names, the only one, or the user's choice of the list
// (null when the list is cancelled). False after a failure shown.
bool ChooseApp(const RunApps& apps, const std::string& id, const RunApp*& app) {
  if (const ResultCode code = RunAppFind(apps, id, app)) {
    ErrorBox(code);
    return false;
  }
  if (app) return true;
  PoolScope scope;
  const uint16_t chosen = ChoiceBox(kAppListTitle, RunText(RunAppChoices(apps)), kChoiceList);
  if (chosen >= 1 && chosen <= apps.apps.size()) app = &apps.apps[chosen - 1];
  return true;
}

// The menus until the first is left or the program is asked to end.
void RunMenus(RunSession& session, const std::string& appName) {
  while (!session.Ended() && !PlatformTerminateRequested()) {
    const std::string status = session.Status();
    const std::vector<std::string> items = session.Menu().items;  // a choice may close the menu
    uint16_t chosen = 0;
    {
      PoolScope scope;
      chosen = ChoiceBox(RunText(status.empty() ? appName : status), RunText(Joined(items)), kChoiceList);
    }
    if (PlatformTerminateRequested()) break;
    if (chosen == 0 || chosen > items.size()) {
      session.Back();
      continue;
    }
    RunAction action;
    ResultCode code = session.Choose(chosen, action);
    if (!code && action.kind == RunActionKind::kScreen) code = RunScreenShow(action, items[chosen - 1]);
    if (!code && (action.kind == RunActionKind::kProcedure || action.kind == RunActionKind::kDocument))
      Tell(action.file + kRunNotRunYet);
    if (code) ErrorBox(code);
  }
}

}  // namespace

RunArguments RunArgumentsOf(int argc, char** argv) {
  RunArguments arguments;
  int plain = 0;
  for (int i = 1; i < argc; ++i) {
    if (IsOption(argv[i])) continue;
    if (plain == 0) arguments.appFile = argv[i];
    if (plain == 1) arguments.id = argv[i];
    ++plain;
  }
  arguments.usable = plain == 1 || plain == 2;
  return arguments;
}

int RunFront(const RunArguments& arguments) {
  std::string appFile;
  if (!RuntimePathExact(arguments.appFile, appFile)) {
    Tell(arguments.appFile + ": el nombre tiene caracteres que no se pueden usar");
    return kRunExitFailed;
  }
  RunApps apps;
  if (const ResultCode code = RunAppsRead(appFile, apps)) {
    ErrorBox(code);
    return kRunExitFailed;
  }
  const RunApp* app = nullptr;
  if (!ChooseApp(apps, arguments.id, app)) return kRunExitFailed;
  if (!app) return kRunExitOk;
  RunData data;
  RunSession session;
  ResultCode code = RunAppStart(apps, *app, data);
  if (!code) code = session.Start(data.menuSet());
  if (code) {
    ErrorBox(code);
    return kRunExitFailed;
  }
  RunMenus(session, app->name);
  return kRunExitOk;
}

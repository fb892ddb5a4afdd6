// run_menu.cpp - menu parameters read, and a choice turned into what the runner does next.
#include "runner/run_menu.h"

#include <algorithm>
#include <cctype>

#include "definitions/screen_params.h"
#include "files/paths.h"
#include "kernel/error_detail.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "os/name_match.h"
#include "runner/run_fault.h"

namespace {

// Parameter numbers of the menu list (ParamName).
constexpr uint16_t kParamModules = 1, kParamMenu = 2, kParamSubmenu = 4, kParamLoad = 5, kParamExec = 6,
                   kParamStatMsg = 9;
constexpr int kUnquoted = 1;
constexpr std::string_view kProcedureExtension = ".PRX", kDocumentExtension = ".PDC";

// Copies the value into a string of its own, so callers can keep it after the pool scope closes.
std::string Value(TextRef params, uint16_t n) {
  PoolScope scope;
  return std::string(StrParamText(params, ParamName(n), kUnquoted).view());
}

// The comma list's items, trimmed; none for an empty value.
std::vector<std::string> Items(TextRef params, uint16_t n) {
  PoolScope scope;
  // Held in a local because `list` below is a text over its characters.
  const std::string value = Value(params, n);
  std::vector<std::string> items;
  if (value.empty()) return items;
  const TextRef list = RunText(value);
  const uint16_t count = StrItemCount(list, ',');
  // Blank items are kept, not dropped: the lists of a menu are matched by position, and item i of
  // EXEC$ must stay beside item i of MENU$.
  for (uint16_t i = 1; i <= count; ++i) items.emplace_back(StrTrim(StrItem(list, ',', i), trim::kBoth).view());
  return items;
}

// A position outside the list and a blank item both give an empty string, so callers test only for
// that. Item 0 is outside, as items count from 1.
std::string ItemOf(const std::vector<std::string>& items, uint16_t item) {
  return item >= 1 && item <= items.size() ? items[item - 1] : std::string();
}

// The screen number an item holds (1-99), 0 for "0", -1 for anything else.
int ScreenNumber(const std::string& item) {
  // Two digits at most, and digits only, so std::stoi below cannot throw: "07" gives 7, "00" gives
  // 0, while "100", "-1" and a blank give -1.
  if (item.empty() || item.size() > 2 || !std::all_of(item.begin(), item.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return -1;
  return std::stoi(item);
}

bool EndsWith(const std::string& name, std::string_view extension) {
  // The name must be longer than the extension, so a bare ".PRX" is no procedure; RunMenuAction
  // then refuses it as no screen number either.
  return name.size() > extension.size() && NameEqualNoCase(std::string_view(name).substr(name.size() - extension.size()), extension);
}

// A set named without a folder is taken in the folder of the menu's set.
std::string BesideSet(const std::string& menuSet, const std::string& name) {
  if (name.find('\\') != std::string::npos || name.find(':') != std::string::npos) return name;
  PoolScope scope;
  return std::string(PathJoin(PathSplit(RunText(menuSet), pathpart::kFolder), RunText(name)).view());
}

ResultCode ExecFault(const RunPlace& at, uint16_t item, const std::string& what) {
  ErrorDetailClear();
  return RunFault(rc::kDataError, ErrorModule::Screens,
                  "EXEC$ item " + std::to_string(item) + " of " + RunPlaceName(at) + ": " + what, {at.set});
}

}  // namespace

RunMenu RunMenuOf(TextRef params) {
  RunMenu menu;
  menu.items = Items(params, kParamMenu);
  menu.exec = Items(params, kParamExec);
  menu.modules = Items(params, kParamModules);
  menu.submenus = Items(params, kParamSubmenu);
  menu.load = Value(params, kParamLoad);
  menu.status = Value(params, kParamStatMsg);
  return menu;
}

ResultCode RunMenuAction(const RunMenu& menu, const RunPlace& at, uint16_t item, RunAction& action) {
  action = RunAction{};
  // Looked at before EXEC$, so a choice with a submenu needs no EXEC$ item. "0", a blank or any
  // other text here falls through to EXEC$.
  if (const int submenu = ScreenNumber(ItemOf(menu.submenus, item)); submenu > 0) {
    action.kind = RunActionKind::kMenu;
    action.place = RunPlace{at.set, static_cast<uint16_t>(submenu)};
    return rc::kOk;
  }
  const std::string exec = ItemOf(menu.exec, item);
  if (exec.empty()) return ExecFault(at, item, "there is no such item");
  // Tested before the screen number, since ScreenNumber answers -1 for a file name and the choice
  // would be refused.
  if (EndsWith(exec, kProcedureExtension) || EndsWith(exec, kDocumentExtension)) {
    action.kind = EndsWith(exec, kProcedureExtension) ? RunActionKind::kProcedure : RunActionKind::kDocument;
    action.file = exec;
    return rc::kOk;
  }
  const int screen = ScreenNumber(exec);
  if (screen < 0) return ExecFault(at, item, exec + " is neither a screen number, 0, a procedure (.PRX) nor a document (.PDC)");
  // The action was reset above and its default kind is kBack, so "0" needs nothing more set.
  if (screen == 0) return rc::kOk;
  action.kind = RunActionKind::kScreen;
  // With MODULES$ "A,B", choice 2 and EXEC$ item "3" lead to screen 3 of B, taken in the folder of
  // the menu's set. With "A" alone every choice uses A, and with no MODULES$ the name stays empty
  // and the menu's own set is used.
  const std::string module = menu.modules.size() > 1 ? ItemOf(menu.modules, item) : ItemOf(menu.modules, 1);
  // Only a list of several can lack an item; falling back to the menu's own set here would open a
  // screen of the wrong set.
  if (menu.modules.size() > 1 && module.empty()) return ExecFault(at, item, "MODULES$ has no item " + std::to_string(item));
  action.place = RunPlace{module.empty() ? at.set : BesideSet(at.set, module), static_cast<uint16_t>(screen)};
  return rc::kOk;
}

std::string RunPlaceName(const RunPlace& place) { return place.set + " #" + std::to_string(place.screen); }

ResultCode RunScreenParams(const RunPlace& place, std::string& params) {
  PoolScope scope;
  params.clear();
  const TextRef set = RunText(place.set);
  if (place.screen == 0 || place.screen > ScreenCount(set)) {
    ErrorDetailClear();
    return RunFault(rc::kFileNotFound, ErrorModule::Screens, "there is no screen " + RunPlaceName(place), {place.set});
  }
  if (const ResultCode code = ScreenParamsLoadOrEmpty(ScreenFile(set, 1), place.screen)) return code;
  // Copied before the drop below, which ends the load made above. A failed load returns earlier,
  // without a drop.
  params = std::string(ScreenParamsTop().view());
  return ScreenParamsDrop();
}

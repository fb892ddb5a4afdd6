// run_params.cpp - the parameters the runner carries out, per screen type.
#include "runner/run_params.h"

#include <algorithm>
#include <iterator>

#include <map>

#include "definitions/definition_lines.h"
#include "definitions/keyed_file.h"
#include "definitions/screen_params.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "os/name_match.h"
#include "runner/run_fault.h"

namespace {

// Decides which parameters the runner carries out and lists those of a set that it does not.
// RunParamsNotRunIn first gathers the file's lines per screen, then works out each screen's type
// from its joined text and puts every name to RunParamCarriedOut. The two tables here are what
// that answer rests on, so a parameter newly carried out has to be added to the table of its
// screen type or it is still reported.
constexpr std::string_view kMenuParams[] = {"MODULES$", "MENU$", "SUBMENU$", "LOAD$", "EXEC$", "STATMSG$"};
constexpr std::string_view kMaintenanceParams[] = {
    "SCREENSIZE$", "SET$",     "OPEN$",    "EDIT$",     "NOEDIT$",     "HELP$",      "HIDDEN$",   "RELOPT%",
    "UNICNDX%",    "AUTONDX%", "KEYMAP%",  "FD$",       "ALARM$",      "ASSIGN$",    "FILEDEF$",  "PERFORM$",
    "UPDFIELDS$",  "WIDTHS$",  "TYPES$",   "WINDOWS$",  "CLEAR$",      "ON_CONFIRM$", "ON_CANCEL$", "USR_COND$",
    "IK$(1)",      "IK$(2)",   "IK$(3)"};

template <size_t N>
bool Listed(const std::string_view (&names)[N], std::string_view name) {
  return std::any_of(std::begin(names), std::end(names), [name](std::string_view known) { return NameEqualNoCase(known, name); });
}

}  // namespace

bool RunParamCarriedOut(ScreenType type, std::string_view name) {
  switch (type) {
    case ScreenType::Menu: return Listed(kMenuParams, name);
    case ScreenType::Basic: return Listed(kMaintenanceParams, name);
    case ScreenType::Extended:
    case ScreenType::Report: break;
  }
  // Extended and report screens end here, so every parameter line of theirs is reported.
  return false;
}

ResultCode RunParamsNotRunIn(std::string_view ppnFile, std::vector<RunParamNotRun>& notRun) {
  notRun.clear();
  // Per screen: its parameter text (lines joined with ":") and each line's name.
  struct Screen {
    std::string params;
    std::vector<RunParamNotRun> lines;
  };
  // The type depends on all the lines of a screen, so no name can be judged until the whole file
  // is read.
  std::map<uint16_t, Screen> screens;
  PoolScope scope;
  const ResultCode code = DefinitionLinesRead(RunText(ppnFile), false, [&](TextRef line, uint32_t number) -> ResultCode {
    const uint32_t screen = LineKey(filetype::kScreenParams, line);
    const std::string content(KeyedLineContent(filetype::kScreenParams, line).view());
    if (screen == 0 || screen > kMaxScreens || content.empty()) return rc::kOk;
    Screen& held = screens[static_cast<uint16_t>(screen)];
    // Lines "MENU$=A,B" and "EXEC$=1,0" become "MENU$=A,B:EXEC$=1,0", the single text ScreenTypeOf
    // is given.
    held.params += (held.params.empty() ? "" : ":") + content;
    // "EXEC$=1,0" is cut to "EXEC$"; a line with neither sign is taken whole as the name.
    const size_t end = content.find_first_of("=:");
    PoolScope inner;
    // The trimmed name is a view into its text, which must outlive it.
    const std::string head = content.substr(0, end);
    const TextRef name = StrTrim(RunText(head), trim::kBoth);
    held.lines.push_back({number, static_cast<uint16_t>(screen), std::string(name.view())});
    return rc::kOk;
  });
  if (code) return code;
  std::vector<RunParamNotRun> found;
  for (auto& [number, screen] : screens) {
    PoolScope inner;
    const ScreenType type = ScreenTypeOf(RunText(screen.params));
    for (RunParamNotRun& line : screen.lines)
      if (!RunParamCarriedOut(type, line.name)) found.push_back(std::move(line));
  }
  // The map yields screens by number, so a set that writes screen 2 before screen 1 would
  // otherwise list its lines out of file order.
  std::sort(found.begin(), found.end(), [](const RunParamNotRun& a, const RunParamNotRun& b) { return a.line < b.line; });
  // Handed over only at the end: after a failed reading `notRun` is empty, not half filled.
  notRun = std::move(found);
  return rc::kOk;
}

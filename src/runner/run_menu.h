// run_menu.h - a menu screen (kind 3) as the runner reads it, and what each of its choices does.
//
// MENU$ lists the choices. Item i of EXEC$ says what choice i does: a screen number of the set
// MODULES$ names (item i of MODULES$ when it lists several, else its only item, else the menu's own
// set), 0 back (from the first menu: the end), a NAME.PRX procedure or a NAME.PDC document. A
// SUBMENU$ item i that is a screen number other than 0 opens that menu screen of the menu's own set
// instead. LOAD$ is run as the menu opens and STATMSG$ is its status line ([expressions] expanded).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "definitions/screen_type.h"
#include "kernel/text_ref.h"

// A screen of a set: the set's name without extension, and the screen's number.
struct RunPlace {
  std::string set;
  uint16_t screen = 0;
};

struct RunMenu {
  std::vector<std::string> items;     // MENU$
  std::vector<std::string> exec;      // EXEC$
  std::vector<std::string> modules;   // MODULES$
  std::vector<std::string> submenus;  // SUBMENU$
  std::string load;                   // LOAD$
  std::string status;                 // STATMSG$, as written
};

// The menu parameters of a screen's parameter text.
RunMenu RunMenuOf(TextRef params);

enum class RunActionKind : uint8_t { kScreen, kMenu, kBack, kProcedure, kDocument };

struct RunAction {
  RunActionKind kind = RunActionKind::kBack;
  RunPlace place;            // kScreen, kMenu: the screen to show
  ScreenType type = ScreenType::Basic;  // kScreen: its type
  std::string params;        // kScreen: its parameter text
  std::string file;          // kProcedure, kDocument: the file as EXEC$ names it
};

// What choice `item` (1-based) of the menu at `at` does, the screen not yet looked up. 0, or 163
// noted naming the menu's set and screen and the EXEC$ item when the item is missing or is neither
// a screen number, 0, a procedure nor a document.
[[nodiscard]] ResultCode RunMenuAction(const RunMenu& menu, const RunPlace& at, uint16_t item, RunAction& action);

// What the runner says, after its name, of a screen, procedure or document it does not run yet.
inline constexpr char kRunNotRunYet[] = " no se ejecuta todav\xED" "a en esta versi\xF3n";

// "SET #n", as failures name a screen.
std::string RunPlaceName(const RunPlace& place);

// The parameter text of a screen (empty when it has none), and whether the set has the screen
// (its number within the set's count). 0, or 164 noted naming the set and screen when it has not.
[[nodiscard]] ResultCode RunScreenParams(const RunPlace& place, std::string& params);

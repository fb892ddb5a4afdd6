// run_params.h - which screen parameters kestrion-run carries out, by screen type, so that a
// parameter it leaves aside is reported ("kestrion-cli check --not-run") rather than ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/screen_type.h"

// True when the runner carries out the parameter `name` (NAME$, NAME%, as written before its
// value; compared without case) on a screen of `type`. Menus: MODULES$, MENU$, SUBMENU$, LOAD$,
// EXEC$ and STATMSG$. Maintenance screens: what the screen runtime builds them from (size, tab
// order, key map, help, indexes) and OPEN$, with every field attribute but LNASSIGN$.
// Header-and-lines and report screens are not run: none of their parameters is carried out.
[[nodiscard]] bool RunParamCarriedOut(ScreenType type, std::string_view name);

// A parameter line of a screen set that the runner does not carry out.
struct RunParamNotRun {
  uint32_t line = 0;  // 1-based line of the PPN file
  uint16_t screen = 0;
  std::string name;
};

// The parameter lines of the PPN file (runtime path) that the runner does not carry out on their
// screens, in file order. 0, or the file's failure (164 when it is not there).
[[nodiscard]] ResultCode RunParamsNotRunIn(std::string_view ppnFile, std::vector<RunParamNotRun>& notRun);

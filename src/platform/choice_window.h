// choice_window.h - the choice window: a few named options as push buttons or as a list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "os/window_handle.h"

inline constexpr uint16_t kChoiceFirstButtonId = 1500;
inline constexpr uint16_t kChoiceListId = 3350;

// Shows a modal runtime window titled `title` with one push button per choice (ids 1500 up), or with
// flag 2 a list box (id 3350); flag 4 places it by the focused control; a given `at` places its
// top-left corner there (moved so that it fits the screen). Runs its loop and answers the 1-based
// number chosen (also left in _STAT), 0 when cancelled. Up and Down move the highlighted button
// round, Enter takes it (or the selected row), Escape cancels.
uint16_t ChoiceWindowRun(std::string_view title, const std::vector<std::string>& choices, int flags,
                         const PixelPoint* at);

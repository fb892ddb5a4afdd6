// run_layout.h - the layout of a screen to run: its fields and its texts at their rows and columns,
// as its set's PAN file holds them.
#pragma once

#include <string>
#include <vector>

#include "definitions/field_descriptor.h"
#include "runner/run_menu.h"

struct RunLayoutText {
  uint16_t row = 0;
  uint16_t column = 0;
  std::string text;
};

struct RunLayout {
  std::vector<ScreenFieldDesc> fields;
  std::vector<RunLayoutText> texts;  // the visible ones: a header ("<..." at row 1, column 1) left out
};

// The most fields a screen holds.
inline constexpr uint16_t kRunLayoutFields = 80;

// Reads the layout of the screen at `place` (a screen without layout lines has neither fields nor
// texts). 0, or the reading's failure noted with the file and line, and the screen named.
[[nodiscard]] ResultCode RunLayoutRead(const RunPlace& place, RunLayout& layout);

// app_selection_file.h - application-selection files (ZRA) as the application selector edits them.
//
// One line per application, ended by CR LF, items separated by commas: identifier, name and, when
// either the menu file or the data folder is not empty, menu file and data folder. The selector
// shows the file as four columns, one text per column with one line per application.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "kernel/text_ref.h"

inline constexpr size_t kAppSelectionColumns = 4;
// Identifier, name, menu file, data folder: each a text of CR LF separated lines.
using AppSelectionTable = std::array<std::string, kAppSelectionColumns>;

// Queues every line of the file on group 37 and answers their number in `lines` (0 for an empty
// file). 0, or 164 noted under Streams with the file as detail when the file does not exist.
[[nodiscard]] ResultCode AppSelectionQueue(TextRef file, uint16_t& lines);

// Takes `lines` lines off the front of group 37 and splits each at its commas (quote-aware): item k
// (1 to 4) goes to column k, each line after the first preceded by CR LF; items beyond the fourth
// are dropped.
AppSelectionTable AppSelectionTake(uint16_t lines);

// Writes the columns to `target`: for each line of column 1 whose identifier is not empty, the
// application's line (a column with fewer lines gives empty items). The lines go to a temporary
// file in the target's folder that replaces the target only when every write succeeded. 0; 130
// when the temporary file cannot be made; 131 when a write failed; both noted with the target, and
// in both cases the old file stays as it was.
[[nodiscard]] ResultCode AppSelectionWrite(TextRef target, const AppSelectionTable& table);

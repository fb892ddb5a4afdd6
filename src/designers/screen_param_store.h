// screen_param_store.h - storing an entered value into a screen's parameter text.
//
// A parameter text is the screen's parameter lines joined with ":" (NAME=value items, split outside
// quotes). A value is stored whole, or as one item of the parameter's comma list (a field's
// attribute); it is quoted unless it is a plain number, and a parameter left empty goes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/text_ref.h"

struct ParamStored {
  ResultCode code = 0;   // 0, or 163 when the value holds both quote characters (text unchanged)
  bool changed = false;  // the text was changed
};

// Stores `value` as parameter `name` (compared without case) of `text`. With `item` not 0 the new
// value is the old one's comma list with that item replaced (items added as needed, trailing empty
// items dropped; an entry holding "," is quoted); with 0 the value itself. When the new value
// differs from the old: an empty one removes the parameter's item, any other replaces it (or is
// appended as a new ":" item) as NAME=value, quoted with "'" (or '"' when it holds "'") unless it
// is made only of ".-1234567890".
ParamStored ParamTextStore(std::string& text, std::string_view name, std::string_view value, uint16_t item);

// Moves the items of every per-field list (kPerFieldParams) of `text` with their fields, for a screen
// that had `fieldCount` fields: `inserted` empty items put before item `at` + 1, or `removed` items
// taken from there on. Items beyond a list's end stay absent, FILEDEF$'s item after the fields (the
// main file) stays last, each value keeps its quotes, and a list left empty goes. The FD$ names of
// removed fields leave EDIT$, NOEDIT$ and HIDDEN$ too. True when the text changed.
bool ParamTextFieldsMove(std::string& text, size_t at, size_t inserted, size_t removed, size_t fieldCount);

// The items of a list split at `separator` outside '...' and "...".
std::vector<std::string> ParamSplit(std::string_view list, char separator);

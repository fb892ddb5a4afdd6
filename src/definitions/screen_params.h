// screen_params.h - screen sets and screen parameters (PPN files) and the parameter names.
//
// A screen set is two files with one name: parameters NAME.PPN and layout NAME.PAN, holding the
// screens numbered 1 to 99. A screen's parameter text is its parameter lines' contents (NAME=value)
// joined with ":". Loaded parameter texts are kept on environment group 31.
#pragma once

#include <cstdint>

#include "kernel/text_ref.h"

inline constexpr uint16_t kMaxScreens = 99;

// The type number (1-14) of a path's extension, compared upper-cased; 0 when it is not listed.
uint16_t FileTypeOf(TextRef path);
// name + "." + the type's extension (a new accumulator).
TextRef FileTypeName(TextRef name, uint16_t type);

// The set's file of type 1 (PPN) or 2 (PAN): found as given or in the application folder (slot
// 0,5); when it is in neither, the name as given. A new accumulator.
TextRef ScreenFile(TextRef set, uint16_t type);
// The highest screen number found in either file of the set (a missing file adds nothing).
uint16_t ScreenCount(TextRef set);

// Pushes the screen's parameter text on group 31: 0, or 0xFFFF (nothing pushed) when the screen
// has no parameter lines.
[[nodiscard]] ResultCode ScreenParamsLoad(TextRef file, uint16_t screen);
// As ScreenParamsLoad, pushing the empty text when there is none. 0 or the push's failure.
[[nodiscard]] ResultCode ScreenParamsLoadOrEmpty(TextRef file, uint16_t screen);
// The parameter text on top of group 31, as the last load pushed it (a view; valid until the
// table changes).
[[nodiscard]] TextRef ScreenParamsTop();
// Pops group 31.
[[nodiscard]] ResultCode ScreenParamsDrop();
// Writes the parameter text on top of group 31 as the screen's lines: one line per ":" item, each
// stripped of one pair of enclosing quotes, in the type's line form (KeyedWrite). 168 for a screen
// number outside 1..99.
[[nodiscard]] ResultCode ScreenParamsWrite(TextRef file, uint16_t screen, uint16_t type = 1);

// The name of parameter number n (a new accumulator): item n - base of the list of the largest
// base (100, 90, 70, 50, 30, 10, 0) not above n; empty for an item the list does not have. When
// _AUX is not 0 the name is prefixed with item _AUX of the list in slot (9,8) and ".".
TextRef ParamName(uint16_t n);
// The value of parameter n in the parameter text (a new accumulator): the value written after
// NAME: or NAME= (unquoted unless the name holds "%"); when absent, with _AUX the value of the
// unprefixed name; when still absent and the name holds no "(", the value of the name without "%"
// as an expression (a failure of which is the result). Item 1.. of the value's comma list when
// `item` is neither 0 nor 0xFFFF.
TextRef ParamValue(uint16_t n, uint16_t item, TextRef text);

// The seven parameter lists joined with "," (1-9, 11-29, 31-48, 51-67, 71-81, 91-99, 101-116).
TextRef ParamNamesAll();

// screen_params.h - screen sets and screen parameters (PPN files) and the parameter names.
//
// A screen set is two files with one name: parameters NAME.PPN and layout NAME.PAN, holding the
// screens numbered 1 to 99. A screen's parameter text is its parameter lines' contents (NAME=value)
// joined with ":". Loaded parameter texts are kept on environment group 31.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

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

// Pushes the screen's parameter text on group 31: 0; 0xFFFF (nothing pushed) when the screen has
// no parameter lines (or the set no parameter file); the failure when the file does not read or
// the line queue cannot hold its lines (nothing pushed).
[[nodiscard]] ResultCode ScreenParamsLoad(TextRef file, uint16_t screen);
// As ScreenParamsLoad with the contents of the screen's parameter lines read before (a set read
// once rather than once per screen).
[[nodiscard]] ResultCode ScreenParamsLoadFrom(const std::vector<std::string_view>& contents);
// As ScreenParamsLoad, pushing the empty text when there is none. 0 or the failure.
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

// Parameter numbers the runtime reads (see ParamName).
inline constexpr uint16_t kParamMaxIdsAttr = 8;
inline constexpr uint16_t kParamSet = 12;
inline constexpr uint16_t kParamEdit = 14;
inline constexpr uint16_t kParamNoEdit = 15;
inline constexpr uint16_t kParamHidden = 21;
inline constexpr uint16_t kParamRelOpt = 22;
inline constexpr uint16_t kParamUniqueIndex = 23;
inline constexpr uint16_t kParamAutoIndex = 24;
inline constexpr uint16_t kParamKeyMap = 25;
inline constexpr uint16_t kParamBounds = 42;
inline constexpr uint16_t kParamBeginField = 47;
inline constexpr uint16_t kParamFd = 51;
inline constexpr uint16_t kParamAlarm = 52;
inline constexpr uint16_t kParamAssign = 53;
inline constexpr uint16_t kParamFileDef = 55;
inline constexpr uint16_t kParamPerform = 56;
inline constexpr uint16_t kParamUpdFields = 57;
inline constexpr uint16_t kParamWidths = 58;
inline constexpr uint16_t kParamTypes = 59;
inline constexpr uint16_t kParamWindows = 60;
inline constexpr uint16_t kParamClear = 61;
inline constexpr uint16_t kParamIk1 = 65;
inline constexpr uint16_t kParamIndex = 94;

// The field attributes that hold one item per field, item n for field n; FILEDEF$ holds one more
// after them, the screen's main file. ON_CONFIRM$ and ON_CANCEL$, of the same list, are whole
// expressions of the form and hold no items.
inline constexpr uint16_t kParamLnAssign = 54;
inline constexpr uint16_t kParamOnConfirm = 62;
inline constexpr uint16_t kParamOnCancel = 63;
inline constexpr uint16_t kParamUsrCond = 64;
inline constexpr uint16_t kParamIk2 = 66;
inline constexpr uint16_t kParamIk3 = 67;
inline constexpr uint16_t kPerFieldParams[] = {kParamFd,       kParamAlarm,   kParamAssign, kParamLnAssign, kParamFileDef,
                                               kParamPerform,  kParamUpdFields, kParamWidths, kParamTypes,  kParamWindows,
                                               kParamClear,    kParamUsrCond, kParamIk1,    kParamIk2,      kParamIk3};

// The seven parameter lists joined with "," (1-9, 11-29, 31-48, 51-67, 71-81, 91-99, 101-116).
TextRef ParamNamesAll();

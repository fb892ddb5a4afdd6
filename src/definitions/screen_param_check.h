// screen_param_check.h - a screen's parameters checked against its fields before the screen runs.
//
// The one set of rules for a screen's parameters, shared by the preview (which runs a designed
// screen only when they hold) and the application check. A designed screen is run only when its parameter text fits its fields: every per-field list
// holds at most one item per field (FILEDEF$ one more, the main file), the expressions of the
// alarms, assignments and perform expressions and of ON_CONFIRM$ and ON_CANCEL$ parse (checked by
// their shape, never run), EDIT$, NOEDIT$ and HIDDEN$ name only the fields' variables, and the
// FILEDEF$ items name fields the loaded dictionary has, and no alarm reads a field's variable under
// another type than the field's (NUMFAC$ for a field bound to NUMFAC).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "definitions/screen_params.h"
#include "kernel/text_ref.h"

// The first fault found: its code, the parameter, the field it concerns (0 when the parameter
// belongs to the screen as a whole or names no field of it) and the item at fault.
struct ScreenParamFault {
  ResultCode code = 0;
  std::string parameter;
  uint16_t field = 0;
  std::string item;
  std::string name;  // the variable an alarm reads under another type than its field's; else empty
};

// The parameters whose items (one per field) and whose whole values are expressions.
inline constexpr uint16_t kScreenExpressionLists[] = {kParamAlarm, kParamAssign, kParamLnAssign, kParamPerform};
inline constexpr uint16_t kScreenWholeExpressions[] = {kParamOnConfirm, kParamOnCancel};

// Every fault of the parameter text of a screen with `fieldCount` fields, in the order of the rules
// below (list lengths, expressions, names, alarms' names, FILEDEF$ items against the dictionary,
// the last only with `fileLinks`); empty when nothing is at fault. The application check reports
// them all.
std::vector<ScreenParamFault> ScreenParamsFaults(TextRef params, uint16_t fieldCount, bool fileLinks);

// The first fault, as the preview stops at it, of the parameter text of a screen with `fieldCount`
// fields. Code 168 for a list with more items than fields, the shape check's code for an
// expression (129 or 147), 163 for a name that is no field's variable or an alarm reading a
// field's variable under another type, the dictionary's code for a FILEDEF$ item it does not have (161 for the
// file, 147 for the field or an item of neither form); 0 when nothing is at fault. Evaluates
// nothing.
ScreenParamFault ScreenParamsCheck(TextRef params, uint16_t fieldCount);

// Sets the error detail to the fault, "PARAMETER [Field n]: item" ("PARAMETER: item" without a
// field), and answers its code.
[[nodiscard]] ResultCode ScreenParamFaultNote(const ScreenParamFault& fault);

// screen_param_check.h - a screen's parameters checked against its fields before the screen runs.
//
// The one set of rules for a screen's parameters, shared by the preview (which runs a designed
// screen only when they hold), the field form and the application check. A parameter text fits its
// fields when every per-field list holds at most one item per field (FILEDEF$ one more, the main
// file), the expressions of the alarms, assignments and perform expressions and of ON_CONFIRM$ and
// ON_CANCEL$ parse (checked by their shape, never run), EDIT$, NOEDIT$, HIDDEN$ and the update
// lists name only the fields' variables, no alarm reads a field's variable under another type than
// the field's (NUMFAC$ for a field bound to NUMFAC), and the FILEDEF$ items name fields the loaded
// dictionary has. Nothing here reaches a window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "definitions/screen_params.h"
#include "kernel/text_ref.h"

// The rule a fault breaks, so that a reader can tell faults apart without reading their codes.
enum class ScreenParamRule : uint8_t {
  kNone,        // no fault
  kListLength,  // a per-field list with more items than fields
  kExpression,  // an expression that does not parse, or holds operator characters that are no
                // operator (code 0: the evaluator lets them through, so no screen stops at them)
  kName,        // an EDIT$, NOEDIT$ or HIDDEN$ name that is no field's variable
  kAlarmName,   // an alarm reading a field's variable under another type
  kUpdateName,  // an update list naming no field's variable
  kFileLink,    // a FILEDEF$ item the dictionary does not have
};

// A fault: its code, the rule, the parameter, the field it concerns (0 when the parameter belongs
// to the screen as a whole or names no field of it) and the item at fault.
struct ScreenParamFault {
  ResultCode code = 0;
  ScreenParamRule rule = ScreenParamRule::kNone;
  std::string parameter;
  uint16_t field = 0;
  std::string item;
  std::string name;  // the variable an alarm or an update list reads that no field sets; else empty
};

// The parameters whose items (one per field) and whose whole values are expressions.
inline constexpr uint16_t kScreenExpressionLists[] = {kParamAlarm, kParamAssign, kParamLnAssign, kParamPerform};
inline constexpr uint16_t kScreenWholeExpressions[] = {kParamOnConfirm, kParamOnCancel};

// Every fault of the parameter text of a screen with `fieldCount` fields, in the order of the rules
// above (list lengths, expressions, names, alarms' names, update lists' names, FILEDEF$ items
// against the dictionary, the last only with `fileLinks`); empty when nothing is at fault. Every
// item of an expression list is read, those beyond the fields too. The application check reports
// them all.
std::vector<ScreenParamFault> ScreenParamsFaults(TextRef params, uint16_t fieldCount, bool fileLinks);

// The first fault, as the preview stops at it, of the parameter text of a screen with `fieldCount`
// fields. Code 168 for a list with more items than fields, the shape check's code for an
// expression (129 or 147), 163 for a name that is no field's variable, an alarm reading a field's
// variable under another type or an update list's name that is no field's variable, the
// dictionary's code for a FILEDEF$ item it does not have (161 for the file, 147 for the field or
// an item of neither form); 0 when nothing is at fault (faults of code 0 do not count). Evaluates
// nothing.
ScreenParamFault ScreenParamsCheck(TextRef params, uint16_t fieldCount);

// Sets the error detail to the fault, "PARAMETER [Field n]: item" ("PARAMETER: item" without a
// field), and answers its code.
[[nodiscard]] ResultCode ScreenParamFaultNote(const ScreenParamFault& fault);

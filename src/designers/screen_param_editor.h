// screen_param_editor.h - a screen's parameters edited in input forms: the parameters of its screen
// type (ScreenParamEditor) and the attributes of one of its fields (ScreenFieldParams).
//
// The form's inputs start from the parameters' present values (references "[NAME]" filled from the
// parameter text); on confirmation each entered value is stored back by ParamTextStore and the
// parameter file is written when something changed.
#pragma once

#include <cstdint>

#include "kernel/text_ref.h"

// The attributes of a screen field, one item per field in each parameter's comma list.
inline constexpr TextRef kFieldAttributeNames =
    "FD$,ALARM$,ASSIGN$,LNASSIGN$,FILEDEF$,PERFORM$,UPDFIELDS$,WIDTHS$,TYPES$,WINDOWS$,CLEAR$,ON_CONFIRM$,ON_CANCEL$,"
    "USR_COND$,IK$(1),IK$(2),IK$(3)"_t;
inline constexpr TextRef kFieldHelpFile = "SCR_FLDS.HLP"_t;
// ScreenParamEditor's answer when the form was accepted without changing anything.
inline constexpr ResultCode kParamsUnchanged = 8;

// The form titled `title` over some parameters of `screen` in the parameter file `file` (none: an
// empty parameter text, nothing written). `list` is a comma list of names (empty: every parameter
// the text holds), which becomes a form through FormFromNames (flag 2, `field`), or is a ready
// form specification when its first item holds ":". A help file adds HELP$ to the form's options. Each
// value goes back by name (item `field` of its list when `field` is not 0; a batch answer shorter
// than the form leaves the parameters it does not reach alone). 0 when something changed
// and was written, 8 when nothing changed, else the form's code (122 when cancelled), the storing's
// (163) or the writer's.
[[nodiscard]] ResultCode ScreenParamEditor(TextRef title, TextRef list, TextRef file, uint16_t screen, uint16_t field,
                                           TextRef help);

// The attribute form of the current field (_CUREDFLD) of the screen designer's current screen over
// its working parameter file: the attributes as item n, and the further group that item n of FD$
// names (that name followed by "$", stored whole); help file SCR_FLDS.HLP. Answers as
// ScreenParamEditor.
[[nodiscard]] ResultCode ScreenFieldParams();

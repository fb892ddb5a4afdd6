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
// The parameters of the screen types of message 1008 (basic, extended, menu, report) that "Screen
// Attributes" shows, and their help files (none for reports). The basic and extended lists end with
// FILEDEF$, edited whole (the fields' items, then the main file), so that it can be mended there.
inline constexpr TextRef kScreenTypeParams[] = {
    "SCREENSIZE$,SET$,OPEN$,EDIT$,NOEDIT$,WRITE$,DOC$,DOCSETS$,HELP$,SAVED$,HIDDEN$,RELOPT%,UNICNDX%,AUTONDX%,KEYMAP%,"
    "SCANDEF$,SCANWIN$,SCANSET$,VOIDMODE%,FILEDEF$"_t,
    "NUMCAB$,WRITECAB0$,WRITECABS$,WRITELINS$,FITCLC$,FTCLC$,READCABS$,READLINS$,LNINS$,LNDEL$,ALARMLINS$,BOUNDS$,"
    "DOCTYPETXT$,MODE$,FASTFIND$,FLDUPDATE$,BEGINFLD%,MAXLIN%,FILEDEF$"_t,
    "MODULES$,MENU$,CALLER$,SUBMENU$,LOAD$,EXEC$,COUNTER$,MAX_IDS_ATTR%,STATMSG$"_t,
    "DEVICE$,DOCNAME$,ACBOUND$,INDEX%,LIMITS$,AUXLOAD$,RESET$,STEPS$,PRCNAME$"_t,
};
inline constexpr TextRef kScreenTypeHelp = "SCR_MAIN.HLP,SCR_MOVS.HLP,SCR_MENU.HLP"_t;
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

// screen_report.h - the screen report: one screen's parameters, known ones first.
#pragma once

#include "kernel/text_ref.h"

// The report of a ":"-separated parameter text of NAME=value items. The known part lists, for each
// known parameter name in list order, first the bare name and then the name under each prefix met
// in the text ("X" of an item X.FD$=... whose part after the first "." is a known name, repeated
// as often as it is met), as NAME=value lines with normalised values. The unknown part lists every
// item whose name is not known and does not begin with "_" as "(*) " and the item. Lines end with
// CR LF between them; the two parts are joined by CR LF when both exist. A new accumulator (empty
// when there is nothing to report), or a code (153 when it would outgrow a text).
TextRef ScreenReport(TextRef parameters);

// run_screen.h - a screen a running application's menu leads to, shown by the application runner.
//
// A maintenance screen (kind 1) is built from its set's layout and parameters, checked by the
// screen-parameter rules (definitions/screen_param_check.h), and runs with the screen runtime; with a data-file engine in use its OPEN$ files are opened and its fields run over
// the main file's records (screen_record.h), "Ok" saving or inserting and Esc asking before
// changed fields are lost. Header-and-lines and report screens are not run yet: the user is told.
#pragma once

#include <string>

#include "runner/run_menu.h"

// Shows the screen of `action` (a RunActionKind::kScreen answer) titled `title` until it closes.
// 0, or the failure (its layout, a parameter breaking a rule, its files, its opening), nothing left
// open.
[[nodiscard]] ResultCode RunScreenShow(const RunAction& action, const std::string& title);

// assertion.h - checks of conditions that must always hold in the screen and form runtime.
#pragma once

#include "kernel/text_ref.h"

// The log file every failed assertion is appended to, in the current folder.
inline constexpr TextRef kAssertionLog = TextRef("assertions.log", 14);

// The exit status of a process ended by a failed assertion.
inline constexpr int kAssertionExitCode = 3;

// Nothing when `condition` holds. Otherwise shows a stop box captioned "Assertion Fail" with the
// routine name as its text, appends the routine name to "assertions.log" (LogWrite) and ends the
// process at once, without any further clean-up, whether or not the log could be written.
void Assert(bool condition, TextRef routine);

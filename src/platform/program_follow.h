// program_follow.h - following a program started without waiting on the event loop, for a while.
#pragma once

#include <functional>

// How long a program is followed, and how often it is looked at.
inline constexpr int kProgramFollowMillis = 5000;
inline constexpr int kProgramFollowStepMillis = 100;

// Looks at the followed program `pid` every step from the event loop: once it has ended, `ended`
// is called with its exit status; still running after kProgramFollowMillis, it is detached (and
// `ended` never called). The dialog host's followProgram entry.
void ProgramFollow(int pid, std::function<void(int status)> ended);

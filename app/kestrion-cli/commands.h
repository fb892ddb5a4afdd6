// commands.h - the exit statuses every subcommand of kestrion-cli answers.
#pragma once

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the work ran, and some of it failed
inline constexpr int kExitUsage = 2;

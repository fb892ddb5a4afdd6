// commands.h - the subcommands of kestrion-cli, one file each, and what they share.
#pragma once

#include <cstdio>

// Exit statuses of every subcommand.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the work ran, and some of it failed
inline constexpr int kExitUsage = 2;

// kestrion-cli eval [--typed] [--lang CODE] [--precis N] [--cmdline TEXT] EXPR...
int EvalCommand(int argc, char** argv);
void EvalUsage(std::FILE* out);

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

// kestrion-cli run [--typed] FILE.PRX
int RunCommand(int argc, char** argv);
void RunUsage(std::FILE* out);

// kestrion-cli report structure DICTFILE [--form F] [--types] [-o OUT]
// kestrion-cli report screen SETNAME --screen N [--form F] [-o OUT]
int ReportCommand(int argc, char** argv);
void ReportUsage(std::FILE* out);

// kestrion-cli compare SAVED NEW [--key-width N] [-o OUT]
int CompareCommand(int argc, char** argv);
void CompareUsage(std::FILE* out);

// kestrion-cli scan [--def DEFFILE] INPUT OUTPUT [PARAM...]
int ScanCommand(int argc, char** argv);
void ScanUsage(std::FILE* out);

// startup.h - the designer's life: kernel up, command line stored, main window, kernel down.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "kernel/text_ref.h"

// What start-up needs from the world around it; tests replace both.
struct StartupHooks {
  std::function<void()> runMainWindow;
  std::function<void(std::string_view text, std::string_view title, int kind)> showBox;  // kinds as HostMessageBox
};

// The box that reports a shut-down value: title, kind and text as the error box would show them.
struct ShutdownBox {
  std::string text;
  std::string title;
  int kind = 1;
};

// The texts a shut-down box is made of, taken while the kernel is still up (message lookups need
// the pool and the environment table, both gone once the shut-down value is known).
struct ShutdownTexts {
  std::string success;      // message 0005
  std::string warning;      // message 0008, the text of every code below 121
  std::string errorPrefix;  // message 0009, put before an error's name
  std::string warningTitle; // message 0012
  std::string errorTitle;   // message 0013
  std::string errorModule;  // name of the module that noted the first error, or empty
  std::string errorDetail;
};

// The narrowed command line with every `"  "` folded into `" "`.
std::string CommandLineNarrow(std::u16string_view commandLine);

// Runs the kernel initialiser, then stores the narrowed command line in slot (0, 1).
// 0 or the failure.
[[nodiscard]] ResultCode CommandLineInit(std::u16string_view commandLine, ResultCode (*kernelInit)());

ShutdownTexts ShutdownTextsTake();
// The box the error box would show for the value, built from texts taken beforehand.
ShutdownBox ShutdownBoxFor(uint16_t value, const ShutdownTexts& texts);

// The start-up sequence in its order. Answers the shut-down value (0 after a clean run).
uint16_t KestrionAppRun(std::u16string_view commandLine, const StartupHooks& hooks);

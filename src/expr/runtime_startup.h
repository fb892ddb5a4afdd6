// runtime_startup.h - bringing the runtime up and down: shared by the designer and the batch tool.
//
// The sequence is the designer's: pool sized, kernel initialiser (SysVarsInit) run and the command
// line stored in slot (0, 1), then _COMPAT bit 1024, the language "es" with its message modules,
// "ES" as the language code, the help folder and the application's name.
#pragma once

#include <functional>

#include "kernel/text_ref.h"

// Accumulators of the pool while the runtime is up.
inline constexpr uint16_t kRuntimePoolAccumulators = 512;

// Runs the kernel initialiser and stores the command line; called by RuntimeStart once the pool is
// sized (narrowing a command line needs the pool, so the initialiser comes first).
using CommandLineInitializer = std::function<ResultCode()>;

// SysVarsInit, then `commandLine` stored in slot (0, 1): the initializer of a caller whose command
// line is already 8-bit text.
[[nodiscard]] ResultCode RuntimeCommandLineInit(TextRef commandLine);

// The start-up sequence above. 0, or the initializer's failure, after which nothing is left
// allocated.
[[nodiscard]] ResultCode RuntimeStart(const CommandLineInitializer& commandLineInit);

// Shut-down: VarsRelease. 0, the owner tag of a block still held, or a release's failure code.
uint16_t RuntimeStop();

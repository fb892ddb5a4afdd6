// runtime_startup.cpp - the runtime's start-up and shut-down sequence.
#include "expr/runtime_startup.h"

#include "expr/sys_vars.h"
#include "kernel/env_table.h"
#include "kernel/language.h"
#include "kernel/memory.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"

namespace {

constexpr uint16_t kCompatDesigner = 1024;
constexpr uint16_t kRuntimeMessages = 141;
constexpr uint16_t kDesignerMessages = 142;
constexpr TextRef kLanguages = "EN,ES,FR,DE,IT"_t;
constexpr uint16_t kSpanish = 2;

// The loader of the language modules built into the program. None is embedded, so it queues
// nothing: texts come from a module file, the requests' defaults or the built-in catalog.
uint16_t BuiltinModuleLoad(uint16_t) { return 0; }

}  // namespace

ResultCode RuntimeCommandLineInit(TextRef commandLine) {
  if (ResultCode failed = SysVarsInit()) return failed;
  return EnvSet(env::kAppGroup, env::kCommandLine, commandLine);
}

ResultCode RuntimeStart(const CommandLineInitializer& commandLineInit) {
  MemSizes(kRuntimePoolAccumulators, kNone);
  if (ResultCode failed = commandLineInit()) {
    MemLeakCheck(true);  // no table to run with: leave nothing allocated behind
    return failed;
  }
  IntVarFlag(sysvar::kCompat, kCompatDesigner, true);
  (void)LangSet("es"_t, BuiltinModuleLoad, kRuntimeMessages, kDesignerMessages);
  (void)EnvSet(env::kAppGroup, env::kLangModule, StrItem(kLanguages, ',', kSpanish));
  static_cast<void>(HelpFolderSet("Help"_t));  // a name without "%s" always fits
  (void)EnvSet(env::kAppGroup, env::kApDescrip, "Kestrion"_t);
  return 0;
}

uint16_t RuntimeStop() { return VarsRelease(); }

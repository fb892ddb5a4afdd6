// startup.cpp - the start-up and shut-down sequence of the designer process.
#include "shell/startup.h"

#include "data/sql/data_engine_start.h"
#include "desktop/error_box.h"
#include "expr/runtime_startup.h"
#include "expr/sys_vars.h"
#include "kernel/env_table.h"
#include "kernel/error_text.h"
#include "kernel/messages.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "os/codepage.h"

namespace {

// Takes the designer process from kernel start to kernel stop, with the main window in between.
// The command line is stored as part of the kernel start, so it is in place before the data engine
// starts. A data engine that does not start and a non-zero stop value are both reported the same
// way: texts are first copied out of the kernel into owned strings, then a box is composed from
// those copies.
std::string Copy(TextRef text) { return std::string(text.view()); }

}  // namespace

std::string CommandLineNarrow(std::u16string_view commandLine) {
  PoolScope scope;
  std::string narrow = NarrowText(commandLine);
  // The cut has to come before the cast to 16 bits below: a length of 65537 would otherwise wrap
  // to 1.
  if (narrow.size() > kMaxTextLength) narrow.resize(kMaxTextLength);
  TextRef folded = StrReplace(TextRef(narrow.data(), static_cast<uint16_t>(narrow.size())), "\"  \""_t, "\" \""_t, true);
  return folded.ok() ? std::string(folded.view()) : narrow;
}

ResultCode CommandLineInit(std::u16string_view commandLine, ResultCode (*kernelInit)()) {
  // A failure is returned as it came, and the environment is not written.
  if (ResultCode failed = kernelInit()) return failed;
  const std::string stored = CommandLineNarrow(commandLine);
  return EnvSet(env::kAppGroup, env::kCommandLine, TextRef(stored.data(), static_cast<uint16_t>(stored.size())));
}

ShutdownTexts ShutdownTextsTake() {
  PoolScope scope;
  ShutdownTexts texts;
  texts.warningTitle = Copy(MsgText("0012"_t));
  texts.errorTitle = Copy(MsgText("0013"_t));
  const ErrorTextParts parts = ErrorTextPartsNow();
  texts.success = parts.success;
  texts.warning = parts.warning;
  texts.errorPrefix = parts.errorPrefix;
  texts.errorModule = parts.moduleName;
  texts.errorDetail = parts.detail;
  return texts;
}

ShutdownBox ShutdownBoxFor(uint16_t value, const ShutdownTexts& texts) {
  ErrorTextParts parts;
  parts.success = texts.success;
  parts.warning = texts.warning;
  parts.errorPrefix = texts.errorPrefix;
  parts.moduleName = texts.errorModule;
  parts.detail = texts.errorDetail;
  ErrorBoxContent box = ErrorBoxCompose(value, parts, texts.warningTitle, texts.errorTitle);
  return ShutdownBox{std::move(box.text), std::move(box.title), box.kind};
}

uint16_t KestrionAppRun(std::u16string_view commandLine, const StartupHooks& hooks) {
  // A failed start ends silently: there is no table to run with.
  if (RuntimeStart([commandLine] { return CommandLineInit(commandLine, SysVarsInit); }) != rc::kOk) return 0;
  // The data-file engine the options choose; when its database cannot be reached the user is told
  // and the designer runs on without data files.
  if (const ResultCode failed = DataEngineStart()) {
    ShutdownBox box = ShutdownBoxFor(failed, ShutdownTextsTake());
    hooks.showBox(box.text, box.title, box.kind);
  }
  hooks.runMainWindow();
  // Also reached after a failed DataEngineStart, since that failure only shows a box.
  DataEngineStop();
  // Taken on clean runs too, because only RuntimeStop tells whether they are needed.
  ShutdownTexts texts = ShutdownTextsTake();
  const uint16_t leftOver = RuntimeStop();
  if (leftOver != 0) {
    ShutdownBox box = ShutdownBoxFor(leftOver, texts);
    hooks.showBox(box.text, box.title, box.kind);
  }
  return leftOver;
}

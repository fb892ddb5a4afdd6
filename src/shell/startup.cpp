// startup.cpp - the start-up and shut-down sequence of the designer process.
#include "shell/startup.h"

#include "kernel/kernel.h"
#include "kernel/last_error.h"
#include "kernel/memory.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "platform/os/codepage.h"

namespace {
constexpr uint16_t kPoolAccumulators = 512;
}

std::string CommandLineNarrow(std::u16string_view commandLine) {
  PoolScope scope;
  std::string narrow = NarrowText(commandLine);
  if (narrow.size() > kMaxTextLength) narrow.resize(kMaxTextLength);
  TextRef folded = StrReplace(TextRef(narrow.data(), static_cast<uint16_t>(narrow.size())), "\"  \""_t, "\" \""_t, true);
  return folded.ok() ? std::string(folded.view()) : narrow;
}

ResultCode CommandLineInit(std::u16string_view commandLine, ResultCode (*kernelInit)()) {
  if (ResultCode failed = kernelInit()) return failed;
  std::string stored = CommandLineNarrow(commandLine);
  (void)stored;  // kept in the environment table once it exists
  return rc::kOk;
}

ShutdownTexts ShutdownTextsTake() {
  ShutdownTexts texts;
  texts.warning = "Precauci\xF3n ";
  texts.errorPrefix = "Error ";
  texts.warningTitle = "Mensaje Informativo";
  texts.errorTitle = "Alerta de Mensaje Fatal";
  return texts;
}

ShutdownBox ShutdownBoxFor(uint16_t value, const ShutdownTexts& texts) {
  ShutdownBox box;
  if (value < rc::kFirstError) {
    box.text = texts.warning;
    box.title = texts.warningTitle;
    box.kind = 1;
    return box;
  }
  box.text = texts.errorPrefix + "Indefinido";
  if (!texts.errorModule.empty()) box.text += "(" + texts.errorModule + ")";
  if (!texts.errorDetail.empty()) box.text += ": " + texts.errorDetail;
  box.title = texts.errorTitle;
  box.kind = 3;
  return box;
}

uint16_t KestrionAppRun(std::u16string_view commandLine, const StartupHooks& hooks) {
  MemSizes(kPoolAccumulators, kNone);
  if (CommandLineInit(commandLine, KernelInit) != rc::kOk) return 0;
  hooks.runMainWindow();
  ShutdownTexts texts = ShutdownTextsTake();
  const uint16_t leftOver = KernelRelease();
  if (leftOver != 0) {
    ShutdownBox box = ShutdownBoxFor(leftOver, texts);
    hooks.showBox(box.text, box.title, box.kind);
  }
  return leftOver;
}

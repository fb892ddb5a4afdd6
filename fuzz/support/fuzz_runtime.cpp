// fuzz_runtime.cpp - the runtime brought up and down around each fuzz input.
#include "support/fuzz_runtime.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "expr/runtime_startup.h"
#include "expr/sys_vars.h"
#include "format/date.h"
#include "format/mask_params.h"
#include "kernel/channels.h"
#include "kernel/env_table.h"
#include "kernel/last_error.h"
#include "kernel/memory.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "os/dialog_host.h"
#include "os/native_path.h"
#include "support/loop_budget.h"
#include "support/sandbox.h"

namespace {

// QuietBox compares this exactly; a failed assertion shown under another caption would be answered
// Cancel and the run would go on.
constexpr std::string_view kAssertionCaption = "Assertion Fail";

// The same time on each call, so a kept input that depends on the date gives the same result when
// replayed.
LocalTime FixedClock() { return LocalTime{2024, 3, 1, 10, 20, 30}; }

BoxAnswer QuietBox(std::string_view text, std::string_view caption, int) {
  if (caption == kAssertionCaption) {
    // A string_view need not end in a NUL byte, so the length is passed as the precision.
    std::fprintf(stderr, "kestrion fuzz: assertion failed: %.*s\n", static_cast<int>(text.size()), text.data());
    std::abort();
  }
  return BoxAnswer::Cancel;
}
bool QuietFileDialog(const FileDialogRequest&, std::string&) { return false; }
bool QuietFolderBrowser(std::string_view, std::string_view, std::string&) { return false; }
int QuietPopupMenu(WindowHandle, const std::vector<std::string>&, const PixelPoint*) { return 0; }
uint16_t QuietChoiceBox(std::string_view, const std::vector<std::string>&, int, const PixelPoint*) { return 0; }
bool NoRuntimeWindow() { return false; }
void NoPendingInput() {}

// The handlers keep no state between inputs, so one installation serves the whole process.
void InstallQuietHost() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  DialogHost host;
  host.messageBox = QuietBox;
  host.fileDialog = QuietFileDialog;
  host.folderBrowser = QuietFolderBrowser;
  host.popupMenu = QuietPopupMenu;
  host.choiceBox = QuietChoiceBox;
  host.runtimeWindowOpen = NoRuntimeWindow;
  host.discardPendingInput = NoPendingInput;
  DialogHostInstall(host);
}

}  // namespace

FuzzRuntime::FuzzRuntime() {
  const std::string runtimeFolder = RuntimePath(SandboxFolder());
  InstallQuietHost();
  // Also makes the scratch folder current, so relative names such as PAGE.HTM resolve there.
  SandboxActivate(true);
  // The budget lives in static variables that outlast this object; without the reset, an input
  // would start with only the steps the previous one left.
  LoopBudgetReset();
  ErrorLastResetForTests();
  DateClockSet(FixedClock);
  MemSizes(kRuntimePoolAccumulators, kNone);
  FuzzCheck(SysVarsInit() == 0, "the runtime does not start");
  FuzzCheck(MaskParamsSet(TextRef("", 0)) == 0, "the default mask parameters do not set");
  FuzzCheck(EnvSet(env::kAppGroup, env::kDocPath, FuzzText(runtimeFolder)) == 0, "no application folder");
}

FuzzRuntime::~FuzzRuntime() {
  // Files an input opened and sorted lists it made and never killed are the input's own, as an
  // application's are until it ends: closed and freed here. Any other block still held is a leak.
  for (uint16_t channel = kChanFirstFile; channel < kChanCount; ++channel) (void)ChanClose(channel);
  // Zero means nothing was still held; otherwise the answer tells which kind of block was.
  const uint16_t left = VarsRelease();
  if (left == owner::kListBuffers) {
    MemLeakCheck(true);
  } else if (left != 0) {
    std::fprintf(stderr, "kestrion fuzz: the runtime's release answers %u (a block still held)\n", left);
    std::abort();
  }
  // Emptying comes first because, while the sandbox is active, it steps back to the scratch root,
  // in case the input moved into a subfolder about to be deleted. Deactivating then restores the
  // folder libFuzzer was in.
  SandboxEmpty();
  SandboxActivate(false);
}

void FuzzCheck(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "kestrion fuzz: %s\n", what);
  std::abort();
}

TextRef FuzzText(std::string_view bytes) {
  // The size is compared before it is narrowed: a bare cast would turn 70000 bytes into a length
  // of 4464.
  return TextRef(bytes.data(), static_cast<uint16_t>(bytes.size() < kMaxTextLength ? bytes.size() : kMaxTextLength));
}

void FuzzWriteFile(const char* name, std::string_view bytes) {
  // Opening truncates, so the file holds just these bytes; empty input still creates an empty
  // file.
  std::ofstream out(SandboxFolder() + "/" + name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  FuzzCheck(static_cast<bool>(out), "cannot write a scratch file");
}

void FuzzCheckOneResult(uint16_t before, TextRef result, const char* what) {
  const uint16_t after = AcumMark();
  // With before at 7, a usable text must leave the mark at 8, while a failure may leave 7 or 8; 9
  // aborts either way.
  if (after > before + 1 || (result.ok() && after != before + 1)) {
    // The subtraction is done in int, so a mark that fell from 7 to 6 prints as -1.
    std::fprintf(stderr, "kestrion fuzz: %s left %d accumulators (result %s)\n", what, after - before,
                 result.ok() ? "a text" : "a failure");
    std::abort();
  }
}

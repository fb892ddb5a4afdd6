// viewers.cpp - viewer programs from the settings, or the desktop's opener.
#include "desktop/viewers.h"

#include <cstdlib>
#include <string>

#include "desktop/error_box.h"
#include "files/process_run.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "os/environment.h"
#include "os/native_path.h"
#include "os/process.h"

namespace {

constexpr uint16_t kViewerCount = 5;
constexpr const char* kDesktopOpener = "xdg-open";

// The setting that names viewer n's program, or null for a viewer without one.
const char* ViewerSetting(uint16_t viewer) {
  switch (viewer) {
    case 1:
      return "KESTRION_TEXT_VIEWER";
    case 2:
      return "KESTRION_HTML_VIEWER";
    case 3:
      return "KESTRION_PDF_VIEWER";
    default:
      return nullptr;
  }
}

// The program viewer n should be: the setting's value when it names one, else the opener. A
// setting the runtime cannot hold names no program: the caller reports it as not found.
std::string ViewerProgram(uint16_t viewer) {
  const char* setting = ViewerSetting(viewer);
  std::string named;
  if (setting && !EnvironmentValue(setting, named)) return RuntimeText(std::getenv(setting));
  return named.empty() ? std::string(kDesktopOpener) : named;
}

}  // namespace

TextRef ViewerCommand(uint16_t viewer) {
  uint16_t mark = AcumMark();
  if (viewer < 1 || viewer > kViewerCount) return AcumKeep(mark, ""_t);
  std::string found = OsFindProgram(NativePath(ViewerProgram(viewer)));
  std::string runtime = found.empty() ? std::string() : RuntimePath(found);
  if (runtime.size() > kMaxTextLength) runtime.clear();
  return AcumKeep(mark, TextRef(runtime.data(), static_cast<uint16_t>(runtime.size())));
}

namespace {

// Why no program showed the file, item 1 when the viewer's program is not there, item 2 when it
// ended with a failure status.
constexpr TextRef kNotShown =
    "1031 No program could show %s: %s is not installed,No program could show %s: %s ended with exit status %s"_t;
constexpr uint16_t kNotInstalledItem = 1, kFailedItem = 2;

// Notes 167 (as `noteWhen` says) with the reason `item` of kNotShown as detail: the file (shown in the system's form, so
// the user can open it) and the program.
ResultCode NotShown(int noteWhen, uint16_t item, TextRef argument, const std::string& program, const std::string& status) {
  PoolScope scope;
  const auto text = [](const std::string& s) { return TextRef(s.data(), static_cast<uint16_t>(s.size())); };
  const TextRef reason = StrItem(MsgText(kNotShown), ',', item);
  ErrorDetail(0, StrFillPlaces(kErrorDetailKeep, reason, {argument, text(program), text(status)}), false);
  ErrorDetailPathNote(argument);
  ErrorDetailPathNote(text(program));
  return static_cast<ResultCode>(ErrorNote(noteWhen, ErrorModule::ExecRunTime, rc::kChildExecError, rc::kChildExecError));
}

// A viewer that ended with a failure status soon after it started: 167 in a box, naming the file,
// the program and the status.
void ViewerFailed(const std::string& program, const std::string& argument, int status) {
  (void)NotShown(note::kAlways, kFailedItem, TextRef(argument.data(), static_cast<uint16_t>(argument.size())), program,
                 std::to_string(status));
  ErrorBox(rc::kChildExecError);
}

// Starts viewer n with the one argument `add` appends to its command.
template <typename AddArgument>
ResultCode ViewerStart(uint16_t viewer, TextRef argument, AddArgument add) {
  PoolScope scope;
  if (argument.failed()) return argument.code();
  TextRef program = ViewerCommand(viewer);
  if (program.failed()) return program.code();
  if (program.empty()) {
    const char* setting = ViewerSetting(viewer);
    const std::string wanted = ViewerProgram(viewer);
    return NotShown(note::kFirst, kNotInstalledItem, argument, setting ? wanted + " (" + setting + ")" : wanted, "");
  }
  ProcessCommand command;
  add(command.Path(program), argument);
  // A desktop opener that finds no program for the file fails only after it has started.
  return ProcessStartFollowed(command, [program = std::string(program.view()), argument = std::string(argument.view())](
                                           int status) { ViewerFailed(program, argument, status); });
}

}  // namespace

ResultCode ViewerOpen(uint16_t viewer, TextRef file) {
  return ViewerStart(viewer, file, [](ProcessCommand& command, TextRef path) { command.Path(path); });
}

ResultCode ViewerOpenAddress(uint16_t viewer, TextRef address) {
  return ViewerStart(viewer, address, [](ProcessCommand& command, TextRef word) { command.Word(word); });
}

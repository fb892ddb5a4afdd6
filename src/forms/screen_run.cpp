// screen_run.cpp - building a designed screen from its parameters and layout, and running it.
#include "forms/screen_run.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "definitions/screen_params.h"
#include "forms/forms.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "platform/edit_selection.h"
#include "platform/grid.h"
#include "platform/runtime_windows.h"
#include "platform/window.h"
#include "screens/screen_controls.h"
#include "screens/screen_keys.h"
#include "screens/screen_runtime.h"

namespace {

constexpr uint16_t kParamScreenSize = 11;
constexpr uint16_t kKindBasic = 2, kKindExtended = 1, kKindMenu = 0, kKindReport = 6;

constexpr uint16_t kSetWinControls = 2;

// The command and leave hooks of the screen that runs; one at a time, since a run is modal.
ScreenRunCommand gCommand;
ScreenRunLeave gLeave;

// Tab, Enter or Down on the last field: the field's check, then the first field. kScreenRunPassOn
// when another field follows.
int WrapPastLastField() {
  ScreenWindowRec* window = ScreenWindowCurrent();
  if (!window || !window->currentField || ScreenNextField(window->currentField, 1) >= 0) return kScreenRunPassOn;
  if (const ResultCode check = ScreenFieldCheck(window->currentField)) {
    // The stay action shows the failed check's message.
    if (check != rc::kBadData) return check;
    (void)ScreenAction(action::kStay);
    return 0;
  }
  const int first = ScreenNextField(0, 1);
  if (first <= 0) return 0;
  // Made current before it takes the focus, so that the field just checked is not checked again.
  window->currentField = static_cast<uint16_t>(first);
  (void)IntVarSet(sysvar::kCurEdFld, static_cast<int16_t>(first));
  (void)ScreenFocusField(static_cast<uint16_t>(first + kFieldIdOffset));
  return 0;
}

// The screen's handler with hooks: commands go to the command hook first, Esc and the close
// button to the leave hook, moving past the last field wraps; everything else, and what the hooks
// pass on, to the form's handler.
ActionResult HookedAction(int code) {
  const int kind = action::Group(code);
  if (kind == action::kCommand && gCommand) {
    const int answer = gCommand(static_cast<uint16_t>(action::Command(code)));
    if (answer != kScreenRunPassOn) return ActionResult::Packed(answer);
  }
  if ((kind == action::kEscape || kind == action::kCloseAsked) && gLeave && !gLeave()) return ActionResult::Done();
  if (code == action::kNextField || code == action::kNextLine)
    if (const int wrapped = WrapPastLastField(); wrapped != kScreenRunPassOn) return ActionResult::Packed(wrapped);
  return FormAction(code);
}

// The integer system variables a run changes, put back when it ends however it ends.
class SysVarsKept {
 public:
  SysVarsKept() {
    for (size_t i = 0; i < kKept.size(); ++i) saved_[i] = IntVarGet(kKept.begin()[i]);
  }
  ~SysVarsKept() {
    for (size_t i = 0; i < kKept.size(); ++i) (void)IntVarSet(kKept.begin()[i], saved_[i]);
  }
  SysVarsKept(const SysVarsKept&) = delete;
  SysVarsKept& operator=(const SysVarsKept&) = delete;

 private:
  static constexpr std::initializer_list<uint16_t> kKept = {sysvar::kCurEdFld, sysvar::kLastKey, sysvar::kKeyMap};
  int16_t saved_[3] = {};
};

// The grid of the screen: SCREENSIZE$ (columns, rows), an empty or zero item taking the extent of
// the layout's fields and texts.
void GridToScreen(const ScreenRunRequest& request) {
  int columns = 1, rows = 1;
  for (const ScreenFieldDesc& field : request.fields) {
    columns = std::max(columns, field.column + std::max<int>(field.width, 1) - 1);
    rows = std::max<int>(rows, field.row);
  }
  for (const ScreenRunText& text : request.texts) {
    columns = std::max(columns, text.column + static_cast<int>(text.text.size()) - 1);
    rows = std::max<int>(rows, text.row);
  }
  PoolScope scope;
  const TextRef params(request.params.data(), static_cast<uint16_t>(request.params.size()));
  const TextRef size = StrParamText(params, ParamName(kParamScreenSize), 1);
  const int16_t givenColumns = StrItemNumber(size, ',', 1);
  const int16_t givenRows = StrItemNumber(size, ',', 2);
  (void)GridSetSize(givenColumns > 0 ? givenColumns : columns, givenRows > 0 ? givenRows : rows, false);
  FormGridMarginsSet();  // room for the "Ok" button below the last row, as a form has
}

// The screen font and the edit's frame may need more than a field's cells: each edit grows to the
// right until its field's whole width of characters shows ("000001", not "00000").
void ControlsWhole() {
  const ScreenRecord* screen = ScreenCurrent();
  for (uint16_t n = 1; screen && n <= screen->fieldCount; ++n) {
    const WindowHandle control = ScreenFieldControl(n);
    const PixelRect rect = WinRect(control);
    if (const int whole = EditWidthFor(control, ScreenField(n).width); whole > rect.width)
      WinMove(control, rect.x, rect.y, whole, rect.height);
  }
}

// The controls may be wider than their cells: the grid grows so that the window shows each of
// them whole, with a cell to spare on the right.
void GridFitControls(WindowHandle window) {
  const int cellWidth = std::max<int>(CellSize().width, 1);
  int right = 0;
  for (const WindowHandle child : WinChildren(window)) {
    const PixelRect rect = WinRect(child);
    right = std::max(right, rect.x + rect.width);
  }
  const GridGeometry grid = GridGet();
  const int columns = (right + cellWidth - 1) / cellWidth + 1 - grid.extraColumns;
  if (columns > grid.columns) (void)GridSetSize(columns, grid.rows, false);
}

// Cuts the fields' links to data files: nothing is read from or put into a record. The tab order,
// which made fields of other files than the main one read-only, stays as it was built.
void DetachFromDataFiles(ScreenRecord& screen) {
  screen.mainFile = 0;
  for (uint16_t n = 0; n < screen.fieldCount; ++n) {
    screen.fields[n].file = 0;
    screen.fields[n].flags &= static_cast<uint16_t>(~(fieldflag::kDataFile | fieldflag::kMainFile));
  }
}

ResultCode BuildScreen(const ScreenRunRequest& request) {
  const TextRef params(request.params.data(), static_cast<uint16_t>(request.params.size()));
  if (request.params.size() > kMaxTextLength) return rc::kStringTooLong;
  if (const ResultCode code = EnvPush(kParamsGroup, params)) return code;
  ResultCode code = FormScreenCreate(request.fields.empty() ? nullptr : request.fields.data(),
                                     static_cast<uint16_t>(request.fields.size()), TextRef{});
  const ResultCode popped = EnvPop(kParamsGroup);
  if (!code && !request.dataFiles) DetachFromDataFiles(*ScreenCurrent());
  if (!code) code = ScreenWindowCreate();
  return code ? code : popped;
}

ResultCode Labels(const ScreenRunRequest& request, WindowHandle window) {
  std::vector<FormLabel> labels;
  for (const ScreenRunText& text : request.texts)
    labels.push_back({text.row, text.column, TextRef(text.text.data(), static_cast<uint16_t>(text.text.size()))});
  return FormLabelsPlace(window, labels);
}

// Each field's first value: from the value source, else its assignment, else empty.
ResultCode InitialValues(const ScreenRunRequest& request) {
  const ScreenRecord* screen = ScreenCurrent();
  for (uint16_t n = 1; screen && n <= screen->fieldCount; ++n) {
    PoolScope scope;
    const ScreenFieldDesc field = ScreenField(n);
    TextRef value = ""_t;
    if (request.values) {
      value = request.values(n, field);
    } else if (field.flags & fieldflag::kAssign) {
      value = ScreenFieldLoad(fieldop::kAssign, n);
    }
    if (value.failed()) return value.code();
    if (const ResultCode code = ScreenFieldStore(fieldop::kControlStore, n, value)) return code;
  }
  return rc::kOk;
}

}  // namespace

uint16_t ScreenWindowKindOf(ScreenType type) {
  switch (type) {
    case ScreenType::Extended: return kKindExtended;
    case ScreenType::Menu: return kKindMenu;
    case ScreenType::Report: return kKindReport;
    case ScreenType::Basic: break;
  }
  return kKindBasic;
}

ResultCode ScreenRunOpen(const ScreenRunRequest& request) {
  PoolScope scope;
  const uint16_t windowsBefore = ScreenCounts().windows;
  const WindowHandle owner = request.owner != kNoWindow ? request.owner : WinTop();
  GridToScreen(request);
  const TextRef params(request.params.data(), static_cast<uint16_t>(std::min<size_t>(request.params.size(), kMaxTextLength)));
  const uint16_t kind = ScreenWindowKindOf(ScreenTypeOf(params));
  ResultCode code = BuildScreen(request);
  WindowHandle window = kNoWindow;
  if (!code) {
    const TextRef title(request.title.data(), static_cast<uint16_t>(std::min<size_t>(request.title.size(), kMaxTextLength)));
    const ScreenWindowOpened opened = ScreenWindowOpen(kind, 0, title, kNoWindow, 0, 0, nullptr);
    code = opened.code;
    window = opened.window;
  }
  // Every kind runs modally here: the window the user came from waits for this one.
  if (!code && owner != kNoWindow) WinEnable(owner, false);
  if (!code) code = Labels(request, window);
  if (!code) code = ScreenSetWin(kSetWinControls);
  if (!code) code = InitialValues(request);
  if (!code) {
    ControlsWhole();
    GridFitControls(window);
  }
  if (!code) code = FormWindowFinish(window);
  gCommand = code ? nullptr : request.command;
  gLeave = code ? nullptr : request.leave;
  if (!code) ScreenActionSet(HookedAction, nullptr, nullptr);
  if (!code && request.opened) request.opened();
  if (!code) {
    const int first = ScreenNextField(0, 1);
    if (first > 0) ScreenFocusField(static_cast<uint16_t>(first + kFieldIdOffset));
  }
  (void)GridSetSize(0, 0, false);
  (void)IntVarSet(sysvar::kLastKey, kLastKeyNone);
  if (code) {
    FormWindowAbandon(windowsBefore);
    if (owner != kNoWindow) WinEnable(owner, true);
  }
  return code;
}

ResultCode ScreenRun(const ScreenRunRequest& request) {
  const SysVarsKept kept;
  const WindowHandle owner = request.owner != kNoWindow ? request.owner : WinTop();
  if (const ResultCode code = ScreenRunOpen(request)) return code;
  const uint16_t runWindow = ScreenCounts().currentWindow;
  WinRun(ScreenWindowCurrent()->window);
  if (owner != kNoWindow) WinActivate(owner);
  ScreenWindowSelect(runWindow);
  gCommand = nullptr;
  gLeave = nullptr;
  const ScreenWindowRec* record = ScreenWindowCurrent();
  if (record && record->window != kNoWindow && WinExists(record->window)) WinDestroy(record->window);
  return ScreenWindowClose(runWindow);
}

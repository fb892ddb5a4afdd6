// form_window.cpp - the form window: its screen, grid, labels, "Ok" button and action handler,
// the first three shared with the screens run like a form.
#include <algorithm>
#include <vector>

#include "data/data_files.h"
#include "desktop/error_box.h"
#include "diagnostics/assertion.h"
#include "expr/expr.h"
#include "forms/form_spec.h"
#include "forms/forms.h"
#include "help/help.h"
#include "kernel/env_table.h"
#include "kernel/host_hooks.h"
#include "kernel/result_codes.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "platform/fonts.h"
#include "platform/grid.h"
#include "platform/runtime_windows.h"
#include "platform/window.h"
#include "screens/screen_controls.h"
#include "screens/screen_keys.h"
#include "screens/screen_runtime.h"

namespace {

// Margins of a form's grid (room for the "Ok" button below the last row), and its least width.
constexpr int kFormExtraColumns = 2;
constexpr int kFormTopRows = 1;
constexpr int kFormBottomRows = 2;
constexpr int16_t kFormMinColumns = 25;
constexpr uint16_t kFormWindowKind = 5;
// The "Ok" button: 12 columns wide, 14 columns from the right edge.
constexpr int kOkColumns = 12;
constexpr int kOkFromRight = 14;
constexpr int kKeepPosition = 0xFFFF;
constexpr int kOkCommand = kFormOkId - kCommandFirst;
constexpr int kResultClearedBit = 0x10;  // a form's action answer loses it
constexpr uint16_t kCommandDone = '|';  // the command table's answer for a command it carried out

// The value of a parameter of the current form's text (its options), a view.
TextRef FormParam(TextRef name) {
  const ScreenRecord* screen = ScreenCurrent();
  return screen ? StrParamText(screen->paramText(), name, 1) : ""_t;
}

// The form's SCREENSIZE$ option: columns, rows, extra columns, top rows, bottom rows, spacing.
TextRef FormSize(const FormParsed& form) { return StrParamText(form.options, "SCREENSIZE$"_t, 1); }

// Item n of a SCREENSIZE$ value, or `computed` when it is absent, empty or zero.
int SizeItem(TextRef size, uint16_t n, int computed) {
  const int16_t given = StrItemNumber(size, ',', n);
  return given ? given : computed;
}

// The form's width in columns: its widest field, within the grid; SCREENSIZE$ may override it.
int FormColumns(const FormParsed& form) {
  const GridGeometry grid = GridGet();
  int columns = kFormMinColumns;
  for (const ScreenFieldDesc& field : form.fields) columns = std::max(columns, field.column + field.size);
  return SizeItem(FormSize(form), 1, std::min(columns, grid.columns - grid.extraColumns));
}

// Sizes the grid to the form, `columns` wide; SCREENSIZE$ of the options may override the others.
void GridToForm(const FormParsed& form, int columns) {
  const TextRef size = FormSize(form);
  (void)GridSetSize(columns, SizeItem(size, 2, form.fields.empty() ? 0 : form.fields.back().row), false);
  GridSetMargins(SizeItem(size, 3, kGridKeep), SizeItem(size, 4, kGridKeep), SizeItem(size, 5, kGridKeep), SizeItem(size, 6, kGridKeep));
}

// Steps of AcceptWinSelect up to the labels: the screen, its window record and the grid.
ResultCode BuildScreen(TextRef spec, FormParsed& form) {
  const TextRef normal = FormSpecNormal(spec);
  if (normal.failed()) return normal.code();
  const uint16_t optionsAt = StrFind(normal, " /"_t, false);
  const TextRef options = optionsAt == kNone ? ""_t : StrTrim(StrMid(normal, optionsAt + 2, kNone), trim::kBoth);
  if (const ResultCode code = EnvPush(kParamsGroup, options)) return code;
  form = FormParse(normal);
  ResultCode code = form.code;
  const TextRef key = code ? ""_t : FormKey(form);
  if (!code && key.failed()) code = key.code();
  const int columns = code ? 0 : FormColumns(form);
  if (!code) {
    // A field wider than the form is shown cut at its right edge. Every column starts one pixel
    // into its cell, so a field filling the last column would overhang the edge by that pixel.
    for (ScreenFieldDesc& field : form.fields) FieldWidthCut(field, columns - 1);
    code = FormScreenCreate(form.fields.data(), form.count(), key);
  }
  if (!code) code = ScreenWindowCreate();
  if (!code) {
    GridToForm(form, columns);
    Assert(ScreenCurrent() != nullptr, "AcceptWinSelect"_t);
    if (EnvGet(formslot::kGroup, formslot::kKey).view() != key.view()) {
      code = EnvSet(formslot::kGroup, formslot::kAnswers, ""_t);
      if (!code) code = EnvSet(formslot::kGroup, formslot::kKey, key);
    }
  }
  const ResultCode popped = EnvPop(kParamsGroup);
  return code ? code : popped;
}

// One label per captioned field: at its prefix place, or right-aligned against its input.
ResultCode Labels(const FormParsed& form, WindowHandle window) {
  std::vector<FormLabel> labels;
  for (uint16_t i = 0; i < form.count(); ++i) {
    const FormFieldText& text = form.texts[i];
    if (!text.caption.len) continue;
    const ScreenFieldDesc& field = form.fields[i];
    labels.push_back({text.labelPlaced ? text.labelRow : field.row,
                      text.labelPlaced ? text.labelColumn : field.column - text.caption.len, text.caption});
  }
  return FormLabelsPlace(window, labels);
}

// The "Ok" button, unless the window has a control 3100 already.
ResultCode OkButton(WindowHandle window) {
  if (WinChildById(window, kFormOkId) != kNoWindow) return 0;
  const CellExtent cell = CellSize();
  const WindowHandle button =
      WinCreateControl(window, kClassButton, "Ok", ws::kChild | ws::kVisible | ws::kTabStop, RightColumnX(kOkFromRight),
                       BottomRowY(0) - cell.height / 2, ColumnsWidth(kOkColumns), cell.height, kFormOkId);
  if (button == kNoWindow) return rc::kOpenError;
  (void)ControlFont(button, kFontScreen);
  return 0;
}


ActionResult Help() {
  if (const ExtHook hook = HookGet(kHookHelp)) return ActionResult::Packed(hook(ScreenWindowCurrent()));
  PoolScope scope;
  const ScreenWindowRec* window = ScreenWindowCurrent();
  const TextRef topic = StrFormat(512, "%.*s,%u", FormParam("HELP$"_t).len, FormParam("HELP$"_t).ptr,
                                  unsigned{window ? window->currentField : 0u});
  return ActionResult::Done(topic.failed() ? topic.code() : HelpTopic(topic));
}

// The window's after routine (ScreenActionSet), told of the action that closes the form.
void AfterRoutine(int code) {
  const ScreenWindowRec* window = ScreenWindowCurrent();
  if (window && window->after) (void)window->after(window->kind, window->state, code);
}

ActionResult Cancel(int code) {
  const ResultCode cancel = ExprStatus(FormParam("ON_CANCEL$"_t));
  if (cancel) return ActionResult::Done(cancel);
  AfterRoutine(code);
  return ActionResult::Close();
}

// A command other than the "Ok" button: the data-file layer's command table carries it out. Its
// answer "|" (done) and "no movement" both leave the form as it is.
ActionResult TableCommand(int command) {
  PoolScope scope;
  const uint16_t answer = DataFiles().DataFileCommand(StrFormat(8, "%d", command));
  return ActionResult::Packed(answer == kCommandDone || answer == kNone ? 0 : answer);
}

ActionResult Confirm(int code) {
  (void)IntVarSet(sysvar::kLastKey, 0);
  const TextRef onConfirm = FormParam("ON_CONFIRM$"_t);
  if (onConfirm.len) {
    ResultCode back = ScreenBack(onConfirm, 1);
    if (back == rc::kDataError) back = ExprStatus(onConfirm);
    if (back >= rc::kFirstError) return ActionResult::Done(back);
  }
  if (const ResultCode logged = ScreenValuesLog()) return ActionResult::Done(logged);
  AfterRoutine(code);
  return ActionResult::Close();
}

ActionResult Handle(int code) {
  switch (action::Group(code)) {
    case action::kHelp:
      return Help();
    case action::kEscape:
      return Cancel(code);
    case action::kCommand:
      return action::Command(code) == kOkCommand ? Confirm(code) : TableCommand(action::Command(code));
    case action::kCloseAsked:
      if (!KeyAccepts(static_cast<uint16_t>(IntVarGet(sysvar::kLastKey)))) (void)IntVarSet(sysvar::kLastKey, keycode::kEsc);
      return Cancel(code);
    case action::kStay:  // a field's check failed
      ErrorBox(rc::kBadData);
      return ActionResult::Done();
    case action::kFocusGained: {
      const ScreenWindowRec* window = ScreenWindowCurrent();
      return ActionResult::Done(window ? ScreenFieldPending(window->currentField) : 0);
    }
    default:
      break;
  }
  const ActionResult result = ScreenActionDefault(code);
  if (result == ActionResult::Done(action::kEndOfScreen)) return Confirm(action::kCommand | (kOkCommand << 8));
  // A failed check has run action 30, which showed its box: a second box would repeat it.
  if (result == ActionResult::Done(rc::kBadData)) return ActionResult::Done();
  // The form takes every code: one the default handler does not know changes nothing.
  return result.handled() ? result : ActionResult::Done();
}

}  // namespace

ResultCode FormScreenCreate(const ScreenFieldDesc* fields, uint16_t count, TextRef key) {
  ScreenRecord prepared;
  prepared.fieldCount = count;
  return ScreenCreate(prepared, fields, key.ptr, key.len);
}

ResultCode FormLabelsPlace(WindowHandle window, const std::vector<FormLabel>& labels) {
  for (const FormLabel& label : labels)
    if (ScreenLabel(window, label.row, label.column, label.text) == kNoWindow) return rc::kOpenError;
  return rc::kOk;
}

void FormGridMarginsSet() { GridSetMargins(kFormExtraColumns, kFormTopRows, kFormBottomRows, kGridKeep); }

ResultCode AcceptWinSelect(TextRef spec) {
  PoolScope scope;
  FormParsed form;
  if (const ResultCode code = BuildScreen(spec, form)) return code;
  const ScreenWindowRec* record = ScreenWindowCurrent();
  return record && WinExists(record->window) ? Labels(form, record->window) : 0;
}

ResultCode FormOpen(TextRef title, TextRef spec) {
  PoolScope scope;
  const uint16_t windowsBefore = ScreenCounts().windows;
  FormGridMarginsSet();
  FormParsed form;
  ResultCode code = BuildScreen(spec, form);
  WindowHandle window = kNoWindow;
  if (!code) {
    const ScreenWindowOpened opened = ScreenWindowOpen(kFormWindowKind, 0, ""_t, kNoWindow, 0, 0, nullptr);
    code = opened.code;
    window = opened.window;
    if (!code && title.len) WinSetText(window, title);
  }
  if (!code) code = Labels(form, window);
  if (!code) code = ScreenSetWin(2);
  if (!code) code = FormInitialValues(spec);
  if (!code) code = FormWindowFinish(window);
  (void)GridSetSize(0, 0, false);
  (void)IntVarSet(sysvar::kLastKey, kLastKeyNone);
  if (code) FormWindowAbandon(windowsBefore);
  return code;
}

ResultCode FormWindowFinish(WindowHandle window) {
  ScreenActionSet(FormAction, nullptr, nullptr);
  const PixelPoint content = GridPixelSize(-1, -1, GridGet(), CellSize());
  const PixelPoint outer = WinFrameSize(content.x, content.y, false);
  WinPlace(kKeepPosition, 0, outer.x, outer.y);
  return OkButton(window);
}

void FormWindowAbandon(uint16_t windowsBefore) {
  while (ScreenCounts().windows > windowsBefore) {
    const ScreenWindowRec* record = ScreenWindowCurrent();
    if (record && WinExists(record->window)) WinDestroy(record->window);
    if (ScreenWindowClose(-1)) break;
  }
}

ActionResult FormAction(int code) {
  ActionResult result = ScreenActionWinDefault(code);
  if (!result.handled()) result = Handle(code);
  result = result.WithoutBits(kResultClearedBit);  // result codes keep every bit
  if (result.IsNothing()) {
    const ScreenWindowRec* window = ScreenWindowCurrent();
    const WindowHandle control = window ? ScreenFieldControl(window->currentField) : kNoWindow;
    if (control != kNoWindow && WinFocusedChild(window->window) != control) WinFocus(control);
  }
  return result;
}

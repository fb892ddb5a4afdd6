// forms.h - input forms: small modal windows built from a form specification.
//
// FormRun shows a form (or answers it from the _INHND input channel, one line per form) and returns
// the entered values as one quoted comma list. The last accepted list stays in environment slot
// (9,7), with the key of its form in (9,6), so that reopening the same form starts from the last
// answers; (9,1) receives the condition expression of a limit form.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/text_ref.h"
#include "definitions/field_descriptor.h"
#include "os/window_handle.h"
#include "screens/action_result.h"

// Environment slots of the forms (group 9).
namespace formslot {
inline constexpr uint16_t kGroup = 9;
inline constexpr uint16_t kConditions = 1;  // .maincond
inline constexpr uint16_t kKey = 6;         // the FormKey of the remembered answers
inline constexpr uint16_t kAnswers = 7;     // .dialog: the last accepted values list
}  // namespace formslot

// The form's own control: the "Ok" button.
inline constexpr uint16_t kFormOkId = 3100;

struct FormResult {
  uint16_t lastKey = 0;      // _LASTKEY when the window closed
  TextRef values = ""_t;     // the values list
  TextRef conditions = ""_t; // a limit form's condition expression
  ResultCode status = 0;     // 0, 122 when the user did not accept, or the first failure
};

// Runs one form modally. Values and conditions are pool texts above the caller's mark.
FormResult FormRun(TextRef title, TextRef spec);
// Opens the form window: the screen, its window sized to the form, labels, controls, initial
// values, the handler and the "Ok" button. 0 or the first failure, with nothing left open.
[[nodiscard]] ResultCode FormOpen(TextRef title, TextRef spec);
// Parses the form specification and builds it as a new current screen with a window record: key, grid
// override, labels (when the record has a window), remembered-answer bookkeeping.
[[nodiscard]] ResultCode AcceptWinSelect(TextRef spec);
// Fills each field of the current window from its initial-value part or the remembered answers.
[[nodiscard]] ResultCode FormInitialValues(TextRef spec);
// Reads the entered values of the current window after it closed: values list, targets,
// conditions, the slots and the OUTPUT line.
FormResult FormCollect(TextRef spec, FormResult result);
// The form's action handler (installed with ScreenActionSet).
ActionResult FormAction(int code);
// Makes the current screen, of `count` fields, from the parameter text on top of group 31 (with
// the form's key, empty for none, as the screen's extra data). 0 or ScreenCreate's failure.
[[nodiscard]] ResultCode FormScreenCreate(const ScreenFieldDesc* fields, uint16_t count, TextRef key);
// A label of a form or of a screen run like one: its text at a row and column of the grid.
struct FormLabel {
  int row = 0;
  int column = 0;
  TextRef text;
};
// Places the labels in the window: 0, or 138 when one cannot be made.
[[nodiscard]] ResultCode FormLabelsPlace(WindowHandle window, const std::vector<FormLabel>& labels);
// The grid margins of a form (and of a screen run like one): room for the "Ok" button below the
// last row.
void FormGridMarginsSet();
// The last steps of opening a form's window (or any screen run like a form): the form's action
// handler installed, the window sized to the active grid, and the "Ok" button added unless the
// window has a control 3100. 0 or the button's failure.
[[nodiscard]] ResultCode FormWindowFinish(WindowHandle window);
// Closes the windows and window records made since there were `windowsBefore` (a failed opening).
void FormWindowAbandon(uint16_t windowsBefore);
// A parameter form: one field per name of the comma list (flags: 1 name the fields, 2 keep "%";
// n not 0: start from FN$PARM of field n). A new accumulator.
TextRef FormFromNames(TextRef names, uint16_t flags, uint16_t n);
// Whether FormFromNames gives the name a field: integer and text names do, numbers and arrays not;
// a parameter named as an element of a list ("IK$(1)") does when its name before "(" does.
bool FormNameHasField(TextRef name);
// Flags of FormFromNames.
namespace formnames {
inline constexpr uint16_t kNameFields = 1;   // the fields are named after their parameters
inline constexpr uint16_t kKeepPercent = 2;  // "%" stays in the parameter's reference
}  // namespace formnames

// screen_field_dialog.cpp - the screen-field dialog: showing, keeping and stepping between fields.
#include "shell/screen_field_dialog.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "designers/designer_state.h"
#include "designers/designer_window.h"
#include "designers/screen_designer.h"
#include "designers/screen_param_editor.h"
#include "desktop/error_box.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/sys_var_numbers.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "shell/dialog_frame.h"
#include "shell/file_dialogs.h"

namespace {

constexpr unsigned long kMaxLayoutNumber = 99;

// The dialog's texts, from the message catalog: its caption, the edits' labels (in the order of
// the DialogSpec's edits, the column's edit having none) and the buttons' captions.
constexpr TextRef kFieldDialogCaption = "0140"_t;
constexpr TextRef kFieldDialogLabels = "0141"_t;
constexpr TextRef kFieldDialogButtons = "0142"_t;
constexpr TextRef kFieldTypeRefused = "1032 A field's type is one of the letters %s"_t;

std::string FieldDialogText(TextRef message, uint16_t item) {
  PoolScope scope;
  return std::string(StrItem(MsgText(message), ',', item).view());
}

DialogSpec Spec() {
  using Dialog = CScrFields;
  const uint32_t digits = ws::kEditNumber | ws::kEditRight;
  const uint32_t shown = ws::kEditReadOnly | ws::kEditRight;
  const auto label = [](uint16_t item) { return FieldDialogText(kFieldDialogLabels, item); };
  const auto button = [](uint16_t item) { return FieldDialogText(kFieldDialogButtons, item); };
  PoolScope scope;
  // The editable edits come first: they take the focus and the Tab order. A type is one letter.
  return {std::string(MsgText(kFieldDialogCaption).view()),
          241,
          60,
          {{Dialog::kTypeId, label(1), 4, 20, 26, 22, 16, ws::kEditCenter, 1},
           {Dialog::kSizeId, label(2), 46, 32, 80, 22, 22, digits},
           {Dialog::kFileId, label(3), 106, 28, 136, 22, 22, digits},
           {Dialog::kFieldId, label(4), 162, 26, 190, 22, 22, digits},
           {Dialog::kNumberId, label(5), 4, 34, 40, 4, 22, shown},
           {Dialog::kRowId, label(6), 70, 44, 116, 4, 22, shown},
           {Dialog::kColumnId, "", 140, 0, 142, 4, 22, shown}},
          {{Dialog::kPreviousId, button(1), 4, 40, 24, 14},
           {Dialog::kNextId, button(2), 32, 40, 24, 14},
           {Dialog::kParamsId, button(3), 100, 40, 60, 14},
           {Dialog::kDoneId, button(4), 192, 40, 44, 14}}};
}

uint16_t Current() { return static_cast<uint16_t>(IntVarGet(sysvar::kCurEdFld)); }

// The edit texts of field n, in the order of the DialogSpec's edits.
std::vector<std::string> FieldTexts(uint16_t n) {
  const ScreenFieldDesc& field = ScreenFields()[n - 1u];
  return {std::string(1, field.type), std::to_string(field.size), std::to_string(field.file),
          std::to_string(field.fieldNo), std::to_string(n), std::to_string(field.row), std::to_string(field.column)};
}

bool Exists(uint16_t n) { return n >= 1 && n <= ScreenFields().size(); }

// Field n shown: the designer's caret on it, _CUREDFLD set, its texts in the edits. Nothing for a
// field the screen does not have.
void Show(ModalDialog& open, WindowHandle owner, uint16_t n) {
  if (!Exists(n)) return;
  ScreenCaretToField(owner, n);
  (void)IntVarSet(sysvar::kCurEdFld, static_cast<int16_t>(n));
  const std::vector<std::string> texts = FieldTexts(n);
  const DialogSpec spec = Spec();
  for (size_t i = 0; i < spec.edits.size(); ++i) open.SetText(spec.edits[i].id, texts[i]);
}

// A digits-only text as a number a layout line holds; false when it is not one.
bool LayoutNumber(const std::string& text, uint16_t& number) {
  if (text.size() > 2 || !std::all_of(text.begin(), text.end(), ::isdigit)) return false;
  const unsigned long value = text.empty() ? 0 : std::stoul(text);
  if (value > kMaxLayoutNumber) return false;
  number = static_cast<uint16_t>(value);
  return true;
}

// The edits' values stored into field n; false (the wrong edit focused) when one is not valid.
bool Keep(ModalDialog& open, uint16_t n) {
  if (!Exists(n)) return true;
  std::string type = open.Text(CScrFields::kTypeId);
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  open.SetText(CScrFields::kTypeId, type);
  if (type.empty() || kFieldTypes.find(type.front()) == std::string_view::npos) {
    PoolScope scope;
    const TextRef letters(kFieldTypes.data(), static_cast<uint16_t>(kFieldTypes.size()));
    return DialogRefused(open, CScrFields::kTypeId, StrFillPlaces(kMaxTextLength, MsgText(kFieldTypeRefused), {letters}));
  }
  uint16_t numbers[3] = {};
  const uint16_t ids[3] = {CScrFields::kSizeId, CScrFields::kFileId, CScrFields::kFieldId};
  for (size_t i = 0; i < 3; ++i) {
    if (!LayoutNumber(open.Text(ids[i]), numbers[i])) {
      open.FocusSelected(ids[i]);
      return false;
    }
  }
  bool changed = false;
  if (!ScreenFieldUpdate(n, numbers[1], numbers[2], numbers[0], type.front(), changed)) return false;
  if (changed) {
    MarkModified();
    DesignerTitleRefresh();
  }
  return true;
}

}  // namespace

bool CScrFields::DoModal(WindowHandle owner) {
  const uint16_t first = Current();
  if (!Exists(first)) return false;
  ScreenCaretToField(owner, first);
  ModalDialog dialog(Spec());
  dialog.OnButton([owner](ModalDialog& open, uint16_t id) {
    const uint16_t n = Current();
    if (id == kPreviousId || id == kNextId) {
      if (Keep(open, n)) Show(open, owner, static_cast<uint16_t>(id == kPreviousId ? n - 1 : n + 1));
    } else if (id == kParamsId) {
      const ResultCode code = ScreenFieldParams();
      if (code == rc::kOk) {
        ScreenStateRefresh();
        MarkModified();
        DesignerTitleRefresh();
      } else if (code >= rc::kFirstError) {
        ErrorBox(code);
      }
    }
  });
  return dialog.Run(owner, FieldTexts(first), [](ModalDialog& open) { return Keep(open, Current()); }) ==
         DialogOutcome::kAccepted;
}

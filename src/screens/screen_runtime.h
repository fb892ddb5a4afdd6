// screen_runtime.h - running screens: building them from parameter texts, and their fields' values.
//
// A screen is built from the parameter text on top of environment group 31 and the caller's field
// descriptors (from a layout or a form). Each field is bound to a variable: its item of FD$, or a
// generated "_SCRF<n>$" (text types) or "_SCRF<n>#" name. A window record holds the field texts;
// loading answers what a field should show, storing accepts a new text and runs its follow-up
// (perform expression and update list). Field numbers are 1-based.
#pragma once

#include <cstdint>

#include "definitions/field_descriptor.h"
#include "definitions/screen_params.h"
#include "kernel/text_ref.h"
#include "screens/screen_tables.h"

// Environment groups the runtime works with.
inline constexpr uint16_t kParamsGroup = 31;   // parameter texts of the procedures and screens
inline constexpr uint16_t kPendingGroup = 34;  // pending field updates "expression:name;name"

// Flags of ScreenFieldLoad and ScreenFieldStore.
namespace fieldop {
inline constexpr uint16_t kRaw = 1;          // store: skip the masks (with the field's flag 1);
                                             // load: never from the data files
inline constexpr uint16_t kCurrentFile = 2;  // load: fields of the current file from the data files
inline constexpr uint16_t kAssign = 4;       // load: evaluate the assign expression
inline constexpr uint16_t kRecord = 0x10;    // store: also into the main file's record
inline constexpr uint16_t kPerform = 0x20;   // store: run the perform expression
inline constexpr uint16_t kUpdate = 0x40;    // store: refresh the update list
inline constexpr uint16_t kForce = 0x80;     // store: even when the text did not change
inline constexpr uint16_t kPrevious = 0x200; // load: from the previous buffer
// Storing a control's text, and a refresh of other fields.
inline constexpr uint16_t kControlStore = 0x76;  // 118
inline constexpr uint16_t kRefresh = 0x74;       // 116
}  // namespace fieldop

// The integer value of parameter n in a parameter text (0 when absent).
int ScreenParamInt(TextRef params, uint16_t n);

// Builds a screen from the parameter text on top of group 31. `prepared` gives fieldCount (0:
// the items of FD$), the lines block (0: from BOUNDS$), mainFile (0: from FILEDEF$) and
// callerFlags; `fields` its fieldCount descriptors from the layout (may be null). The screen is
// added to the table and made current. 0, or: 168 for more than 80 fields or a buffer beyond 64 KB,
// 147 for a list that does not parse, 145/176 for memory; nothing is added on failure.
[[nodiscard]] ResultCode ScreenCreate(const ScreenRecord& prepared, const ScreenFieldDesc* fields, const void* extra,
                                      uint16_t extraSize);

// A copy of descriptor n of the current screen; n outside 1..fieldCount gives code 168 (124 with
// the caller's flag 2) in its first word, 163 for no current screen.
ScreenFieldDesc ScreenField(uint16_t n);
// The bound variable's name of field n (a view into the screen's parameter text).
TextRef ScreenFieldVariable(const ScreenFieldDesc& field);
// Field n's current text: a view of the window's values buffer; (null, code) when invalid.
TextRef ScreenFieldValue(uint16_t n);
// The text to show in field n (a new accumulator); a failure carries message 0017 as detail.
TextRef ScreenFieldLoad(uint16_t flags, uint16_t n);
// Accepts a new text for field n (see fieldop). 0 or the first failure.
[[nodiscard]] ResultCode ScreenFieldStore(uint16_t flags, uint16_t n, TextRef text);
// Loads and stores the listed fields in turn (16-bit field numbers), stopping at the first failure.
[[nodiscard]] ResultCode ScreenFieldsLoad(uint16_t flags, const uint16_t* fields, uint16_t count);
// Applies the entry on top of group 34 to field n, then removes it. 0 when the group is empty.
[[nodiscard]] ResultCode ScreenFieldPending(uint16_t n);
// With _LASTKEY Page Up or Page Down and an update list on field n: its follow-up with bit 0x40 of
// _SCRSTAT set meanwhile. Otherwise 124.
[[nodiscard]] ResultCode ScreenFieldPageUpdate(uint16_t n);
// The value of parameter number n in the current screen's parameter text (item `item` of it when
// not 0). A new accumulator.
TextRef ScreenParam(uint16_t n, uint16_t item);
// The alarm check of field n: 0, 126 with the alarm's message as detail, or the evaluator's code.
[[nodiscard]] ResultCode ScreenFieldCheck(uint16_t n);
// The SCRBACK exchange: `expression` evaluates to "SCRBACK=NAME$"; direction 1 copies the values
// buffer into the variable, 0 the variable into the previous buffer. 163 when the expression is
// not of that form.
[[nodiscard]] ResultCode ScreenBack(TextRef expression, int direction);
// The field whose variable is `name` (names compared normalised); 0 when none.
uint16_t ScreenFieldByName(TextRef name);
// The field numbers (16-bit each, a new accumulator) in first..last whose flags share a bit with
// `flags` (all when 0); with flag 512, the fields whose order lies in first..last, by order.
TextRef ScreenFieldRange(uint16_t flags, uint16_t first, uint16_t last);

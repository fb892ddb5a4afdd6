// screen_tables.h - the screen and window tables of the screen runtime.
//
// Screen n is element n of value array 4 and window n element n of value array 5, both numbered
// from 0 and always packed: closing one moves the later ones down. At most one screen and one
// window are current; every field operation works on them. The counts are the arrays' element
// counts, so a fresh kernel starts with empty tables.
#pragma once

#include <cstdint>

#include "definitions/field_descriptor.h"
#include "diagnostics/mem_report.h"
#include "kernel/result_codes.h"
#include "kernel/text_ref.h"
#include "os/window_handle.h"
#include "platform/grid.h"
#include "platform/window.h"
#include "screens/action_result.h"

inline constexpr uint16_t kScreenMaxFields = 80;

// Field order values with a meaning of their own.
namespace order {
inline constexpr uint16_t kNotEditable = 0;  // not reachable, not editable
inline constexpr uint16_t kHidden = 81;      // no control, no check
}  // namespace order

// Field descriptor flags.
namespace fieldflag {
inline constexpr uint16_t kNoClear = 1;      // its CLEAR$ item is 0 or absent
inline constexpr uint16_t kDataFile = 2;     // bound to a data file
inline constexpr uint16_t kAssign = 4;
inline constexpr uint16_t kMainFile = 16;    // its file is the screen's main file
inline constexpr uint16_t kPerform = 32;
inline constexpr uint16_t kUpdate = 64;
inline constexpr uint16_t kWindow = 256;     // its WINDOWS$ item names a window
inline constexpr uint16_t kOrdered = 512;    // non-zero order
inline constexpr uint16_t kAlarm = 1024;
}  // namespace fieldflag

// Screen record: indexFlags and callerFlags bits.
namespace screenflag {
inline constexpr uint8_t kUniqueIndex = 1;       // UNICNDX% non-zero
inline constexpr uint8_t kAutoIndex = 2;         // AUTONDX% non-zero
inline constexpr uint8_t kSkipMasks = 1;         // caller: fields with kNoClear skip the masks
inline constexpr uint8_t kOutsideIsWarning = 2;  // caller: a field outside the screen answers 124
}  // namespace screenflag

struct ScreenRecord {
  uint16_t users = 0;       // windows showing the screen; freed at 0
  uint16_t fieldCount = 0;
  uint16_t linesFirst = 0;  // a block of fields ScreenSetWin leaves to the caller (0: none)
  uint16_t linesLast = 0;
  uint16_t beginField = 0;  // BEGINFLD% - 1, not below 0
  uint16_t groupCount = 0;  // entries of environment group 7 when the screen was built
  uint16_t bufferSize = 0;  // sum of the fields' sizes
  uint8_t mainFile = 0;
  uint8_t indexFlags = 0;
  uint8_t callerFlags = 0;
  uint8_t setWinMode = 0;
  uint8_t keyMap = 0;
  char* block = nullptr;    // descriptors, caller's data, parameter text, attribute tables
  const char* callerData = nullptr;
  uint16_t callerDataSize = 0;
  const char* params = nullptr;
  uint16_t paramsLength = 0;
  ScreenFieldDesc* fields = nullptr;
  TextSpan setSpan, ikSpan, relOptSpan;  // values of SET$, IK$(1) and RELOPT%
  uint16_t attrCount = 0;   // MAX_IDS_ATTR%
  uint16_t* attrs = nullptr;
  uint16_t* attrsEnd = nullptr;

  TextRef paramText() const { return TextRef(params, paramsLength); }
  TextRef spanText(TextSpan span) const {
    return span.found() ? TextRef(params + span.offset, span.length) : TextRef(params, 0);
  }
};

// The caller's action handler (ScreenActionSet): action(code) -> result; after(kind, state, code)
// -> the next code to handle, or -1. `extra` is the caller's own context.
using ScreenActionFn = ActionResult (*)(int code);
using ScreenAfterFn = int (*)(int kind, int state, int code);

// Window record flags.
namespace winflag {
inline constexpr uint16_t kNoHandler = 0x80;  // ignores its handler; exactly 0x80 also skips checks
}  // namespace winflag

// What the window procedures of a screen window and of its field controls share while it is open.
struct ScreenControlState {
  static constexpr uint16_t kTypedCommandRoom = 255;
  bool shift = false;       // held
  bool ctrl = false;
  bool collecting = false;  // a typed command (after Ctrl+]) is being collected
  uint8_t collectedLength = 0;
  char collected[kTypedCommandRoom] = {};
  uint16_t quiet = 0;       // text changes of the controls are the runtime's own (ProgrammaticText)
  WindowProc replacedEdit = nullptr;      // the procedures the runtime's own replaced
  WindowProc replacedCheckBox = nullptr;
};

struct ScreenWindowRec {
  uint16_t screen = 0;
  uint8_t mainFile = 0;
  CellExtent cell;            // the cell metrics when the record was made
  uint16_t currentField = 0;  // 1-based; 0 none
  uint16_t index = 1;         // INDEX%, at least 1
  uint16_t state = 0;
  uint8_t kind = 0;
  uint16_t flags = 0;
  WindowHandle window = kNoWindow;
  ScreenActionFn action = nullptr;
  ScreenAfterFn after = nullptr;
  void* extra = nullptr;
  char* buffer = nullptr;     // one block: values, previous, record, recordPrevious
  char* values = nullptr;
  char* previous = nullptr;
  char* record = nullptr;
  char* recordPrevious = nullptr;
  uint16_t recordLength = 0;
  ScreenControlState controls;
};

// The four counters as the memory report shows them.
ScreenTableCounts ScreenCounts();

// The current screen and window records (null when there is none). Pointers into the value arrays:
// valid until the next screen or window is created or closed.
ScreenRecord* ScreenCurrent();
ScreenWindowRec* ScreenWindowCurrent();
// Window n's record; null when there is none.
ScreenWindowRec* ScreenWindowAt(uint16_t n);
// The number of the window whose record shows `window`; 0xFFFF when none does.
uint16_t ScreenWindowOf(WindowHandle window);

// Stores `record` as a new screen, made current. 176 when the arrays refuse it.
[[nodiscard]] ResultCode ScreenTableAdd(const ScreenRecord& record);

// A window record for the current screen (new element of array 5, made current). 177 when there
// is no current screen, 145 when no buffer block is had, 176 when the arrays refuse it.
[[nodiscard]] ResultCode ScreenWindowCreate();
// Closes window n (-1: the current one): frees its buffer, removes it and moves the current
// window back when it is now beyond the count; the screen loses a user and is freed at 0.
// 0, or 177 when there is no such window.
[[nodiscard]] ResultCode ScreenWindowClose(int window);
// Makes window n (-1: the current one) current with its screen and sets _KEYMAP. Answers the
// current window number afterwards (0xFFFF when there is none).
uint16_t ScreenWindowSelect(int window);

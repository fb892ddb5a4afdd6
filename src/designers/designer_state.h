// designer_state.h - the one designer state record: which designer is current and shown, which
// kinds have unsaved changes, the screen being designed, and the window the designers work in.
//
// Designer kinds: 1 structure (data dictionary), 2 screen, 3 document, 4 procedure, 5 application
// selection. Each keeps the name of its current file (path without extension) in a slot of
// environment group 10.
#pragma once

#include <cstdint>
#include <string>

#include "kernel/text_ref.h"
#include "os/window_handle.h"

namespace designer {
inline constexpr uint16_t kStructure = 1;
inline constexpr uint16_t kScreen = 2;
inline constexpr uint16_t kDocument = 3;
inline constexpr uint16_t kProcedure = 4;
inline constexpr uint16_t kAppSelection = 5;
inline constexpr uint16_t kKinds = 5;

// Environment group 10 and its slots.
inline constexpr uint16_t kGroup = 10;
inline constexpr uint16_t kStructureSlot = 1;
inline constexpr uint16_t kScreenSlot = 2;
inline constexpr uint16_t kScreenParamsSlot = 3;
inline constexpr uint16_t kScreenTextSlot = 4;      // also the text being edited in edit control 2500
inline constexpr uint16_t kDocumentSlot = 5;
inline constexpr uint16_t kDocumentTextSlot = 6;
inline constexpr uint16_t kProcedureSlot = 7;
inline constexpr uint16_t kProcedureTextSlot = 8;
inline constexpr uint16_t kAppSelectionSlot = 9;

// A copy of the text in slot `slot` of group 10 (empty when the slot is).
[[nodiscard]] std::string SlotText(uint16_t slot);
}  // namespace designer

struct DesignerStateRecord {
  uint16_t currentKind = 0;
  uint16_t shownKind = 0;
  uint16_t modifiedMask = 0;  // bit k - 1 set while kind k has unsaved changes
  uint16_t screenNumber = 0;  // 1-based
  uint16_t screenCount = 0;
  WindowHandle window = kNoWindow;  // the main window, in whose client area the designers work
};

// The process's record.
DesignerStateRecord& DesignerState();
// Clears kinds, modified mask, screen number and count, and forgets the window.
void DesignerStateReset();

// The slot of group 10 holding kind k's file name; 0 for a kind outside 1-5.
uint16_t DesignerSlot(uint16_t kind);

// Sets, clears and tests the current kind's bit in the modified mask.
void MarkModified();
void ModifiedClear();
bool ModifiedTest();

// designer_state.cpp - the designer state record and the modified mask of the current kind.
#include "designers/designer_state.h"

#include "kernel/env_table.h"

namespace {

// Keeps one process-wide record and derives from its current kind the bit that marking, clearing
// and testing work on, so a change of current kind also changes which bit they touch.
DesignerStateRecord gState;

// Kind 3 gives 1 << 2 = 4. Kind 0 or a kind above 5 gives 0, so marking and clearing change
// nothing and the test answers false.
uint16_t CurrentBit() {
  const uint16_t kind = gState.currentKind;
  return kind >= 1 && kind <= designer::kKinds ? static_cast<uint16_t>(1u << (kind - 1)) : 0;
}

}  // namespace

DesignerStateRecord& DesignerState() { return gState; }

void DesignerStateReset() { gState = DesignerStateRecord{}; }

uint16_t DesignerSlot(uint16_t kind) {
  static constexpr uint16_t kSlots[designer::kKinds] = {designer::kStructureSlot, designer::kScreenSlot,
                                                       designer::kDocumentSlot, designer::kProcedureSlot,
                                                       designer::kAppSelectionSlot};
  return kind >= 1 && kind <= designer::kKinds ? kSlots[kind - 1] : 0;
}

void MarkModified() { gState.modifiedMask |= CurrentBit(); }

void ModifiedClear() { gState.modifiedMask &= static_cast<uint16_t>(~CurrentBit()); }

bool ModifiedTest() { return (gState.modifiedMask & CurrentBit()) != 0; }

std::string designer::SlotText(uint16_t slot) { return std::string(EnvGet(designer::kGroup, slot).view()); }

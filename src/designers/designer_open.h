// designer_open.h - the common entry of the designers: open, create or show a definition.
#pragma once

#include "kernel/text_ref.h"
#include "platform/window.h"

// DesignerOpen flag bits.
namespace openflag {
inline constexpr uint16_t kShow = 1;           // lay out the kind's controls
inline constexpr uint16_t kRecordName = 2;     // the name without extension goes to the kind's slot
inline constexpr uint16_t kWorkingFile = 4;    // make sure the screen designer has its working copy name
inline constexpr uint16_t kNewStructure = 8;
inline constexpr uint16_t kNewScreen = 16;
inline constexpr uint16_t kNewDocument = 32;
inline constexpr uint16_t kNewProcedure = 64;
inline constexpr uint16_t kLoad = 128;

// The combinations the main window's commands pass.
inline constexpr uint16_t kStructureNew = kShow | kRecordName | kNewStructure;            // 11
inline constexpr uint16_t kStructureOpen = kShow | kRecordName | kNewStructure | kLoad;   // 139
inline constexpr uint16_t kScreenNew = kShow | kRecordName | kWorkingFile | kNewScreen;   // 23
inline constexpr uint16_t kScreenOpen = kShow | kRecordName | kWorkingFile | kLoad;       // 135
inline constexpr uint16_t kDocumentNew = kShow | kNewDocument;                            // 33
inline constexpr uint16_t kProcedureNew = kShow | kNewProcedure;                          // 65
inline constexpr uint16_t kTextOpen = kShow | kRecordName | kLoad;  // 131: a document or procedure
}  // namespace openflag

// The answer of the one loss-of-changes question a DesignerOpen asks at most.
enum class LossAnswer { NotAsked, Yes, No };

// True to go on: an answer already given is kept; otherwise, when the current kind has unsaved
// changes, asks message 0018 with "Guardar", "Descartar" and "Cancelar" (AskSaveDiscard) and
// records the answer: "Guardar" saves the kind as its "Save" command does and goes on once it is
// saved (a save that fails or is cancelled stays), "Descartar" goes on, "Cancelar" stays. Without
// unsaved changes, true.
bool ConfirmLoss(LossAnswer& answer);

// Kind k (1 to 4) shown and saved as its "Save" command does; true when it has no unsaved changes
// afterwards.
bool DesignerKindSave(uint16_t kind);
// Every kind with unsaved changes saved in turn (DesignerKindSave); false at the first that stays
// unsaved.
bool DesignerSaveModified();

// What a designer other than the structure editor does for DesignerOpen, installed by that
// designer: `create` for its "new" flag (16 screen; 32 and 64 after the document or procedure text
// was emptied), `load` for flag 128. Null entries leave the step undone with code 148.
struct DesignerKindSteps {
  ResultCode (*create)() = nullptr;
  ResultCode (*load)(TextRef name) = nullptr;
};
void DesignerKindStepsInstall(uint16_t kind, const DesignerKindSteps& steps);

// The designers' common entry. In order, while nothing failed: the memory advice check (codes of
// 128 and more fail); the kind becomes current (163 outside 1-5); the layout; when a structure,
// document or procedure is made new or a file loaded, ConfirmLoss before anything else, a "No"
// leaving name, working copy and text as they were; then each flag's step as listed above (a new
// document or procedure is untitled; after a new set or a load the kind's modified bit is
// cleared, the shown definition being the one just made or read). A structure load reads the
// dictionary named by the first two characters of the file's name from the working folder. Then
// the title, and the kind's contents: the file list of the structure editor, the layout text of the
// screen designer. A failure is shown with ErrorBox and answered.
[[nodiscard]] ResultCode DesignerOpen(WindowHandle window, uint16_t kind, uint16_t flags, TextRef name);

// designer_open.cpp - DesignerOpen: the steps of its flag bits, in order, and the loss question.
#include "designers/designer_open.h"

#include <array>

#include "definitions/dict_file.h"
#include "definitions/dictionary.h"
#include "designers/designer_state.h"
#include "designers/designer_window.h"
#include "designers/screen_designer.h"
#include "designers/struct_editor.h"
#include "designers/struct_undo.h"
#include "designers/text_designers.h"
#include "definitions/dict_file.h"
#include "definitions/dictionary.h"
#include "desktop/error_box.h"
#include "desktop/prompts.h"
#include "diagnostics/mem_advice.h"
#include "expr/sys_vars.h"
#include "files/paths.h"
#include "kernel/env_table.h"
#include "kernel/last_error.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"

namespace {

std::array<DesignerKindSteps, designer::kKinds + 1> gSteps{};

ResultCode Missing() { return static_cast<ResultCode>(ErrorNote(note::kFirst, ErrorModule::Screens, rc::kFeatureRemoved, rc::kFeatureRemoved)); }

// The edit area, the kind's text slot and its file name emptied (a new document or procedure is
// untitled: its first save asks for the name).
ResultCode EmptyText(WindowHandle window, uint16_t kind) {
  if (ResultCode code = EnvSet(designer::kGroup, DesignerTextSlot(kind), ""_t)) return code;
  if (ResultCode code = EnvSet(designer::kGroup, DesignerSlot(kind), ""_t)) return code;
  if (WindowHandle edit = WinChildById(window, kEditAreaId)) WinTextSet(edit, "");
  return rc::kOk;
}

ResultCode NewDefinition(WindowHandle window, uint16_t kind) {
  if (kind == designer::kStructure) {
    (void)IntVarSet(sysvar::kCurFil, 0);
    return DictClear();
  }
  if (kind == designer::kDocument || kind == designer::kProcedure) {
    if (ResultCode code = EmptyText(window, kind)) return code;
  }
  return gSteps[kind].create ? gSteps[kind].create() : Missing();
}

ResultCode LoadDefinition(uint16_t kind, TextRef name) {
  if (kind == designer::kStructure) {
    const TextRef fileName = PathSplit(name, pathpart::kName);
    const TextRef prefix = StrMid(fileName, 0, static_cast<uint16_t>(DictPrefixLength(fileName.view())));
    (void)IntVarSet(sysvar::kCurFil, 0);
    (void)DictClear();
    return DictLoad(""_t, prefix, ""_t);
  }
  return gSteps[kind].load ? gSteps[kind].load(name) : Missing();
}

// What replaces the shown definition, and so asks the loss question first (a new screen asks
// nothing: the screen designer keeps the screens it replaces).
constexpr uint16_t kReplacing =
    openflag::kNewStructure | openflag::kNewDocument | openflag::kNewProcedure | openflag::kLoad;

// The flag's step, when the flag is given. The loss question comes before anything is recorded:
// "No" leaves the name, the working copy, the text and the title as they were.
ResultCode RunSteps(WindowHandle window, uint16_t kind, uint16_t flags, TextRef name) {
  LossAnswer answer = LossAnswer::NotAsked;
  if (flags & openflag::kShow) DesignerLayout(window);
  if ((flags & kReplacing) && !ConfirmLoss(answer)) return rc::kOk;
  if (flags & openflag::kRecordName) {
    if (ResultCode code = EnvSet(designer::kGroup, DesignerSlot(kind), PathSplit(name, pathpart::kNoExtension)))
      return code;
  }
  if (flags & openflag::kWorkingFile) {
    if (ResultCode code = ScreenWorkingEnsure(name)) return code;
  }
  const struct {
    uint16_t flag;
    uint16_t kind;
  } kNewFlags[] = {{openflag::kNewStructure, designer::kStructure},
                   {openflag::kNewScreen, designer::kScreen},
                   {openflag::kNewDocument, designer::kDocument},
                   {openflag::kNewProcedure, designer::kProcedure}};
  for (const auto& step : kNewFlags) {
    if (!(flags & step.flag)) continue;
    if (ResultCode code = NewDefinition(window, step.kind)) return code;
    if (step.kind == designer::kStructure) StructUndoReset();
    ModifiedClear();
  }
  if (flags & openflag::kLoad) {
    const ResultCode loaded = LoadDefinition(kind, name);
    // What a structure load put in place is the structure now, even when it stopped part way.
    if (kind == designer::kStructure) StructUndoReset();
    if (loaded) return loaded;
    ModifiedClear();
  }
  return rc::kOk;
}

// What the kind shows once opened.
ResultCode ShowContents(WindowHandle window, uint16_t kind) {
  DesignerTitle(window, DesignerSlot(kind));
  if (kind == designer::kStructure) return StructShowFiles(window);
  if (kind == designer::kScreen) {
    // Setting the text reports a change, which would mark the screen modified.
    const std::string_view text = EnvGet(designer::kGroup, designer::kScreenTextSlot).view();
    if (WindowHandle edit = WinChildById(window, kEditAreaId); edit && WinTextGet(edit) != text) WinTextSet(edit, text);
  }
  return rc::kOk;
}

}  // namespace

bool ConfirmLoss(LossAnswer& answer) {
  if (answer != LossAnswer::NotAsked) return answer == LossAnswer::Yes;
  if (!ModifiedTest()) return true;
  PoolScope scope;
  const SaveChoice choice = AskSaveDiscard(MsgText("0018"_t));
  const bool goOn = choice == SaveChoice::Discard ||
                    (choice == SaveChoice::Save && DesignerKindSave(DesignerState().currentKind));
  answer = goOn ? LossAnswer::Yes : LossAnswer::No;
  return goOn;
}

bool DesignerKindSave(uint16_t kind) {
  DesignerStateRecord& state = DesignerState();
  const WindowHandle window = state.window;
  // The save commands save the kind shown.
  if (state.currentKind != kind || state.shownKind != kind) {
    if (DesignerOpen(window, kind, openflag::kShow, ""_t)) return false;
  }
  switch (kind) {
    case designer::kStructure: (void)StructSave(false); break;  // a failure was shown in a box
    case designer::kScreen: ScreenSaveCommand(window, false); break;
    case designer::kDocument: DocumentSaveCommand(window, false); break;
    case designer::kProcedure: ProcedureSaveCommand(window, false); break;
    default: return false;
  }
  return !ModifiedTest();
}

bool DesignerSaveModified() {
  for (uint16_t kind = designer::kStructure; kind <= designer::kKinds; ++kind)
    if ((DesignerState().modifiedMask & (1u << (kind - 1))) && !DesignerKindSave(kind)) return false;
  return true;
}

void DesignerKindStepsInstall(uint16_t kind, const DesignerKindSteps& steps) {
  if (kind >= 1 && kind <= designer::kKinds) gSteps[kind] = steps;
}

ResultCode DesignerOpen(WindowHandle window, uint16_t kind, uint16_t flags, TextRef name) {
  PoolScope scope;
  ResultCode code = MemAdvice(kAdviceKeepThreshold);
  code = code >= rc::kFirstError ? code : rc::kOk;
  if (!code) {
    if (kind < 1 || kind > designer::kKinds) {
      code = rc::kDataError;
    } else {
      DesignerState().currentKind = kind;
      code = RunSteps(window, kind, flags, name);
    }
  }
  if (!code) code = ShowContents(window, kind);
  if (code) ErrorBox(code);
  return code;
}

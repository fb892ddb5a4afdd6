// struct_undo.cpp - the structure editor's undo and redo steps: whole-dictionary snapshots.
//
// The steps live on the heap, not in the block table: a snapshot holds the whole dictionary (up to
// the environment table's 64 KB of texts) and the block table has 64 entries, so a history of any
// depth could not fit there.
#include "designers/struct_undo.h"

#include <deque>

#include "designers/designer_state.h"
#include "definitions/dict_snapshot.h"
#include "expr/sys_vars.h"
#include "kernel/result_codes.h"
#include "kernel/value_arrays.h"

namespace {

struct Step {
  DictSnapshot dictionary;
  int16_t currentFile = 0;
  uint32_t state = 0;  // which state of the structure this is
};

struct History {
  std::deque<Step> undo;
  std::deque<Step> redo;
  uint32_t state = 0;       // the present state
  uint32_t savedState = 0;  // the state as loaded or last saved
  uint32_t nextState = 1;
};
History gHistory;

Step Present() {
  return Step{DictSnapshotTake(), static_cast<int16_t>(IntVarGet(sysvar::kCurFil)), gHistory.state};
}

ResultCode PutBack(const Step& step) {
  if (ResultCode code = DictSnapshotRestore(step.dictionary)) return code;
  (void)IntVarSet(sysvar::kCurFil, step.currentFile);
  gHistory.state = step.state;
  if (gHistory.state == gHistory.savedState) ModifiedClear();
  else MarkModified();
  return rc::kOk;
}

// Puts the last step of `from` back; the present state becomes the last step of `to`.
ResultCode Walk(std::deque<Step>& from, std::deque<Step>& to) {
  if (from.empty()) return rc::kDataError;
  Step present = Present();
  if (ResultCode code = PutBack(from.back())) return code;
  from.pop_back();
  to.push_back(std::move(present));
  return rc::kOk;
}

}  // namespace

void StructUndoReset() { gHistory = History{}; }

void StructUndoBefore() {
  gHistory.undo.push_back(Present());
  if (gHistory.undo.size() > kStructUndoSteps) gHistory.undo.pop_front();
  gHistory.redo.clear();
  gHistory.state = gHistory.nextState++;
}

void StructUndoFailed() {
  if (gHistory.undo.empty()) return;
  const Step before = std::move(gHistory.undo.back());
  gHistory.undo.pop_back();
  (void)PutBack(before);
}

void StructUndoSaved() { gHistory.savedState = gHistory.state; }

bool StructUndoAvailable() { return !gHistory.undo.empty(); }
bool StructRedoAvailable() { return !gHistory.redo.empty(); }

ResultCode StructUndo() { return Walk(gHistory.undo, gHistory.redo); }

ResultCode StructRedo() { return Walk(gHistory.redo, gHistory.undo); }

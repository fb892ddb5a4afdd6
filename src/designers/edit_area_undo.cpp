// edit_area_undo.cpp - the edit area's own history, stepped by the designers' undo and redo.
#include "designers/edit_area_undo.h"

#include "designers/designer_window.h"
#include "designers/screen_designer.h"
#include "kernel/result_codes.h"
#include "platform/edit_selection.h"

bool EditAreaUndoAvailable(WindowHandle window, bool redo) {
  const WindowHandle edit = EditArea(window);
  return edit != kNoWindow && EditUndoAvailable(edit, redo);
}

ResultCode EditAreaUndo(WindowHandle window, bool redo) {
  if (!EditAreaUndoAvailable(window, redo)) return rc::kDataError;
  // The text changes back: the screen designer brings back what it had with that text.
  ScreenTextRestoring(true);
  (void)EditUndo(EditArea(window), redo);
  ScreenTextRestoring(false);
  DesignerTitleRefresh();
  return rc::kOk;
}

// main_window.cpp - the main window: made, shown, run, and its messages routed.
#include "shell/main_window.h"

#include "designers/designer_state.h"
#include "designers/designer_window.h"
#include "designers/list_views.h"
#include "designers/struct_editor.h"
#include "designers/struct_undo.h"
#include "designers/text_designers.h"
#include "kernel/pool.h"
#include "platform/menu_bar.h"
#include "platform/pictures.h"
#include "platform/runtime_windows.h"
#include "shell/dialog_frame.h"
#include "shell/main_handlers.h"
#include "shell/main_menu.h"

namespace {

constexpr std::string_view kClassName = "KestrionDlg";
constexpr std::string_view kCaption = "Kestrion (Beta)";
// Button ids 1500 to 1699 go to ScreenButton, both ends included. The command numbers of the menu
// start at 32772, so the two ranges do not meet.
constexpr uint16_t kDesignerButtonsFirst = 1500, kDesignerButtonsLast = 1699;

// Shared by all instances, since Proc and Window are static. The handle can outlive its window for
// a moment, so readers outside DoModal test WinExists first.
WindowHandle gWindow = kNoWindow;

// The designers' controls follow the client area's new size.
void Resized(WindowHandle window) {
  const PixelPoint client = WinClientSize(window);
  // The margin is taken off twice, once for each side, so the picture stays centred in the client
  // area.
  if (const WindowHandle picture = WinChildById(window, kPictureId))
    WinMove(picture, kPictureMargin, kPictureMargin, client.x - 2 * kPictureMargin, client.y - 2 * kPictureMargin);
  if (const WindowHandle edit = EditArea(window)) {
    // Only the height gives way to what lies above: a client height of 600 with the edit area at
    // 20 leaves it 580.
    const int top = WinRect(edit).y;  // below the screen designer's buttons, or at the top
    WinMove(edit, 0, top, client.x, client.y - top);
  }
  StructLayout(window);
}

// Esc: the close without clearing the modified mask.
void Cancel(WindowHandle window) {
  // Destroys the window directly instead of going through wm::kClose, whose branch would ask for
  // confirmation again, with true.
  if (MainCloseConfirmed(false)) WinDestroy(window);
}

// The keys the edit area hands over: Esc as everywhere, Ctrl+Z and Ctrl+Y the designer's undo and redo.
void EditKey(WindowHandle window, int64_t key) {
  if (key == vk::kEscape) Cancel(window);
  if (key == 'Z' || key == 'Y') MainUndoCommand(window, key == 'Y');
}

// Return acts as a double click on the list that sent the key, so both ways of opening an entry
// share one handler.
void ListKey(WindowHandle window, uint16_t listId, int64_t key) {
  if (key == vk::kEscape) Cancel(window);
  if (key == vk::kReturn) MainListDoubleClick(window, listId);
  if (key == vk::kDelete) MainListDelete(window, listId);
}

void Command(WindowHandle window, const WindowMessage& message) {
  const uint16_t id = CommandId(message);
  const uint16_t notification = CommandNotification(message);
  // Whatever these two lists send ends here, handled or not, so their ids never reach
  // MainMenuCommand.
  if (id == kListViewFirstId + kFileListIndex || id == kListViewFirstId + kFieldListIndex) {
    if (notification == wn::kListDoubleClick) MainListDoubleClick(window, id);
    if (notification == wn::kListRightClick) MainListRightClick(window, id);
    if (notification == kListKeyNotification) ListKey(window, id, message.lParam);
    // Only the file list's selection matters here; a move in the field list is ignored.
    if (notification == wn::kListSelect && id == kListViewFirstId + kFileListIndex) MainFileListMoved(window);
    return;
  }
  if (id == kEditAreaId) {
    if (notification == wn::kEditChange) MainEditChange(window);
    if (notification == kDocumentFunctionNotification) DocumentFunctionAsk(window);
    if (notification == kEditKeyNotification) EditKey(window, message.lParam);
    return;
  }
  // The screen designer's buttons belong to it.
  if (id >= kDesignerButtonsFirst && id <= kDesignerButtonsLast) {
    if (notification == wn::kClicked) ScreenButton(window, id);
    return;
  }
  MainMenuCommand(window, id);
}

}  // namespace

CKestrionDlg::CKestrionDlg() {
  // Runs before DoModal, because its first showing can already open a designer.
  DesignerStateReset();
  MainDesignersInstall();
}

CKestrionDlg::~CKestrionDlg() {
  if (WinExists(gWindow)) WinDestroy(gWindow);
  gWindow = kNoWindow;
}

WindowHandle CKestrionDlg::Window() { return WinExists(gWindow) ? gWindow : kNoWindow; }

intptr_t CKestrionDlg::Proc(const WindowMessage& message) {
  PoolScope scope;
  switch (message.code) {
    case wm::kCommand:
      Command(message.window, message);
      // The command may have closed the window, so its menu is refreshed only if it still exists.
      if (WinExists(message.window)) MainMenuRefresh(message.window);
      return 0;
    case wm::kSize:
      Resized(message.window);
      return 0;
    case wm::kInitMenu:
      MainMenuRefresh(message.window);
      return 0;
    case wm::kClose:
      // Returning 0 keeps the window open when the close is refused; a confirmed close goes on to
      // the default procedure.
      if (!MainCloseConfirmed(true)) return 0;
      break;
    case wm::kKeyDown:
      if (message.wParam == vk::kEscape) {
        Cancel(message.window);
        return 0;
      }
      break;
    default:
      break;
  }
  return WinDefaultProc(message);
}

bool CKestrionDlg::DoModal() {
  // Registered once, so a later DoModal finds the class already known.
  if (!WinClassKnown(kClassName)) WinClassRegister(kClassName, Proc);
  const PixelPoint client = DialogUnits(kWidthUnits, kHeightUnits);
  const PixelPoint outer = WinFrameSize(client.x, client.y, true);
  const PixelPoint at = WinCentre(outer.x, outer.y);
  gWindow = WinCreateWindow(kClassName, kCaption, ws::kCaption | ws::kSysMenu, at.x, at.y, outer.x, outer.y,
                            kNoWindow, Proc);
  if (gWindow == kNoWindow) return false;
  StructUndoReset();
  MenuBarSet(gWindow, MainMenu());
  MenuCommandShortcut(gWindow, cmd::kStructUndo, "Ctrl+Z");
  MenuCommandShortcut(gWindow, cmd::kStructRedo, "Ctrl+Y");
  MenuCommandShortcut(gWindow, cmd::kExit, "Ctrl+Q");
  MenuCommandShortcut(gWindow, cmd::kAppRun, "F5");
  WinMove(gWindow, at.x, at.y, outer.x, outer.y);
  WinSetIcon(gWindow, picture::kAppIcon);
  // Set before the first showing, which may open a designer in this window.
  DesignerState().window = gWindow;
  DesignerPicture(gWindow);
  // Runs while the window is not yet shown. A cancelled folder choice destroys it and ends DoModal
  // without entering the loop.
  if (!MainFirstShowing(gWindow)) {
    WinDestroy(gWindow);
    gWindow = kNoWindow;
    return false;
  }
  // The first showing may have opened a designer or a screen, which decides what is enabled.
  MainMenuRefresh(gWindow);
  WinShowWindow(gWindow, ShowMode::Normal);
  StructStartSize(gWindow, WinClientSize(gWindow).y);
  StructLayout(gWindow);
  while (WinExists(gWindow)) PumpDispatch(true);
  // The loop ends once the window is gone, so only the stale handle is left to clear.
  gWindow = kNoWindow;
  // The viewers have the reports open, or copies of them, by now.
  ReportFilesRemove();
  return true;
}

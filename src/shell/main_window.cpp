// main_window.cpp - the main window: made, shown, run, and its messages routed.
#include "shell/main_window.h"

#include "designers/designer_state.h"
#include "designers/designer_window.h"
#include "designers/list_views.h"
#include "designers/struct_editor.h"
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
constexpr uint16_t kDesignerButtonsFirst = 1500, kDesignerButtonsLast = 1699;

WindowHandle gWindow = kNoWindow;

void Command(WindowHandle window, const WindowMessage& message) {
  const uint16_t id = CommandId(message);
  const uint16_t notification = CommandNotification(message);
  if (id == kListViewFirstId + kFileListIndex || id == kListViewFirstId + kFieldListIndex) {
    if (notification == wn::kListDoubleClick) MainListDoubleClick(window, id);
    if (notification == wn::kListRightClick) MainListRightClick(window, id);
    return;
  }
  if (id == kEditAreaId) {
    if (notification == wn::kEditChange) MainEditChange(window);
    return;
  }
  // The screen designer's buttons belong to it; none of them is made yet.
  if (id >= kDesignerButtonsFirst && id <= kDesignerButtonsLast) return;
  MainMenuCommand(window, id);
}

}  // namespace

CKestrionDlg::CKestrionDlg() {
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
      return 0;
    case wm::kClose:
      if (!MainCloseConfirmed(true)) return 0;
      break;
    case wm::kKeyDown:
      if (message.wParam == vk::kEscape) {
        if (MainCloseConfirmed(false)) WinDestroy(message.window);
        return 0;
      }
      break;
    default:
      break;
  }
  return WinDefaultProc(message);
}

bool CKestrionDlg::DoModal() {
  if (!WinClassKnown(kClassName)) WinClassRegister(kClassName, Proc);
  const PixelPoint client = DialogUnits(kWidthUnits, kHeightUnits);
  const PixelPoint outer = WinFrameSize(client.x, client.y, true);
  const PixelPoint at = WinCentre(outer.x, outer.y);
  gWindow = WinCreateWindow(kClassName, kCaption, ws::kCaption | ws::kSysMenu, at.x, at.y, outer.x, outer.y,
                            kNoWindow, Proc);
  if (gWindow == kNoWindow) return false;
  MenuBarSet(gWindow, MainMenu());
  WinMove(gWindow, at.x, at.y, outer.x, outer.y);
  WinSetIcon(gWindow, picture::kAppIcon);
  DesignerState().window = gWindow;
  DesignerPicture(gWindow);
  if (!MainFirstShowing(gWindow)) {
    WinDestroy(gWindow);
    gWindow = kNoWindow;
    return false;
  }
  WinShowWindow(gWindow, ShowMode::Normal);
  while (WinExists(gWindow)) PumpDispatch(true);
  gWindow = kNoWindow;
  return true;
}

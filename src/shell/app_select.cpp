// app_select.cpp - the application selector dialog and its menu.
#include "shell/app_select.h"

#include <algorithm>
#include <string>

#include "designers/designer_open.h"
#include "designers/designer_state.h"
#include "definitions/app_selection_file.h"
#include "definitions/keyed_file.h"
#include "definitions/screen_params.h"
#include "files/choosers.h"
#include "files/error_box.h"
#include "files/paths.h"
#include "kernel/env_table.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "platform/os/native_path.h"
#include "platform/runtime_windows.h"
#include "shell/dialog_frame.h"
#include "shell/main_menu.h"

namespace {

constexpr std::string_view kAppSelectClass = "KestrionAppSelect";
constexpr int kAppSelectionChooser = 5;
constexpr uint16_t kColumnIds[kAppSelectionColumns] = {appselect::kIdentifiers, appselect::kNames,
                                                       appselect::kMenuFiles, appselect::kDataFolders};
constexpr std::string_view kHeadings[kAppSelectionColumns] = {"Id.Ap", "Nombre App", "_MenuFichero",
                                                              "Carpeta de Datos"};
// Layout in dialog units.
constexpr int kMargin = 6, kGap = 4, kHeadingTop = 4, kEditTop = 14, kEditBottom = 118;
constexpr int kButtonTop = 124, kButtonWidth = 50, kButtonHeight = 14;


// Writes the columns on OK: to the slot's name, or to a chosen one that the slot then keeps.
void Accept(WindowHandle dialog) {
  PoolScope scope;
  AppSelectionTable table;
  for (size_t k = 0; k < kAppSelectionColumns; ++k) table[k] = WinTextGet(WinChildById(dialog, kColumnIds[k]));
  TextRef name = StrCopy(EnvGet(designer::kGroup, designer::kAppSelectionSlot));
  if (name.len == 0) {
    const TextRef chosen = FileChooser(true, kAppSelectionChooser);
    if (chosen.len == 0) return;
    name = PathSplit(chosen, pathpart::kNoExtension);
  }
  if (ResultCode code = AppSelectionWrite(FileTypeName(name, filetype::kAppSelection), table)) {
    ErrorBox(code);
    return;
  }
  (void)EnvSet(designer::kGroup, designer::kAppSelectionSlot, name);
}

intptr_t DialogProc(const WindowMessage& message) {
  if (message.code == wm::kCommand && CommandNotification(message) == wn::kClicked) {
    const uint16_t id = CommandId(message);
    if (id == appselect::kOk) Accept(message.window);
    if (id == appselect::kOk || id == appselect::kCancel) WinDestroy(message.window);
    return 0;
  }
  if (message.code == wm::kKeyDown && message.wParam == vk::kEscape) {
    WinDestroy(message.window);
    return 0;
  }
  return WinDefaultProc(message);
}

std::string Caption() {
  PoolScope scope;
  // The file's path as the system writes it, not in the runtime's form.
  const TextRef held = EnvGet(designer::kGroup, designer::kAppSelectionSlot);
  const std::string shown = held.len ? NativePathForm(held.view()) : std::string(MsgText("1006 New"_t).view());
  const TextRef name(shown.data(), static_cast<uint16_t>(std::min<size_t>(shown.size(), kMaxTextLength)));
  return std::string(StrReplace(MsgText("1010 AppSelect (%s)"_t), "%s"_t, name, true).view());
}

void AddControl(WindowHandle dialog, std::string_view className, std::string_view text, uint32_t style, int x, int y,
                int width, int height, uint16_t id) {
  const PixelPoint at = DialogUnits(x, y);
  const PixelPoint size = DialogUnits(width, height);
  WinCreateControl(dialog, className, text, ws::kChild | ws::kVisible | style, at.x, at.y, size.x, size.y, id);
}

void AddControls(WindowHandle dialog, const AppSelectionTable& table) {
  const int columnWidth = (appselect::kWidthUnits - 2 * kMargin - (kAppSelectionColumns - 1) * kGap) / kAppSelectionColumns;
  const uint32_t editStyle = ws::kTabStop | ws::kBorder | ws::kEditMultiline | ws::kHScroll | ws::kVScroll;
  for (size_t k = 0; k < kAppSelectionColumns; ++k) {
    const int x = kMargin + static_cast<int>(k) * (columnWidth + kGap);
    AddControl(dialog, kClassStatic, kHeadings[k], 0, x, kHeadingTop, columnWidth, kEditTop - kHeadingTop, 0);
    AddControl(dialog, kClassEdit, table[k], editStyle, x, kEditTop, columnWidth, kEditBottom - kEditTop, kColumnIds[k]);
  }
  const int cancelX = appselect::kWidthUnits - kMargin - kButtonWidth;
  AddControl(dialog, kClassButton, "OK", ws::kTabStop | ws::kButtonDefault, cancelX - kGap - kButtonWidth, kButtonTop,
             kButtonWidth, kButtonHeight, appselect::kOk);
  AddControl(dialog, kClassButton, "Cancelar", ws::kTabStop, cancelX, kButtonTop, kButtonWidth, kButtonHeight,
             appselect::kCancel);
}

// Shows the file of the slot, when it can be read.
void ShowFile(WindowHandle window) {
  PoolScope scope;
  uint16_t lines = 0;
  const TextRef file = FileTypeName(EnvGet(designer::kGroup, designer::kAppSelectionSlot), filetype::kAppSelection);
  if (ResultCode code = AppSelectionQueue(file, lines)) {
    ErrorBox(code);
    return;
  }
  AppSelect(window, lines);
}

ResultCode LoadLater(TextRef) { return rc::kOk; }

}  // namespace

void AppSelect(WindowHandle owner, uint16_t lines) {
  const AppSelectionTable table = AppSelectionTake(lines);
  if (!WinClassKnown(kAppSelectClass)) WinClassRegister(kAppSelectClass, DialogProc);
  const PixelPoint client = DialogUnits(appselect::kWidthUnits, appselect::kHeightUnits);
  const PixelPoint outer = WinFrameSize(client.x, client.y, false);
  const PixelPoint at = WinCentre(outer.x, outer.y);
  const WindowHandle dialog =
      WinCreateWindow(kAppSelectClass, Caption(), ws::kCaption | ws::kSysMenu, at.x, at.y, outer.x, outer.y, owner, nullptr);
  if (dialog == kNoWindow) return;
  AddControls(dialog, table);
  WinEnable(owner, false);
  WinShowWindow(dialog, ShowMode::Normal);
  WinFocus(WinChildById(dialog, appselect::kIdentifiers));
  while (WinExists(dialog)) PumpDispatch(true);
  WinEnable(owner, true);
  if (WinExists(owner)) WinFocus(owner);
}

void AppSelectionCommand(WindowHandle window, uint16_t command) {
  PoolScope scope;
  switch (command) {
    case cmd::kAppView:
      if (EnvGet(designer::kGroup, designer::kAppSelectionSlot).len > 0)
        ShowFile(window);
      else
        AppSelect(window, 0);
      break;
    case cmd::kAppNew:
      (void)EnvSet(designer::kGroup, designer::kAppSelectionSlot, ""_t);
      AppSelect(window, 0);
      break;
    case cmd::kAppOpen: {
      const TextRef chosen = FileChooser(false, kAppSelectionChooser);
      if (chosen.len == 0) break;
      if (ResultCode code = EnvSet(designer::kGroup, designer::kAppSelectionSlot, PathSplit(chosen, pathpart::kNoExtension))) {
        ErrorBox(code);
        break;
      }
      ShowFile(window);
      break;
    }
    default:
      break;
  }
}

void AppSelectionInstall() { DesignerKindStepsInstall(designer::kAppSelection, {nullptr, LoadLater}); }

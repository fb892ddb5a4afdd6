// app_select.cpp - the application selector dialog and its menu.
#include "shell/app_select.h"

#include <algorithm>
#include <string>

#include "definitions/app_selection_file.h"
#include "definitions/keyed_file.h"
#include "definitions/screen_params.h"
#include "designers/designer_open.h"
#include "designers/designer_state.h"
#include "desktop/choosers.h"
#include "desktop/error_box.h"
#include "files/paths.h"
#include "files/process_run.h"
#include "desktop/prompts.h"
#include "os/os_files.h"
#include "kernel/env_table.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "os/native_path.h"
#include "platform/runtime_windows.h"
#include "shell/dialog_frame.h"
#include "shell/main_menu.h"

namespace {

constexpr std::string_view kAppSelectClass = "KestrionAppSelect";
constexpr int kAppSelectionChooser = 5;
// Index k means the same column here, in kHeadings, in AppSelectionTable and in Places. Reordering
// one of them alone would put a column's text under the wrong heading.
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
  // The texts are read from the live edits, so Accept has to run before the dialog is destroyed.
  for (size_t k = 0; k < kAppSelectionColumns; ++k) table[k] = WinTextGet(WinChildById(dialog, kColumnIds[k]));
  TextRef name = StrCopy(EnvGet(designer::kGroup, designer::kAppSelectionSlot));
  if (name.len == 0) {
    const TextRef chosen = FileChooser(true, kAppSelectionChooser);
    // Giving up the chooser writes nothing and leaves the slot empty.
    if (chosen.len == 0) return;
    // The name is kept without its extension; FileTypeName adds the one of the file type when the
    // file is written, read or run.
    name = PathSplit(chosen, pathpart::kNoExtension);
  }
  // The slot is set only after the write has succeeded, so a newly chosen name is not kept for a
  // file that could not be written.
  if (ResultCode code = AppSelectionWrite(FileTypeName(name, filetype::kAppSelection), table)) {
    ErrorBox(code);
    return;
  }
  (void)EnvSet(designer::kGroup, designer::kAppSelectionSlot, name);
}

// Where the controls go, in pixels, in a client area `extra` larger than the laid-out one: the
// columns share the width, the edits take the height, the buttons keep to the bottom right corner.
struct Places {
  PixelRect headings[kAppSelectionColumns], edits[kAppSelectionColumns], ok, cancel;
};
// Used both for creating the controls, with no extra, and for moving them on a resize, so the two
// cannot drift apart.
Places PlacesFor(PixelPoint extra) {
  const auto rect = [](int x, int y, int width, int height) {
    const PixelPoint at = DialogUnits(x, y), size = DialogUnits(width, height);
    return PixelRect{at.x, at.y, size.x, size.y};
  };
  Places places;
  // With four columns this is (450 - 12 - 12) / 4 = 106 units, the remainder of 2 staying free at
  // the right.
  const int columnWidth = (appselect::kWidthUnits - 2 * kMargin - (kAppSelectionColumns - 1) * kGap) / kAppSelectionColumns;
  // Whole pixels only: 103 extra pixels give each of four columns 25, and the last 3 are left over
  // at the right.
  const int columnExtra = extra.x / static_cast<int>(kAppSelectionColumns);
  for (size_t k = 0; k < kAppSelectionColumns; ++k) {
    const int x = kMargin + static_cast<int>(k) * (columnWidth + kGap);
    // Each column moves by what the columns to its left have grown. With 25 pixels of growth each,
    // column 2 moves 50 and becomes 25 wider.
    const int shift = static_cast<int>(k) * columnExtra;
    places.headings[k] = rect(x, kHeadingTop, columnWidth, kEditTop - kHeadingTop);
    places.edits[k] = rect(x, kEditTop, columnWidth, kEditBottom - kEditTop);
    places.headings[k].x += shift;
    places.headings[k].width += columnExtra;
    places.edits[k].x += shift;
    places.edits[k].width += columnExtra;
    places.edits[k].height += extra.y;
  }
  // Cancel starts at 450 - 6 - 50 = 394 units and OK at 394 - 4 - 50 = 340.
  const int cancelX = appselect::kWidthUnits - kMargin - kButtonWidth;
  places.ok = rect(cancelX - kGap - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight);
  places.cancel = rect(cancelX, kButtonTop, kButtonWidth, kButtonHeight);
  for (PixelRect* button : {&places.ok, &places.cancel}) {
    button->x += extra.x;
    button->y += extra.y;
  }
  return places;
}

// The controls follow the window's client size.
void Follow(WindowHandle dialog) {
  const PixelPoint client = WinClientSize(dialog);
  const PixelPoint laidOut = DialogUnits(appselect::kWidthUnits, appselect::kHeightUnits);
  // Growth is held at zero or more, so in a window smaller than the laid-out size the controls
  // keep their original places.
  const Places places = PlacesFor({std::max(client.x - laidOut.x, 0), std::max(client.y - laidOut.y, 0)});
  const auto move = [](WindowHandle control, const PixelRect& at) { WinMove(control, at.x, at.y, at.width, at.height); };
  // The headings share id 0 and cannot be looked up by id. They are matched by their order among
  // the children, which must be the order in which AddControls creates them; another control with
  // id 0 added before them would take a heading's place.
  size_t heading = 0;
  for (WindowHandle child : WinChildren(dialog))
    if (WinControlId(child) == 0 && heading < kAppSelectionColumns) move(child, places.headings[heading++]);
  for (size_t k = 0; k < kAppSelectionColumns; ++k) move(WinChildById(dialog, kColumnIds[k]), places.edits[k]);
  move(WinChildById(dialog, appselect::kOk), places.ok);
  move(WinChildById(dialog, appselect::kCancel), places.cancel);
}

intptr_t DialogProc(const WindowMessage& message) {
  if (message.code == wm::kSize) {
    Follow(message.window);
    return 0;
  }
  // Only clicks are handled here; other notifications of the controls go on to the default
  // procedure.
  if (message.code == wm::kCommand && CommandNotification(message) == wn::kClicked) {
    const uint16_t id = CommandId(message);
    // OK and Cancel both end in WinDestroy, which lets DialogModalLoop return. Accept comes first
    // because it needs the edits.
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
  // A TextRef's length is 16 bits wide, so a longer path is cut at kMaxTextLength before the
  // conversion.
  const TextRef name(shown.data(), static_cast<uint16_t>(std::min<size_t>(shown.size(), kMaxTextLength)));
  // The result is copied into a std::string because the pool scope that holds the text ends with
  // this function.
  return std::string(StrReplace(MsgText("1010 AppSelect (%s)"_t), "%s"_t, name, true).view());
}

void AddControl(WindowHandle dialog, std::string_view className, std::string_view text, uint32_t style,
                const PixelRect& at, uint16_t id) {
  WinCreateControl(dialog, className, text, ws::kChild | ws::kVisible | style, at.x, at.y, at.width, at.height, id);
}

void AddControls(WindowHandle dialog, const AppSelectionTable& table) {
  const Places places = PlacesFor({0, 0});
  // Each edit holds a whole column, so it takes many lines and scrolls both ways.
  const uint32_t editStyle = ws::kTabStop | ws::kBorder | ws::kEditMultiline | ws::kHScroll | ws::kVScroll;
  for (size_t k = 0; k < kAppSelectionColumns; ++k) {
    AddControl(dialog, kClassStatic, kHeadings[k], 0, places.headings[k], 0);
    AddControl(dialog, kClassEdit, table[k], editStyle, places.edits[k], kColumnIds[k]);
  }
  AddControl(dialog, kClassButton, "OK", ws::kTabStop | ws::kButtonDefault, places.ok, appselect::kOk);
  AddControl(dialog, kClassButton, "Cancelar", ws::kTabStop, places.cancel, appselect::kCancel);
}

// Shows the file of the slot, when it can be read.
void ShowFile(WindowHandle window) {
  PoolScope scope;
  uint16_t lines = 0;
  const TextRef file = FileTypeName(EnvGet(designer::kGroup, designer::kAppSelectionSlot), filetype::kAppSelection);
  // AppSelectionQueue reports through `lines` how many lines it has queued, and AppSelect must be
  // given that same count to take them. After a failure no dialog is opened.
  if (ResultCode code = AppSelectionQueue(file, lines)) {
    ErrorBox(code);
    return;
  }
  AppSelect(window, lines);
}

// Succeeds without looking at the name; the file is read later, by ShowFile.
ResultCode LoadLater(TextRef) { return rc::kOk; }

// The runner program beside the designer, else its bare name, which is looked up in PATH.
std::string RunnerProgram() {
  constexpr std::string_view kRunner = "kestrion-run";
  std::string folder;
  if (OsProgramFolder(folder)) {
    const std::string beside = folder + "\\" + std::string(kRunner);
    OsFileInfo info;
    if (OsFileStat(beside, info)) return beside;
  }
  return std::string(kRunner);
}

void RunApplications() {
  PoolScope scope;
  const TextRef set = EnvGet(designer::kGroup, designer::kAppSelectionSlot);
  // The runner is given a file, not the dialog's contents, so a name in the slot is required.
  if (set.len == 0) {
    (void)MsgBox(MsgText("1028 Abra antes una selecci\xF3n de aplicaciones"_t), ""_t, 1);
    return;
  }
  const std::string program = RunnerProgram();
  ProcessCommand command;
  command.Path(TextRef(program.data(), static_cast<uint16_t>(program.size())));
  command.Path(FileTypeName(set, filetype::kAppSelection));
  // The callback captures nothing and opens a pool scope of its own, so it does not depend on this
  // function's locals or scope.
  const ResultCode code = ProcessStartFollowed(command, [](int status) {
    PoolScope inner;
    (void)MsgBox(StrFormat(64, "kestrion-run: %d", status), ""_t, 1);
  });
  if (code) ErrorBox(code);
}

}  // namespace

// Takes the queued lines before creating the window, so they are consumed even when no window can
// be made. The call returns only once the dialog has been closed.
void AppSelect(WindowHandle owner, uint16_t lines) {
  const AppSelectionTable table = AppSelectionTake(lines);
  if (!WinClassKnown(kAppSelectClass)) WinClassRegister(kAppSelectClass, DialogProc);
  // The layout is measured for the client area, so the frame is added to it before the window is
  // centred.
  const PixelPoint client = DialogUnits(appselect::kWidthUnits, appselect::kHeightUnits);
  const PixelPoint outer = WinFrameSize(client.x, client.y, false);
  const PixelPoint at = WinCentre(outer.x, outer.y);
  const WindowHandle dialog =
      WinCreateWindow(kAppSelectClass, Caption(), ws::kCaption | ws::kSysMenu, at.x, at.y, outer.x, outer.y, owner, nullptr);
  if (dialog == kNoWindow) return;
  AddControls(dialog, table);
  // The focus is set from the callback because the loop shows the dialog first.
  DialogModalLoop(dialog, owner, [dialog] { WinFocus(WinChildById(dialog, appselect::kIdentifiers)); });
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
      // The slot is emptied before the dialog opens: this makes the caption say "New" and makes OK
      // ask for a name.
      AppSelect(window, 0);
      break;
    case cmd::kAppOpen: {
      const TextRef chosen = FileChooser(false, kAppSelectionChooser);
      if (chosen.len == 0) break;
      // The name must be in the slot before ShowFile, which takes no name but reads the slot. If
      // it cannot be stored, nothing is shown.
      if (ResultCode code = EnvSet(designer::kGroup, designer::kAppSelectionSlot, PathSplit(chosen, pathpart::kNoExtension))) {
        ErrorBox(code);
        break;
      }
      ShowFile(window);
      break;
    }
    case cmd::kAppRun:
      RunApplications();
      break;
    default:
      break;
  }
}

void AppSelectionInstall() { DesignerKindStepsInstall(designer::kAppSelection, {nullptr, LoadLater}); }

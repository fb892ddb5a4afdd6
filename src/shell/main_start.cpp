// main_start.cpp - the main window's first showing: the command line's file (and the preview of
// one of its screens), or the folder choice.
#include "definitions/screen_params.h"
#include "designers/designer_open.h"
#include "designers/designer_state.h"
#include "designers/designer_window.h"
#include "designers/screen_designer.h"
#include "desktop/choosers.h"
#include "desktop/error_box.h"
#include "files/app_folder_choice.h"
#include "files/folders.h"
#include "files/paths.h"
#include "kernel/command_line.h"
#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "shell/app_select.h"
#include "shell/main_handlers.h"
#include "shell/main_menu.h"

namespace {

// The option that opens a screen's preview at start: PREVIEW=n, the set's screen n.
constexpr TextRef kPreviewOption = "PREVIEW"_t;

// With PREVIEW=n and a screen set open: screen n is shown, and its preview opens once the window's
// loop runs (the command is posted, as the menu's would be). A number the set has no screen for is
// told, and nothing opens.
void StartPreview(WindowHandle window) {
  const TextRef wanted = OptionValue(kPreviewOption);
  DesignerStateRecord& state = DesignerState();
  if (wanted.len == 0 || state.shownKind != designer::kScreen) return;
  const int64_t screen = StrToInt64(wanted);
  if (screen < 1 || screen > state.screenCount) {
    ErrorBox(ErrorDetail(rc::kDataOutBound, StrConcat("PREVIEW="_t, wanted), true));
    return;
  }
  if (screen != state.screenNumber) {
    state.screenNumber = static_cast<uint16_t>(screen);
    if (const ResultCode code = ScreenOpen(window, false)) {
      ErrorBox(code);
      return;
    }
    DesignerTitleRefresh();
  }
  (void)WinPost(window, wm::kCommand, cmd::kScreenPreview);
}

}  // namespace

TextRef CommandLineFile() {
  const uint16_t mark = AcumMark();
  const TextRef item = StrUnquote(StrTrim(StrItem(EnvGet(env::kAppGroup, env::kCommandLine), ' ', 2), trim::kBoth));
  if (item.failed() || item.len == 0) return AcumKeep(mark, ""_t);
  const TextRef path = PathSlashes(item);
  // A leading "/" marks a switch, unless the item names a file: on this system absolute paths
  // start with it too.
  if (item.ptr[0] == '/' && FileStat(path, nullptr) != rc::kOk) return AcumKeep(mark, ""_t);
  return AcumKeep(mark, path);
}

void OpenByExtension(WindowHandle window, TextRef path) {
  struct Opening {
    uint16_t kind;
    uint16_t flags;
  };
  // By file type number (1 PPN, 2 PAN, 4 and 5 DAT, 6 PDC, 7 PRX, 8 ZRA).
  static constexpr Opening kByType[] = {{0, 0},
                                        {designer::kScreen, openflag::kScreenOpen},
                                        {designer::kScreen, openflag::kScreenOpen},
                                        {0, 0},
                                        {designer::kStructure, openflag::kStructureOpen},
                                        {designer::kStructure, openflag::kStructureOpen},
                                        {designer::kDocument, openflag::kTextOpen},
                                        {designer::kProcedure, openflag::kTextOpen},
                                        {designer::kAppSelection, openflag::kTextOpen}};
  const uint16_t type = FileTypeOf(path);
  if (type >= std::size(kByType) || kByType[type].kind == 0) return;
  const ResultCode code = DesignerOpen(window, kByType[type].kind, kByType[type].flags, path);
  if (!code && kByType[type].kind == designer::kAppSelection) AppSelectionCommand(window, cmd::kAppView);
}

bool MainFirstShowing(WindowHandle window) {
  PoolScope scope;
  const TextRef file = CommandLineFile();
  if (file.len > 0) {
    const TextRef folder = PathSplit(file, pathpart::kFolder);
    if (folder.len > 0) (void)FolderChange(folder);
    OpenByExtension(window, file);
    StartPreview(window);
    return true;
  }
  const ResultCode code = AppFolderChoose([](TextRef start, TextRef title) { return FolderChooser(start, title); });
  if (code == rc::kCancelled) return false;
  if (code) ErrorBox(code);
  return true;
}

// app_folder_choice.cpp - choosing the application folder at start-up.
#include "files/app_folder_choice.h"

#include "files/app_paths.h"
#include "files/folders.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "kernel/whole_files.h"

namespace {

// The remembered folder; read only when the file is there, so a first run notes no missing file.
TextRef RememberedFolder() {
  if (FileStat(kConfigFile, nullptr) != rc::kOk) return ""_t;
  const TextRef content = FileReadText(kConfigFile, 0, kFileToEnd);
  return content.ok() ? content : ""_t;
}

}  // namespace

ResultCode AppFolderChoose(const FolderAsker& ask) {
  PoolScope scope;
  const TextRef current = CurrentFolder();
  const TextRef remembered = RememberedFolder();
  const TextRef chosen = ask(remembered.len ? remembered : current, kAppFolderTitle);
  if (chosen.failed() || chosen.len == 0) return rc::kCancelled;
  if (chosen.view() == current.view()) return rc::kOk;

  // Replaced in one step rather than deleted and rewritten, so a failed write keeps the old choice.
  ResultCode failure = FileWrite(kConfigFile, kFileReplace, chosen);
  const ResultCode changed = FolderChange(chosen);
  if (failure == rc::kOk) failure = changed;
  if (changed == rc::kOk) {
    const ResultCode initialised = AppPathInit(apppathinit::kDesigner);
    if (failure == rc::kOk) failure = initialised;
  }
  return failure;
}

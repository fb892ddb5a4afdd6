// app_paths.cpp - application folders from the environment table.
#include "files/app_paths.h"

#include "files/folders.h"
#include "files/paths.h"
#include "kernel/command_line.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

TextRef Slot(uint16_t slot) { return EnvGet(env::kAppGroup, slot); }

// Drive and directory of the executable: word 1 of the command line, split at blanks outside quotes.
TextRef RunPath() {
  // The word is picked while its quotes still protect the blanks inside; only then do trim and
  // unquote bare the path for PathSplit.
  const TextRef program = StrUnquote(StrTrim(StrItem(EnvGet(env::kAppGroup, env::kCommandLine), ' ', 1), trim::kBoth));
  return PathSplit(PathSlashes(program), pathpart::kFolder);
}

TextRef BackRel() {
  const TextRef database = Slot(env::kDatabase);
  TextRef folder = PathJoin(CurrentFolder(), "Backups"_t);
  folder = PathJoin(folder, StrNormalize(StrItem(database, ',', 1)));
  return PathJoin(folder, StrNormalize(StrItem(database, ',', 2)));
}

}  // namespace

TextRef AppPath(uint16_t kind) {
  // The mark is taken before anything is pushed, so AcumKeep can drop the intermediate texts, a
  // nested AppPath result included, and leave the folder as one new accumulator.
  const uint16_t mark = AcumMark();
  TextRef folder;
  switch (kind) {
    case apppath::kRunPath: folder = RunPath(); break;
    case apppath::kDefault: folder = Slot(env::kDocPath); break;
    case apppath::kData: {
      const TextRef run = RunPath();
      // A program on drive G takes the application folder as base; one on drive C, or an empty run
      // path, takes the documents folder.
      const TextRef base = run.len && run[0] >= 'F' ? Slot(env::kDocPath) : AppPath(apppath::kDocs);
      folder = PathResolve(base, "..\\data"_t);
      break;
    }
    case apppath::kDocs: folder = Slot(env::kDataPath).len ? Slot(env::kDataPath) : CurrentFolder(); break;
    case apppath::kHelp: folder = Slot(env::kHelpPath).len ? Slot(env::kHelpPath) : PathResolve(Slot(env::kDocPath), "Help"_t); break;
    case apppath::kBackup: folder = PathResolve(Slot(env::kDataPath), "Backups"_t); break;
    case apppath::kBackRel: folder = BackRel(); break;
    default: folder = ""_t; break;
  }
  return AcumKeep(mark, folder);
}

TextRef AppPathJoin(TextRef name, uint16_t kind) {
  const uint16_t mark = AcumMark();
  return AcumKeep(mark, PathJoin(AppPath(kind), name));
}

ResultCode AppPathInit(uint16_t flags) {
  PoolScope scope;
  // kDesigner, 13, is 8 + 4 + 1: the mode is 1 and the backup bit is set, while bit 4 is not
  // tested here. A mode of 3 matches neither branch below.
  const uint16_t mode = flags & 3;
  ResultCode failure = rc::kOk;
  // Later steps still run after a failure, but only the first code is kept.
  const auto set = [&failure](uint16_t slot, TextRef value) {
    const ResultCode code = value.failed() ? value.code() : EnvSet(env::kAppGroup, slot, value);
    if (failure == rc::kOk) failure = code;
  };
  if (mode == apppathinit::kFromRunPath) {
    // DOCPATH goes first because kHelp falls back to "Help" below it; in the other order the help
    // folder would be derived from the empty value.
    if (Slot(env::kDocPath).len == 0) set(env::kDocPath, AppPath(apppath::kRunPath));
    if (Slot(env::kHelpPath).len == 0) set(env::kHelpPath, AppPath(apppath::kHelp));
  } else if (mode == apppathinit::kFromOption) {
    const TextRef option = OptionByNumber(option::kDataPath);
    set(env::kDocPath, option.len ? option : PathResolve(CurrentFolder(), "..\\APPS"_t));
    set(env::kHelpPath, AppPath(apppath::kHelp));
  }
  if (flags & apppathinit::kCreateBackup) {
    const TextRef backup = AppPath(apppath::kBackup);
    // FolderList serves as the existence test; the names it pushes go with the PoolScope.
    if (FolderList(backup) == rc::kFileNotFound) {
      const ResultCode created = FolderCreate(backup);
      if (failure == rc::kOk) failure = created;
    }
  }
  return failure;
}

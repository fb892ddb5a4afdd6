// help_files.cpp - finding help files in the help folders, in their language form when needed.
#include <string>

#include "files/folders.h"
#include "files/paths.h"
#include "help/help.h"
#include "kernel/env_table.h"
#include "kernel/language.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "os/os_files.h"

namespace {

// The definitions folder, the help folder and the program's own folder (where the designer's help
// files are installed with it), as a comma list.
TextRef HelpFolders() {
  const uint16_t mark = AcumMark();
  const TextRef application = StrJoin(EnvGet(env::kAppGroup, env::kDocPath), ","_t, EnvGet(env::kAppGroup, env::kHelpPath));
  std::string program;
  if (!OsProgramFolder(program) || program.size() > kMaxTextLength) return AcumKeep(mark, application);
  const TextRef own = FolderListOf(TextRef(program.data(), static_cast<uint16_t>(program.size())));
  return AcumKeep(mark, own.ok() ? StrJoin(application, ","_t, own) : application);
}

bool Absolute(TextRef path) { return path.len > 0 && (path[0] == '\\' || (path.len > 1 && path[1] == ':')); }

}  // namespace

TextRef HelpFile(TextRef name) {
  const uint16_t mark = AcumMark();
  if (name.failed()) return AcumKeep(mark, name);
  if (name.len == 0) {
    const TextRef prefix = StrMid(StrItem(EnvGet(env::kAppGroup, env::kApName), ':', 1), 0, 2);
    name = StrReplace(kHelpFilePattern, "%s"_t, prefix, true);
  }
  const TextRef folders = HelpFolders();
  TextRef found = FileSearch(folders, name);
  if (found.ok() && found.len == 0) found = FileSearch(folders, LangFileName(name, kNone));
  if (found.failed() || found.len == 0 || Absolute(found)) return AcumKeep(mark, found);
  // Viewers are started with the path alone, so it must not depend on their working folder.
  return AcumKeep(mark, PathJoin(CurrentFolder(), found));
}

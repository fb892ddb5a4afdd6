// cli_paths.cpp - paths cut into folder, name and name without extension; screen set names;
// dictionaries loaded from their file's folder.
#include "cli_paths.h"

#include <filesystem>

#include "cli_options.h"
#include "cli_session.h"
#include "definitions/dict_file.h"
#include "definitions/keyed_file.h"
#include "definitions/screen_params.h"
#include "files/folders.h"
#include "kernel/pool.h"
#include "kernel/text.h"

// Turns paths from the command line into the runtime names that subcommands need. The cut into
// folder, name and stem serves both other functions: one takes the stem for a screen set, the
// other takes folder and name to find and load a dictionary.
CliPathParts CliPathPartsOf(const std::string& nativePath) {
  const std::filesystem::path path(nativePath);
  const std::string folder = path.parent_path().string();
  std::filesystem::path stem = path;
  stem.replace_extension();
  return {CliRuntimeName(folder.empty() ? "." : folder), CliRuntimeName(path.filename().string()),
          CliRuntimeName(stem.string())};
}

std::string CliScreenSetName(const std::string& nativePath) {
  const std::string runtimeSet = CliRuntimeName(nativePath);
  const uint16_t type = FileTypeOf(CliText(runtimeSet));
  // The type decides, not the mere presence of a dot, so a set name of another type keeps
  // everything after its dot.
  return type == filetype::kScreenParams || type == filetype::kScreenLayout ? CliPathPartsOf(nativePath).withoutExtension
                                                                            : runtimeSet;
}

ResultCode CliDictionaryLoad(const std::string& nativePath) {
  PoolScope scope;
  const CliPathParts parts = CliPathPartsOf(nativePath);
  const TextRef folders = FolderListOf(CliText(parts.folder));
  if (folders.failed()) return folders.code();
  // The prefix may have any length that DictPrefixLength finds. CliText passes on the string's own
  // data pointer, so `parts` has to live until the load returns.
  return DictLoad(folders, StrMid(CliText(parts.name), 0, static_cast<uint16_t>(DictPrefixLength(parts.name))), ""_t);
}

// cli_dictionary.cpp - DICTFILE arguments: the path cut into parts, the dictionary loaded.
#include "cli_dictionary.h"

#include <filesystem>

#include "cli_options.h"
#include "cli_session.h"
#include "definitions/dict_file.h"
#include "files/folders.h"
#include "kernel/pool.h"
#include "kernel/text.h"

// Cuts a path with std::filesystem and loads the dictionary it names. The folder part becomes the
// folder list and the first two characters of the file name become the prefix, and both go to
// DictLoad. A folder list that fails ends the load with its own code.
CliPathParts CliPathPartsOf(const std::string& nativePath) {
  const std::filesystem::path path(nativePath);
  const std::string folder = path.parent_path().string();
  std::filesystem::path stem = path;
  // Without an argument this drops the last extension only and keeps the folder: "data/XXDICC.DAT"
  // gives "data/XXDICC".
  stem.replace_extension();
  return {CliRuntimeName(folder.empty() ? "." : folder), CliRuntimeName(path.filename().string()), CliRuntimeName(stem.string())};
}

ResultCode CliDictionaryLoad(const std::string& nativePath) {
  PoolScope scope;
  const CliPathParts parts = CliPathPartsOf(nativePath);
  const TextRef prefix = StrMid(CliText(parts.name), 0, 2);
  const TextRef folders = FolderListOf(CliText(parts.folder));
  if (folders.failed()) return folders.code();
  return DictLoad(folders, prefix, ""_t);
}

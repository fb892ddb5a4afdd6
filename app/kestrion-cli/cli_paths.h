// cli_paths.h - the paths the subcommands take: cut as this system cuts them, screen sets named
// with or without their extension, and dictionaries loaded as the designer opens them.
#pragma once

#include <string>

#include "kernel/text_ref.h"

// The parts of a path as given, cut as this system cuts paths (a quote or a comma in a folder's
// name is part of the name), each in runtime form.
struct CliPathParts {
  std::string folder;  // "." for a bare name
  std::string name;
  std::string withoutExtension;
};
CliPathParts CliPathPartsOf(const std::string& nativePath);

// A screen set's runtime name: the path as given, without its extension when that is PPN or PAN.
std::string CliScreenSetName(const std::string& nativePath);

// Loads the dictionary file as the designer opens it: the prefix is what stands before "DICC.DAT" in
// the file's name (DictPrefixLength), the dictionary files are looked for in the file's folder. 0 or the load's code.
[[nodiscard]] ResultCode CliDictionaryLoad(const std::string& nativePath);

// cli_dictionary.h - a dictionary named on the command line (DICTFILE), loaded as the designer
// loads it.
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

// Loads the dictionary: the prefix is the first two characters of the file's name, the dictionary
// files are looked for in the file's folder. 0 or DictLoad's failure.
[[nodiscard]] ResultCode CliDictionaryLoad(const std::string& nativePath);

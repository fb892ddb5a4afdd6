// folder_problems.h - the entries of a folder that a runtime listing leaves out or cannot open:
// names that are not UTF-8, names holding a character Windows-1252 cannot hold, and symbolic
// links that lead round in a loop. A check names them instead of passing over them in silence.
#pragma once

#include <functional>
#include <string>
#include <string_view>

enum class OsFolderProblem {
  kNotUtf8,        // the name's bytes are not UTF-8
  kNoWindows1252,  // a character of the name has no Windows-1252 byte
  kLinkLoop,       // a symbolic link whose chain comes back on itself
};

// Calls `each` with every such entry of the folder and its problem: a name the runtime cannot hold
// with its bytes escaped (EscapedBytes), a link loop by its runtime name.
void OsFolderProblems(std::string_view runtimeFolder, const std::function<void(const std::string& shownName, OsFolderProblem problem)>& each);
